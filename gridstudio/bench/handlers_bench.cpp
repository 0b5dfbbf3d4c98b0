// The studio's busiest handlers, run for real on an offscreen window: a click that
// places a joined point, a drag step that fills a cell, an undo that replays 99
// points. Each ends by saving the whole work area, so the full-area copy is
// measured beside them as the yardstick. Each goal is printed beside its figure; a
// missed goal is reported, never failed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "gridstudio/Unit1.h"
#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"
#include "gridstudio/studio_windows.h"
#include "tests/support/bench_goals.h"

namespace gridstudio {
namespace {

// The scratch folder that every studio of the run starts in (it writes its licence
// notice there).
struct InScratchFolder {
    InScratchFolder() {
        static QTemporaryDir folder;
        QDir::setCurrent(folder.path());
    }
};

// A studio for one run of a benchmark, shown; it ends with the run, while the
// application still exists.
class Studio {
public:
    Studio() {
        Form1->show();
        QCoreApplication::processEvents();
    }
    TForm1& form() const { return *Form1; }

private:
    InScratchFolder folder_;
    StudioWindows windows_;
};

using bench::Clock;
using bench::secondsSince;

// A whole-area copy shares the pixels at first; the one pixel written after it makes
// the copy take place.
void copyWholeArea(surface::Bitmap& target) {
    const QRect area(0, 0, kWorkAreaWidth, kWorkAreaHeight);
    target.canvas().copyRect(area, Form1->PaintBox1->canvas(), area);
    target.canvas().setPixel(0, 0, surface::clRed);
    benchmark::DoNotOptimize(target.pixels().row(0));
}

// Seconds of one full-area copy, measured now, beside the handler just measured.
double copySeconds() {
    surface::Bitmap target(kWorkAreaWidth, kWorkAreaHeight);
    constexpr int kCopies = 500;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kCopies; ++i) copyWholeArea(target);
    return secondsSince(start) / kCopies;
}

// Prints the handler's time as a multiple of the copy, and whether the goals hold:
// under 0.3 ms and within 3x the copy.
void reportGoals(benchmark::State& state, double loopSeconds) {
    const double handler = loopSeconds / static_cast<double>(state.iterations());
    const double ratio = handler / copySeconds();
    state.counters["x_copy"] = ratio;
    bench::reportGoal(state, "under 0.3 ms and within 3x the copy", handler < 0.3e-3 && ratio <= 3.0);
}

void BM_FullAreaCopy(benchmark::State& state) {
    const Studio studio;
    surface::Bitmap target(kWorkAreaWidth, kWorkAreaHeight);
    for (auto _ : state) copyWholeArea(target);
}
BENCHMARK(BM_FullAreaCopy);

void BM_ClickPlacesJoinedPoint(benchmark::State& state) {
    const Studio studio;
    TForm1& f = studio.form();
    f.Button3Click();
    f.RadioGroup2->setItemIndex(1);
    int i = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        if (gridstudio::Studio.HistoryCount == kHistorySize) gridstudio::Studio.ResetHistory();
        f.PaintBox1MouseDown(surface::MouseButton::Left, {}, 12 * (1 + i % 40), 12 * (1 + (i * 7) % 38));
        ++i;
    }
    reportGoals(state, secondsSince(start));
}
BENCHMARK(BM_ClickPlacesJoinedPoint);

void BM_DragFillsCell(benchmark::State& state) {
    const Studio studio;
    TForm1& f = studio.form();
    f.Button3Click();
    f.RadioGroup1->setItemIndex(1);
    surface::ShiftState held;
    held.left = true;
    int i = 0;
    // This clock also counts the paused colour change, so its figure errs on the high side.
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        // Alternate two colours so that every step really fills the cell.
        state.PauseTiming();
        f.ColorGrid1->setForegroundIndex(i % 2 ? 9 : 10);
        state.ResumeTiming();
        f.PaintBox1MouseMove(held, 30, 30);
        ++i;
    }
    reportGoals(state, secondsSince(start));
    f.RadioGroup1->setItemIndex(0);
}
BENCHMARK(BM_DragFillsCell);

void BM_UndoWith99LiveEntries(benchmark::State& state) {
    const Studio studio;
    TForm1& f = studio.form();
    f.Button3Click();
    f.RadioGroup2->setItemIndex(1);
    f.RadioGroup3->setItemIndex(1);
    for (int i = 0; i < kHistorySize; ++i) f.PaintBox1MouseDown(surface::MouseButton::Left, {}, 5 * i, 100 + i);
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        gridstudio::Studio.HistoryCount = kHistorySize;  // the undo below leaves 99 live entries to replay
        f.SpeedButton2Click();
    }
    reportGoals(state, secondsSince(start));
}
BENCHMARK(BM_UndoWith99LiveEntries);

}  // namespace
}  // namespace gridstudio
