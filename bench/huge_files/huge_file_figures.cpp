// What a huge file costs each program: a sparse file (truncate -s 2G: two gigabytes
// of NUL bytes that take no disk) given as the game's level, as the studio's
// exercise and to the checker, beside a small ordinary file for comparison. Each
// run is a process of its own, so that its peak resident memory is its own; the
// game and the studio run their real handlers on offscreen windows and are timed
// from the command to the moment the handler returns, that is until the window can
// answer again. Prints figures, never fails on them.
//
// With --dense it also writes two files of that size that do take disk: one of level
// lines "(1,1)" with CR LF, which the game counts to the end, and one line of digits
// without any line end, which the studio and the checker must read through to find
// where the line ends.
//
//   build/benchmarks/huge_file_figures [SIZE_IN_MIB] [--dense]   (default 2048)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

#include "gridstudio/Unit1.h"
#include "gridstudio/studio_windows.h"
#include "pointquest/Unit1.h"
#include "pointquest/game_windows.h"
#include "surface/application.h"
#include "surface/errors.h"
#include "surface/modal.h"
#include "tests/support/test_platform.h"

namespace {

// Prints what the run saw; the peak memory is read by the parent.
using Run = std::function<QString(const QString& file)>;

// The first two lines of the last message box shown.
QString& lastBox() {
    static QString text = QStringLiteral("no box");
    return text;
}
void shown(const QString& message) { lastBox() = message.section(u'\n', 0, 1).replace(u'\n', u' '); }

void startQt() {
    static int argc = 1;
    static char name[] = "huge_file_figures";
    static char* argv[] = {name, nullptr};
    testsupport::useTestPlatform();
    surface::Application::prepareEnvironment();
    new QApplication(argc, argv);
    surface::Application::setUp();
    surface::setModalDriver([](QWidget& window) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&window)) {
            dialog->selectFile(qEnvironmentVariable("HUGE_FILE"));
            return int{QDialog::Accepted};
        }
        if (auto* box = qobject_cast<QMessageBox*>(&window)) shown(box->text());
        return 0;  // the information box on a long level
    });
    surface::setErrorReporter(shown);
}

QString seconds(qint64 ms) { return QString::number(ms / 1000.0, 'f', 3) + QStringLiteral(" s"); }

QString game(const QString& file) {
    startQt();
    QFile::link(file, QStringLiteral("1.txt"));
    pointquest::GameWindows windows;
    pointquest::Form1->show();
    QElapsedTimer clock;
    clock.start();
    surface::guard([] { pointquest::Form1->levelCommand(1); });
    return QStringLiteral("level command %1; %2").arg(seconds(clock.elapsed()), lastBox());
}

QString studio(const QString& file) {
    startQt();
    qputenv("HUGE_FILE", file.toUtf8());
    const gridstudio::StudioWindows windows;
    gridstudio::TForm1* form = gridstudio::Form1;
    form->show();
    form->CheckBox3->setChecked(false);
    form->TabbedNotebook1->setPageIndex(1);
    QElapsedTimer clock;
    clock.start();
    form->Button2->click();
    const qint64 opening = clock.elapsed();
    qint64 longest = 0;
    int presses = 0;
    while (gridstudio::ExerciseActive() == 1 && form->Button6->isEnabled() && presses < 100) {
        clock.restart();
        form->Button6->click();
        longest = std::max(longest, clock.elapsed());
        ++presses;
    }
    return QStringLiteral("opening %1, longest of %2 presses of «Координата» %3; status «%4»")
        .arg(seconds(opening), QString::number(presses), seconds(longest),
             form->Label1->caption().replace(u'\r', u' '));
}

QString checker(const QString& file, const char* kind) {
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        const QByteArray name = QFile::encodeName(file);
        ::freopen("/dev/null", "w", stdout);
        execl(COORDCHECK_PROGRAM, "coordcheck", kind, name.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return QStringLiteral("coordcheck %1: %2, exit %3")
        .arg(QLatin1String(kind), seconds(clock.elapsed()), QString::number(WEXITSTATUS(status)));
}

// Runs one case in a child process and prints its figures with the child's peak
// memory; for the checker the child only waits for it, and the peak is the
// checker's.
void measure(const char* what, const QString& file, const Run& run, const QString& folder) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        QDir::setCurrent(folder);
        const QString seen = run(file);
        std::printf("%-34s %s", what, seen.toUtf8().constData());
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("; peak RSS %.1f MiB\n", usage.ru_maxrss / 1024.0);
}

}  // namespace

// A file of size bytes made of one piece repeated.
bool writeRepeated(const QString& path, const QByteArray& piece, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray block = piece.repeated((1 << 20) / piece.size());
    for (qint64 written = 0; written < size;)
        written += file.write(block.left(static_cast<qsizetype>(std::min<qint64>(block.size(), size - written))));
    return file.flush();
}

int main(int argc, char** argv) {
    const QStringList arguments = [&] {
        QStringList all;
        for (int i = 1; i < argc; ++i) all << QString::fromLocal8Bit(argv[i]);
        return all;
    }();
    const bool dense = arguments.contains(QStringLiteral("--dense"));
    const long mib = !arguments.isEmpty() && arguments[0] != QStringLiteral("--dense") ? arguments[0].toLong() : 2048;
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    const QString huge = folder.filePath(QStringLiteral("huge.txt"));
    const QString small = folder.filePath(QStringLiteral("small.txt"));
    QFile(huge).open(QIODevice::WriteOnly);
    if (::truncate(QFile::encodeName(huge).constData(), static_cast<off_t>(mib) << 20) != 0) return 1;
    {
        QFile f(small);
        f.open(QIODevice::WriteOnly);
        f.write("(1,1)\r\n(2,2)\r\n(3,3)\r\n");
    }
    std::vector<std::pair<QString, QString>> files{{QStringLiteral("small"), small}, {QStringLiteral("sparse"), huge}};
    if (dense) {
        const QString lines = folder.filePath(QStringLiteral("lines.txt"));
        const QString digits = folder.filePath(QStringLiteral("digits.txt"));
        if (!writeRepeated(lines, "(1,1)\r\n", qint64{mib} << 20) || !writeRepeated(digits, "1", qint64{mib} << 20))
            return 1;
        files.emplace_back(QStringLiteral("dense lines"), lines);
        files.emplace_back(QStringLiteral("dense one-line"), digits);
    }
    std::printf("Files of %ld MiB: sparse (NUL bytes)%s, against a small file of three lines.\n", mib,
                dense ? ", of level lines, of one line of digits" : "");
    for (const auto& [label, file] : files) {
        const auto scratch = [&folder, label = QString(label).replace(u' ', u'-')](const char* who) {
            const QString path = folder.filePath(label + QLatin1Char('-') + QLatin1String(who));
            QDir().mkpath(path);
            return path;
        };
        measure(QStringLiteral("game, %1 level:").arg(label).toUtf8().constData(), file, game, scratch("game"));
        measure(QStringLiteral("studio, %1 exercise:").arg(label).toUtf8().constData(), file, studio,
                scratch("studio"));
        measure(
            QStringLiteral("checker, %1 as a level:").arg(label).toUtf8().constData(), file,
            [](const QString& f) { return checker(f, "--level"); }, scratch("checker"));
        measure(
            QStringLiteral("checker, %1 as an exercise:").arg(label).toUtf8().constData(), file,
            [](const QString& f) { return checker(f, "--exercise"); }, scratch("checker"));
    }
    return 0;
}
