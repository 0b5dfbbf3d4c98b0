#pragma once
// Where everything of a worksheet stands on A4 paper, in millimetres: the heading,
// the line for the pupil's name and class, the task, the list of points in columns
// and the grid at the foot of the page. A list too long for the room above the grid
// goes on over continuation pages that hold the list alone.
//
// The grid shows the part of the plane the picture uses, in cells as large as the
// page allows up to 10 mm, since the whole plane in 4 mm cells is small for a
// ten-year-old's pencil when a picture uses one quadrant; or the program's whole
// board or plane in its usual cells.
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <vector>

#include "coordcheck/point_list.h"
#include "coordcheck/sheet_grid.h"

namespace coordcheck {

inline constexpr double kPageWidthMm = 210, kPageHeightMm = 297;
// Wide enough for every office printer's unprintable edge.
inline constexpr double kPageMarginMm = 15;

enum class GridExtent {
    Picture,     // the part the points use, the list kept on the first page where it can be
    WholePlane,  // the program's whole board or plane
};

// The largest cell of a grid fitted to its picture.
inline constexpr double kLargestCellMm = 10;

struct ListPlace {
    std::size_t row;  // index into the list's rows
    QPointF topLeft;  // of the row, in millimetres
};

struct WorksheetPage {
    std::vector<ListPlace> places;
};

struct WorksheetLayout {
    explicit WorksheetLayout(const GridOnPage& at) : grid(at) {}
    GridOnPage grid;
    QRectF heading;  // also on the key and the continuation pages
    QRectF nameLine;
    QRectF task;
    QString taskText;
    QRectF continuationNote;  // under the heading of a continuation page
    double numberWidth = 0;   // the numbers stand right-aligned in it, the points after
    double pointGap = 0;
    double rowHeight = 0;
    // The first page has the name line, the task, the grid and the list's start; the
    // others continue the list.
    std::vector<WorksheetPage> pages;
};

// The worksheet of `points`, whose list is `rows`. Texts are measured in the fonts of
// sheet_fonts.h on `device`, the document's.
WorksheetLayout layOutWorksheet(const QPaintDevice& device, FileKind kind, const std::vector<SheetPoint>& points,
                                const std::vector<ListRow>& rows, GridExtent extent);

// The fonts the layout measures and the pages are drawn in.
QFont headingFont();
QFont textFont();
QFont listFont();

}  // namespace coordcheck
