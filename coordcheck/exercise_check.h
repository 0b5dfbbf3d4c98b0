#pragma once
// A studio exercise judged by the studio's own reading of it: the lines the pupil is
// shown as "Неверные данные", the points outside the plane, the line ends the studio
// does not take for line ends, and a first point joined to the origin.
#include <QByteArray>

#include "coordcheck/problem.h"

namespace coordcheck {

FileReport checkExercise(const QByteArray& bytes);

}  // namespace coordcheck
