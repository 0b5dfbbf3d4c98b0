"""A program run under reaction_timer on a private X server, and the figures
helpers that the start-up, click and idle scripts share."""
import os
import shutil
import statistics
import subprocess
import tempfile
import time


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def start_display():
    """A private X server that never resets between clients; returns it and the
    environment for programs shown on it."""
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                             "-noreset"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    number = xvfb.stdout.readline().strip()
    env = dict(os.environ, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb")
    for _ in range(400):
        if subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode == 0:
            return xvfb, env
        time.sleep(0.05)
    xvfb.kill()
    raise SystemExit("no X server")


def run_folder(source, scratch, name):
    """A copy of a program's run folder (or an empty folder), so that what the
    program writes at start lands in scratch."""
    folder = os.path.join(scratch, name.replace(" ", "_"))
    if os.path.isdir(folder):
        return folder
    if source:
        shutil.copytree(source, folder)
    else:
        os.makedirs(folder)
    return folder


class TimedProgram:
    """One program started by reaction_timer; commands go in, one answer line
    comes out for each."""

    def __init__(self, timer, program, folder, env):
        self.process = subprocess.Popen([timer, program], cwd=folder, env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.started = self._answer()
        if not self.started.get("started"):
            raise SystemExit(f"{program} did not start under reaction_timer")
        size, x, y = self.started["window"].split("+")
        self.width, self.height = (int(v) for v in size.split("x"))

    def _answer(self):
        line = self.process.stdout.readline()
        if not line:
            raise SystemExit("reaction_timer ended unexpectedly")
        fields = {"started": line.startswith("started")}
        for word in line.split():
            if "=" in word:
                key, value = word.split("=", 1)
                fields[key] = value
        return fields

    def send(self, command):
        self.process.stdin.write(command + "\n")
        return self._answer()

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait()


def stop_all(running):
    """Ends what a measurement started, the last started first: timed programs by
    closing their session, other processes (display, floors) by a signal."""
    for item in reversed(running):
        if isinstance(item, TimedProgram):
            item.close()
        else:
            item.terminate()


def spread(values):
    """Median and the middle half (25th to 75th percentile) of the values."""
    if len(values) < 2:
        return values[0], values[0], values[0]
    q = statistics.quantiles(values, n=4, method="inclusive")
    return statistics.median(values), q[0], q[2]


def build_paths(build):
    build = os.path.abspath(build)
    return {
        "timer": os.path.join(build, "bench/reaction/reaction_timer"),
        "bare": os.path.join(build, "bench/startup/bare_window"),
        "text": os.path.join(build, "bench/startup/text_window"),
        "area floor": os.path.join(build, "bench/reaction/area_floor"),
        "gridstudio": os.path.join(build, "gridstudio/gridstudio"),
        "gridstudio run": os.path.join(build, "gridstudio/run"),
        "pointquest": os.path.join(build, "pointquest/pointquest"),
        "pointquest run": os.path.join(build, "pointquest/run"),
    }


def scratch_folder(prefix):
    return tempfile.mkdtemp(prefix=prefix)
