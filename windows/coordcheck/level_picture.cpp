#include "coordcheck/level_picture.h"

#include <QFile>
#include <QFileInfo>

#include "coordcheck/board_reach.h"
#include "coordcheck/program_run.h"
#include "pointquest/Unit1.h"
#include "pointquest/game_windows.h"
#include "surface/errors.h"

namespace coordcheck {

using namespace pointquest;

QImage drawLevelPicture(const QString& path) {
    const QString source = QFileInfo(path).absoluteFilePath();
    // The only modal window a level command shows is the note on a long level.
    const ProgramRun run([](QWidget&) { return 0; });
    constexpr int kLevel = 1;
    // Linked, not copied: the game reads no more of a huge file than it needs.
    if (!run.isValid() || !QFile::link(source, run.filePath(QStringLiteral("%1.txt").arg(kLevel)))) return {};

    const GameWindows windows;
    TForm1& form = *Form1;
    // Played for its picture only: in a program with a screen (the teachers' desk)
    // the window must not flash up on it.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    surface::guard([&form] { form.levelCommand(kLevel); });
    if (form.Button3->isEnabled()) form.Button3->click();
    for (int clicks = 0; clicks < Game.N && form.Image1->isEnabled() && pupilCanHit(Game.A[Game.K], Game.B[Game.K]);
         ++clicks) {
        const BoardClick click = nearestClick(Game.A[Game.K], Game.B[Game.K]);
        surface::guard([&form, click] { form.Image1MouseDown(surface::MouseButton::Left, {}, click.x, click.y); });
    }
    return form.Image1->picture().toImage();
}

}  // namespace coordcheck
