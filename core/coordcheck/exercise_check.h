#pragma once
// A studio exercise judged by the studio's own reading of it: the lines the pupil is
// shown as "Неверные данные", the points outside the plane, the lines read as other
// points than they spell, and a first point joined to the origin.
#include <QByteArray>
#include <QString>
#include <optional>

#include "coordcheck/problem.h"

namespace coordcheck {

// head is the file's start, for what the studio reads without showing; the lines are
// read from path by the studio's reader. Nothing when the studio cannot read it.
std::optional<FileReport> checkExercise(const QString& path, const QByteArray& head);

}  // namespace coordcheck
