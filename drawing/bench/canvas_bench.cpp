// Figures of the canvas work the studio repeats on its 505 x 481 work area: copying
// the whole area (saving and restoring the backing picture), flood-filling it,
// filling one grid cell, and drawing many lines. Each goal is printed beside its
// figure; a missed goal is reported, never failed.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <cstring>
#include <vector>

#include "surface/bitmap.h"
#include "tests/support/bench_goals.h"

namespace {

using bench::Clock;
using bench::reportGoal;
using bench::secondsSince;
using surface::Bitmap;

constexpr int kWidth = 505, kHeight = 481;
constexpr int kCell = 12;  // grid pitch: 11 pixels of cell between gray lines

void drawGrid(Bitmap& area) {
    auto& canvas = area.canvas();
    canvas.pen = {surface::clGray, 1};
    for (int x = 0; x < kWidth; x += kCell) {
        canvas.moveTo(x, 0);
        canvas.lineTo(x, kHeight);
    }
    for (int y = 0; y < kHeight; y += kCell) {
        canvas.moveTo(0, y);
        canvas.lineTo(kWidth, y);
    }
}

void BM_CopyWholeArea(benchmark::State& state) {
    Bitmap source(kWidth, kHeight, surface::clBtnFace), dest(kWidth, kHeight);
    drawGrid(source);
    const QRect all(0, 0, kWidth, kHeight);
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        // The copy shares the pixels; the first pixel drawn on it makes the copy real.
        dest.canvas().copyRect(all, source.canvas(), all);
        dest.canvas().setPixel(0, 0, surface::clRed);
        benchmark::ClobberMemory();
    }
    const double copySeconds = secondsSince(start);

    // The same bytes copied by one plain memcpy, as often, in the same run.
    const std::size_t bytes = std::size_t(kWidth) * kHeight * 4;
    std::vector<char> from(bytes, 1), to(bytes);
    const Clock::time_point memcpyStart = Clock::now();
    for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    const double ratio = copySeconds / secondsSince(memcpyStart);

    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
    state.counters["x_memcpy"] = ratio;
    reportGoal(state, "within 2x memcpy", ratio <= 2.0);
}
BENCHMARK(BM_CopyWholeArea);

void BM_MemcpyWholeArea(benchmark::State& state) {
    const std::size_t bytes = std::size_t(kWidth) * kHeight * 4;
    std::vector<char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}
BENCHMARK(BM_MemcpyWholeArea);

// Fills from a seed, alternating between two brush colours so that every
// iteration repaints the same region; returns the seconds per fill.
double fillBackAndForth(benchmark::State& state, Bitmap& area, QPoint seed, std::size_t expectedPixels) {
    auto& canvas = area.canvas();
    const surface::TColor colours[2] = {surface::clWhite, surface::clAqua};
    canvas.brush.color = colours[1];
    canvas.floodFill(seed.x(), seed.y(), colours[0]);
    std::size_t painted = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) painted += area.pixels().pixel(x, y) == colours[1];
    if (painted != expectedPixels) {
        state.SkipWithError("the fill did not paint the expected region");
        return 0;
    }
    int next = 0;
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        canvas.brush.color = colours[next];
        canvas.floodFill(seed.x(), seed.y(), colours[1 - next]);
        next = 1 - next;
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = double(expectedPixels);
    return secondsSince(start) / double(state.iterations());
}

void BM_FloodFillWholeArea(benchmark::State& state) {
    Bitmap area(kWidth, kHeight, surface::clWhite);
    const double seconds = fillBackAndForth(state, area, {kWidth / 2, kHeight / 2}, std::size_t(kWidth) * kHeight);
    reportGoal(state, "under 1 ms", seconds < 1e-3);
}
BENCHMARK(BM_FloodFillWholeArea)->Unit(benchmark::kMicrosecond);

void BM_FloodFillGridCell(benchmark::State& state) {
    Bitmap area(kWidth, kHeight, surface::clWhite);
    drawGrid(area);
    fillBackAndForth(state, area, {20 * kCell + 5, 20 * kCell + 5}, 11 * 11);
}
BENCHMARK(BM_FloodFillGridCell);

void BM_ThousandLines(benchmark::State& state) {
    Bitmap area(kWidth, kHeight, surface::clBtnFace);
    auto& canvas = area.canvas();
    canvas.pen = {surface::clNavy, int(state.range(0))};
    QRandomGenerator random(7);
    std::vector<QPoint> ends(1001);
    for (QPoint& p : ends) p = {random.bounded(kWidth), random.bounded(kHeight)};
    for (auto _ : state) {
        canvas.moveTo(ends[0].x(), ends[0].y());
        for (std::size_t i = 1; i < ends.size(); ++i) canvas.lineTo(ends[i].x(), ends[i].y());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandLines)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
