#pragma once
// Where everything of a worksheet stands on A4 paper, in millimetres: the heading,
// the line for the pupil's name and class, the task, the list of points in columns
// and the grid at the foot of the page. A list too long for the room above the grid
// goes on over continuation pages that hold the list alone.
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

// Texts are measured in the fonts of sheet_fonts.h on `device`, the document's.
WorksheetLayout layOutWorksheet(const QPaintDevice& device, FileKind kind, const std::vector<ListRow>& rows);

// The fonts the layout measures and the pages are drawn in.
QFont headingFont();
QFont textFont();
QFont listFont();

}  // namespace coordcheck
