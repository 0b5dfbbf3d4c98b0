// A correct click on the last point of a full 100-entry level, through the board's
// mouse-down handler: the board is drawn anew and the whole picture on it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "pointquest/Unit1.h"
#include "pointquest/game_windows.h"
#include "surface/class_journal.h"

namespace pointquest {
namespace {

QByteArray pointLine(int x, int y) { return "(" + QByteArray::number(x) + "," + QByteArray::number(y) + ")\r\n"; }

// Drawn the way the shipped levels are: strokes of one-unit steps, straight and
// diagonal, here six zigzags across the board with a break between each two.
QByteArray zigzagLevel() {
    QByteArray text;
    int entries = 0;
    for (int stroke = 0; entries < kMaxEntries; ++stroke) {
        if (stroke > 0) {
            text += "\r\n";
            ++entries;
        }
        for (int x = 0; x <= 15 && entries < kMaxEntries; ++x, ++entries)
            text += pointLine(x, 2 + 2 * stroke + (x % 3 == 1 ? 1 : 0));
    }
    return text;
}

// The worst picture a level can hold: every segment a long diagonal jump across the
// board, where the wide pen is slowest.
QByteArray jumpingLevel() {
    QByteArray text;
    for (int i = 1; i <= kMaxEntries; ++i) text += pointLine(i * 7 % 17, i * 11 % 17);
    return text;
}

void clickTheLastPoint(benchmark::State& state, const QByteArray& level) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("1.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(level) != level.size()) {
        state.SkipWithError("cannot write the level file");
        return;
    }
    file.close();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());

    const GameWindows windows;
    TForm1& form = *Form1;
    form.levelCommand(1);
    form.Button3Click();
    for (auto _ : state) {
        Game.K = Game.N;
        form.Image1MouseDown(surface::MouseButton::Left, {}, Game.A[Game.N], Game.B[Game.N]);
        benchmark::DoNotOptimize(form.Image1->picture().pixels().row(0));
    }
    if (Game.N != kMaxEntries || form.Label5->caption() != QStringLiteral("Молодец! Ты справился с заданием!"))
        state.SkipWithError("the level did not load full, or the click was not judged correct");
    QDir::setCurrent(previous);
}

enum class Journaling { Off, On, HungShare };

// The click that finishes a level, which with a journal adds its line: the spool's
// local write and sync, all the click waits for, whatever the share does (hung
// here: another program holds its file's lock).
void finishTheLevel(benchmark::State& state, Journaling journaling) {
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("1.txt")));
    const QByteArray level = zigzagLevel();
    if (!file.open(QIODevice::WriteOnly) || file.write(level) != level.size() || !QDir(folder.path()).mkdir("share")) {
        state.SkipWithError("cannot write the level file");
        return;
    }
    file.close();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    int hold = -1;
    if (journaling == Journaling::HungShare) {
        hold = ::open(folder.filePath(QStringLiteral("share/pupil.tsv")).toLocal8Bit().constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ::flock(hold, LOCK_EX);
    }
    {
        const std::unique_ptr<surface::ClassJournal> journal =
            journaling == Journaling::Off
                ? nullptr
                : std::make_unique<surface::ClassJournal>(
                      folder.filePath(QStringLiteral("share")), folder.filePath(QStringLiteral("spool")),
                      surface::JournalPupil{QStringLiteral("pupil")}, QStringLiteral("pointquest"));
        const GameWindows windows(journal.get());
        TForm1& form = *Form1;
        form.levelCommand(1);
        for (auto _ : state) {
            state.PauseTiming();
            form.Button3Click();
            Game.K = Game.N;
            state.ResumeTiming();
            form.Image1MouseDown(surface::MouseButton::Left, {}, Game.A[Game.N], Game.B[Game.N]);
        }
        if (form.Label5->caption() != QStringLiteral("Молодец! Ты справился с заданием!"))
            state.SkipWithError("the click was not judged correct");
        if (hold >= 0) ::close(hold);  // the share answers again: the lines go over
    }
    QDir::setCurrent(previous);
}

// The floor of a click with a journal: one line appended to a local file and synced.
void BM_LocalLineWrittenAndSynced(benchmark::State& state) {
    QTemporaryDir folder;
    const int fd = ::open(folder.filePath(QStringLiteral("spool")).toLocal8Bit().constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    const QByteArray line(160, 'x');
    for (auto _ : state)
        if (::write(fd, line.constData(), size_t(line.size())) != line.size() || ::fdatasync(fd) != 0)
            state.SkipWithError("cannot write");
    ::close(fd);
}

void BM_FinishingClickWithoutJournal(benchmark::State& state) { finishTheLevel(state, Journaling::Off); }
void BM_FinishingClickWithJournal(benchmark::State& state) { finishTheLevel(state, Journaling::On); }
void BM_FinishingClickWithJournalOnAHungShare(benchmark::State& state) { finishTheLevel(state, Journaling::HungShare); }

double maximum(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void BM_CorrectClickRedrawsAFullPicture(benchmark::State& state) { clickTheLastPoint(state, zigzagLevel()); }
void BM_CorrectClickRedrawsAFullPictureOfLongJumps(benchmark::State& state) {
    clickTheLastPoint(state, jumpingLevel());
}

BENCHMARK(BM_CorrectClickRedrawsAFullPicture)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", maximum);
BENCHMARK(BM_CorrectClickRedrawsAFullPictureOfLongJumps)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", maximum);

BENCHMARK(BM_LocalLineWrittenAndSynced)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FinishingClickWithoutJournal)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FinishingClickWithJournal)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FinishingClickWithJournalOnAHungShare)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace pointquest
