#pragma once
// The teacher's printable document: for each file a worksheet (its list of points
// and the empty grid) and an answer key (the grid with the finished picture), as
// vector pages of an A4 PDF with its text searchable and its face embedded.
#include <QString>
#include <optional>
#include <vector>

#include "coordcheck/problem.h"
#include "coordcheck/sheet_points.h"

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

// Writes the pages of `sheets`, in their order, to the file `path`, replacing it only
// once the whole document is written. The number of pages, or nothing on failure.
std::optional<int> writeWorksheets(const QString& path, const std::vector<Sheet>& sheets, AnswerKeys keys);

}  // namespace coordcheck
