#pragma once
// What the benchmarks share: a clock for figures they work out themselves, and the
// goal printed beside a figure. A missed goal is reported, never failed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

inline void reportGoal(benchmark::State& state, const std::string& goal, bool met) {
    state.SetLabel((met ? "goal met: " : "goal MISSED: ") + goal);
}

}  // namespace bench
