"""Start-up time and peak memory of both programs next to a bare Qt window.

Each program is started under a private X server, in turn with the others (so
that a busy moment hurts all alike), many times. The time runs from exec until the
X server maps the program's first window; the memory is the peak resident set a
moment after that. Prints medians and the ratios to the bare window.

    python3 bench/startup/startup_figures.py BUILD_DIR [RUNS]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_display():
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                             "-noreset"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    number = xvfb.stdout.readline().strip()
    env = dict(os.environ, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb")
    for _ in range(200):
        if subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode == 0:
            return xvfb, env
        time.sleep(0.05)
    raise SystemExit("no X server")


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(program, folder, env):
    """Seconds from exec to the first mapped window, and peak RSS in KiB."""
    watcher = subprocess.Popen(["xev", "-root", "-event", "substructure"], env=env, stdout=subprocess.PIPE,
                               text=True, bufsize=1)
    time.sleep(0.2)  # let the watcher select its events first
    started = time.monotonic()
    app = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    for line in watcher.stdout:
        if line.startswith("MapNotify"):
            mapped = time.monotonic() - started
            break
    watcher.kill()
    time.sleep(0.5)
    memory = peak_rss_kib(app.pid)
    app.kill()
    app.wait()
    return mapped, memory


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    programs = {
        "bare Qt window": (os.path.join(build, "bench/startup/bare_window"), None),
        "gridstudio": (os.path.join(build, "gridstudio/gridstudio"), os.path.join(build, "gridstudio/run")),
        "pointquest": (os.path.join(build, "pointquest/pointquest"), os.path.join(build, "pointquest/run")),
    }
    xvfb, env = start_display()
    results = {name: ([], []) for name in programs}
    scratch = tempfile.mkdtemp(prefix="startup-")
    try:
        for name, (program, folder) in programs.items():
            run_folder = os.path.join(scratch, name.replace(" ", "_"))
            if folder:
                shutil.copytree(folder, run_folder)
            else:
                os.makedirs(run_folder)
            programs[name] = (program, run_folder)
        for _ in range(runs):
            for name, (program, folder) in programs.items():
                seconds, memory = measure(program, folder, env)
                results[name][0].append(seconds)
                results[name][1].append(memory)
    finally:
        xvfb.terminate()
        shutil.rmtree(scratch, ignore_errors=True)
    floor_time = statistics.median(results["bare Qt window"][0])
    floor_memory = statistics.median(results["bare Qt window"][1])
    print(f"{'program':16} {'start-up (ms)':>14} {'ratio':>6} {'peak RSS (MiB)':>15} {'ratio':>6}   ({runs} runs)")
    for name, (times, memories) in results.items():
        t, m = statistics.median(times), statistics.median(memories)
        print(f"{name:16} {t * 1000:14.1f} {t / floor_time:6.2f} {m / 1024:15.1f} {m / floor_memory:6.2f}")


if __name__ == "__main__":
    main()
