#pragma once
// The numbered list of a sheet's points in the program's notation, "(3,4)" for the
// game and "(3;4)" for the studio as it shows the pupil a target, and the rows that
// tell the pupil to lift the pencil.
#include <QString>
#include <vector>

#include "coordcheck/problem.h"
#include "coordcheck/sheet_points.h"

namespace coordcheck {

// The row before a point that is not joined to the one before it.
inline const QString kNewStrokeMark = QStringLiteral("новая линия");

struct ListRow {
    bool newStroke;  // the stroke mark; number and point are then empty
    QString number;  // "12."
    QString point;   // "(3,4)"
};

QString pointNotation(FileKind kind, int x, int y);

// A point per row, numbered from 1, and a stroke mark before every point after the
// first that is not joined to the point before it.
std::vector<ListRow> listRows(FileKind kind, const std::vector<SheetPoint>& points);

}  // namespace coordcheck
