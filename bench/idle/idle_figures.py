"""Wake-ups and CPU time of both programs while nobody touches them, next to a
window whose only activity is the blinking caret of a focused text box.

Each program is started under its own private X server and left alone once its
window has been drawn (reaction_timer says when) and clicked once where that
changes nothing; then its context switches (the
voluntary and involuntary ones of all its threads, from /proc/PID/task/*/status)
and its CPU time (/proc/PID/stat) are counted over 10 s, for all three at once.
Several rounds; prints the medians and the load average.

    python3 bench/idle/idle_figures.py BUILD_DIR [ROUNDS] [SECONDS]
"""
import glob
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reaction"))
from timed_session import TimedProgram, build_paths, load_average, run_folder, scratch_folder, start_display, stop_all  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def switches(pid):
    """Context switches of every thread of the process so far, and its threads."""
    total, threads = 0, 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        try:
            with open(status) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
            threads += 1
        except FileNotFoundError:
            pass  # a thread that ended between listing and reading
    return total, threads


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime


def main():
    paths = build_paths(sys.argv[1])
    paths["caret"] = os.path.join(os.path.abspath(sys.argv[1]), "bench/idle/caret_window")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
    # Each window is first clicked where the click changes nothing, as a pupil's
    # first click makes it the active window: only then does a caret blink.
    programs = {
        "caret window (floor)": ("caret", None, (40, 30)),
        "gridstudio": ("gridstudio", "gridstudio run", (790, 590)),
        "pointquest": ("pointquest", "pointquest run", (300, 33)),
    }
    load_before = load_average()
    scratch = scratch_folder("idle-")
    results = {name: ([], [], 0) for name in programs}
    try:
        for _ in range(rounds):
            running = []
            try:
                for name, (program, source, spot) in programs.items():
                    xvfb, env = start_display()
                    running.append(xvfb)
                    folder = run_folder(paths[source] if source else None, scratch, name)
                    session = TimedProgram(paths["timer"], paths[program], folder, env)
                    running.append(session)
                    session.send(f"click {spot[0]} {spot[1]}")
                    session.send("settle")
                sessions = dict(zip(programs, running[1::2]))
                pids = {name: int(s.started["pid"]) for name, s in sessions.items()}
                before = {name: (switches(pid)[0], cpu_seconds(pid)) for name, pid in pids.items()}
                time.sleep(seconds)
                for name, pid in pids.items():
                    count, threads = switches(pid)
                    results[name][0].append(count - before[name][0])
                    results[name][1].append((cpu_seconds(pid) - before[name][1]) * 1000)
                    results[name] = (results[name][0], results[name][1], threads)
            finally:
                stop_all(running)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    load_after = load_average()
    floor = statistics.median(results["caret window (floor)"][0])
    print(f"{rounds} rounds of {seconds:g} s untouched; load average {load_before} before, {load_after} after")
    print(f"{'':22} {'wake-ups':>9} {'x floor':>8} {'CPU (ms)':>9} {'threads':>8}")
    for name, (wakeups, cpu, threads) in results.items():
        w = statistics.median(wakeups)
        print(f"{name:22} {w:9.0f} {w / floor if floor else float('nan'):8.2f} {statistics.median(cpu):9.0f}"
              f" {threads:8}")
    print("goal: neither program wakes up more than the caret window, nor uses more CPU")


if __name__ == "__main__":
    main()
