"""Start-up time and peak memory of both programs next to two floors: a bare Qt
window, and the same window with one label of Russian text, which starts the font
system as any window with text must.

Each program is started under a private X server by reaction_timer, in turn with
the others (so that a busy moment hurts all alike, and the order turns every
round), many times. Two times are taken from exec: until the X server maps the
first window, and until that window has been drawn whole (every pixel of it drawn
once, by the X Damage extension, and then nothing more for half a second); the
second is the figure of record. The memory is the peak resident set at that point.
Prints medians with the middle half of the runs, ratios to both floors, and the
load average before and after.

    python3 bench/startup/startup_figures.py BUILD_DIR [RUNS] [--beside OTHER_BUILD_DIR]

--beside measures the programs of another build in the same turns (an earlier
commit's, say), so that a change is judged against what it replaced at one load.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reaction"))
from timed_session import build_paths, load_average, run_folder, scratch_folder, spread, start_display  # noqa: E402


def measure(timer, program, folder, env):
    """(ms to mapped, ms to drawn, peak KiB) of one start."""
    done = subprocess.run([timer, program], cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                          text=True, timeout=120)
    fields = dict(word.split("=", 1) for word in done.stdout.split() if "=" in word)
    if done.returncode != 0 or "drawn_ms" not in fields:
        raise SystemExit(f"{program}: {done.stderr.strip() or 'no figures'}")
    return float(fields["map_ms"]), float(fields["drawn_ms"]), int(fields["peak_kib"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("runs", nargs="?", type=int, default=15)
    parser.add_argument("--beside", metavar="OTHER_BUILD_DIR")
    args = parser.parse_args()
    paths = build_paths(args.build)
    runs = args.runs
    programs = {
        "bare Qt window": (paths["bare"], None),
        "window with text": (paths["text"], None),
        "gridstudio": (paths["gridstudio"], paths["gridstudio run"]),
        "pointquest": (paths["pointquest"], paths["pointquest run"]),
    }
    if args.beside:
        other = build_paths(args.beside)
        programs["other gridstudio"] = (other["gridstudio"], paths["gridstudio run"])
        programs["other pointquest"] = (other["pointquest"], paths["pointquest run"])
    load_before = load_average()
    xvfb, env = start_display()
    scratch = scratch_folder("startup-")
    results = {name: ([], [], []) for name in programs}
    try:
        folders = {name: run_folder(source, scratch, name) for name, (_, source) in programs.items()}
        names = list(programs)
        for run in range(runs):
            turn = run % len(names)
            for name in names[turn:] + names[:turn]:
                for series, value in zip(results[name], measure(paths["timer"], programs[name][0], folders[name], env)):
                    series.append(value)
    finally:
        xvfb.terminate()
        shutil.rmtree(scratch, ignore_errors=True)
    load_after = load_average()

    floors = {name: [statistics.median(series) for series in results[name]]
              for name in ("bare Qt window", "window with text")}
    print(f"{runs} interleaved runs; load average {load_before} before, {load_after} after")
    print(f"{'':16} {'mapped (ms)':>11} {'drawn (ms): median [middle half]':>33} {'x bare':>6} {'x text':>6}"
          f" {'peak RSS (MiB)':>14} {'x bare':>6} {'x text':>6}")
    for name, (mapped, drawn, memory) in results.items():
        d, d_low, d_high = spread(drawn)
        m = statistics.median(memory)
        print(f"{name:16.16} {statistics.median(mapped):11.1f} {d:14.1f} [{d_low:6.1f} - {d_high:6.1f}]"
              f" {d / floors['bare Qt window'][1]:6.2f} {d / floors['window with text'][1]:6.2f}"
              f" {m / 1024:14.1f} {m / floors['bare Qt window'][2]:6.2f} {m / floors['window with text'][2]:6.2f}")
    print("goal: drawn within 1.10x the window with text for the studio and 1.05x for the game; peak memory within"
          " 1.10x for both")


if __name__ == "__main__":
    main()
