#pragma once
// The finished picture of an exercise as the pupil sees it, drawn by the studio itself.
#include <QImage>
#include <QString>

namespace coordcheck {

// The studio's windows, offscreen and silent, open the file through "Открыть файл"
// with the open dialog answered, ask for every coordinate with "Координата" and have
// each node clicked through the work area's mouse handler, to the end of the file.
// The work area's pixels: the plane with its scale and the exercise's points and
// lines; a null image when no scratch folder could be made for the studio.
QImage drawExercisePicture(const QString& path);

}  // namespace coordcheck
