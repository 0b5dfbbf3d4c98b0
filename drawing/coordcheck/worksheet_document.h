#pragma once
// The teacher's printable document: for each file a worksheet (its list of points
// and the empty grid) and an answer key (the grid with the finished picture), as
// vector pages of A4, in a PDF with its text searchable and its face embedded or on
// a printer: the same pages on either.
#include <QPagedPaintDevice>
#include <QString>
#include <optional>
#include <vector>

#include "coordcheck/problem.h"
#include "coordcheck/sheet_points.h"
#include "coordcheck/worksheet_layout.h"

namespace coordcheck {

struct Sheet {
    FileKind kind;
    QString title;
    std::vector<SheetPoint> points;
};

enum class AnswerKeys {
    AfterEachWorksheet,
    AfterAllWorksheets,  // a booklet of worksheets to hand out, the keys behind it
    None,
};

struct SheetOptions {
    AnswerKeys keys = AnswerKeys::AfterEachWorksheet;
    GridExtent grid = GridExtent::Picture;
};

// Paints the pages of `sheets`, in their order, on `device` (a PDF writer, a printer,
// a print preview), which it sets to A4 painted from the paper's corner. The number
// of pages, or nothing when the device cannot be painted on.
std::optional<int> printWorksheets(QPagedPaintDevice& device, const std::vector<Sheet>& sheets,
                                   const SheetOptions& options);

// Writes the pages of `sheets` to the file `path`, replacing it only once the whole
// document is written. The number of pages, or nothing on failure.
std::optional<int> writeWorksheets(const QString& path, const std::vector<Sheet>& sheets, const SheetOptions& options);

}  // namespace coordcheck
