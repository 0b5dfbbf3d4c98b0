// Any bytes as a level file of the game, loaded through the real level command on
// an offscreen window and then played to the end: no entry outside the tables is
// ever read (a read there would be reported as a failure), at most 100 entries are
// stored, and the target and the list's highlight stay within the level.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "pointquest/Unit1.h"
#include "pointquest/game_windows.h"
#include "surface/application.h"
#include "surface/errors.h"
#include "surface/modal.h"
#include "tests/support/test_platform.h"

using namespace pointquest;

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "invariant broken: %s (N=%d K=%d)\n", what, pointquest::Game.N, pointquest::Game.K);
    std::abort();
}

void checkPlayState() {
    check(pointquest::Game.N >= 0 && pointquest::Game.N <= kMaxEntries, "N stays within the table");
    check(pointquest::Game.K >= 0 && pointquest::Game.K <= kMaxEntries, "K stays within the table");
    // After a failed load K may still name the target of the level before; the
    // board then takes no clicks until a level loads and Start is pressed.
    if (Form1->Image1->isEnabled()) {
        check(pointquest::Game.K >= 1 && pointquest::Game.K <= pointquest::Game.N,
              "K stays within the level being played");
        check(pointquest::Game.A[pointquest::Game.K] != kBreak, "the target is a point, never a break");
    }
    const int row = Form1->ListBox1->itemIndex();
    check(row >= -1 && row < Form1->ListBox1->lineCount(), "the highlight stays within the list");
}

struct GameRun {
    GameRun() {
        static int argc = 1;
        static char name[] = "level_fuzz";
        static char* argv[] = {name, nullptr};
        testsupport::useTestPlatform();
        surface::Application::prepareEnvironment();
        app = new QApplication(argc, argv);
        surface::Application::setUp();
        QDir::setCurrent(folder.path());
        surface::setModalDriver([](QWidget&) { return 0; });
        surface::setErrorReporter([](const QString& message) {
            // The tables number their entries 1..100 and refuse any other index.
            check(!message.contains(QLatin1String("array::at")), "an entry outside the tables was read");
        });
        windows = new GameWindows;
        Form1->show();
    }
    QApplication* app;
    GameWindows* windows;
    QTemporaryDir folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GameRun run;
    {
        QFile level(QStringLiteral("1.txt"));
        if (!level.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        level.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    // Handlers run as the event loop runs them: a failure ends the handler and is
    // reported.
    surface::guard([] { Form1->levelCommand(1); });
    checkPlayState();
    check(Form1->ListBox1->lineCount() >= pointquest::Game.N, "every stored entry is listed");
    if (!Form1->Button3->isEnabled()) return 0;  // the level did not load
    surface::guard([] { Form1->Button3Click(); });
    checkPlayState();
    // A disabled board takes no clicks, so clicks go to the handler only while it
    // is enabled, as they do on screen.
    if (Form1->Image1->isEnabled()) {
        surface::guard([] { Form1->Image1MouseDown(surface::MouseButton::Right, {}, -50, -50); });  // a wrong click
        checkPlayState();
    }
    // Hit every target in turn; the level must finish within N clicks. A target off
    // the board cannot be clicked, and there the pupil is stuck.
    for (int clicks = 0; Form1->Image1->isEnabled(); ++clicks) {
        check(clicks <= pointquest::Game.N, "the level finishes");
        if (!Form1->Image1->rect().contains(pointquest::Game.A[pointquest::Game.K],
                                            pointquest::Game.B[pointquest::Game.K]))
            break;
        surface::guard([] {
            Form1->Image1MouseDown(surface::MouseButton::Left, {}, pointquest::Game.A[pointquest::Game.K],
                                   pointquest::Game.B[pointquest::Game.K]);
        });
        checkPlayState();
        surface::guard([] { Form1->ListBox1Click(); });
        checkPlayState();
    }
    return 0;
}
