#pragma once
// The points a printed sheet lists and its answer key draws: exactly those the pupil
// marks in the program, read and played by the program's own code, and what of the
// file the sheet leaves out because the program does.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace coordcheck {

struct SheetPoint {
    int x, y;
    bool joined;         // the program draws a line to it from the point before
    bool marked = true;  // the program draws its mark; not the origin a line starts from
};

// What the sheet leaves out of the file or puts otherwise than written, at the
// lines where the editor shows it.
struct LeftOut {
    int firstLine, lastLine;
    QString why;
    // Whether the lines are named before why, "на листе нет строк 5–7: why"; "%1"
    // in why then stands for "её" or "их".
    bool namesLines = false;

    QString message() const;
};

struct SheetPoints {
    std::vector<SheetPoint> points;
    std::vector<LeftOut> leftOut;
};

// A level as the game plays it: the points up to a line that stops the load or a
// point the pupil cannot mark, breaks passed over as the game passes them. Nothing
// when the game cannot open the file.
std::optional<SheetPoints> levelSheetPoints(const QString& path);

// An exercise as the studio plays it: the lines it accepts, a first point without
// "#" joined to the origin, which then stands first on the sheet as (0;0). Nothing
// when the studio cannot read the file.
std::optional<SheetPoints> exerciseSheetPoints(const QString& path);

}  // namespace coordcheck
