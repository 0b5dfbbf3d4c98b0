"""Start-up on a school's old computer, in two settings, each in one run beside the
floor (the window with one label of Russian text) and, when asked, beside the
programs a school would otherwise install:

- cold: the page cache is dropped before every start, so that the program, its
  libraries, fonts and data come from the disk, as after switching the computer on;
- slow core: the program and the X server are confined to one processor and a
  quarter of its time (a CPU cgroup quota), as on a slow single-core machine.

Each start is timed by reaction_timer from exec until the first window has been
drawn whole (see startup_figures.py); the programs take turns within every round.
Prints medians with the middle half, the ratio to the floor, and the load average.

    python3 bench/startup/old_computer_figures.py BUILD_DIR [RUNS] [--peers] [--only cold|slow] [--package DEB]
        [--give-up SECONDS]

--package measures the programs of a built Debian package instead of the build's,
unpacked into a scratch root: each started by its menu entry's command, through the
launcher, as a school's menu starts it, and each program file alone beside it, so
that the launcher's share shows. The floor stays the build's.

--peers adds Tux Paint, KolourPaint and GCompris, installing them from Debian's
packages if they are missing (as root). They are measured only: nothing else in the
repository uses them. Dropping the page cache and making a cgroup need root.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "reaction"))
from timed_session import build_paths, load_average, run_folder, scratch_folder, spread  # noqa: E402

PEERS = {  # name: (command, Debian package)
    "Tux Paint": (["tuxpaint"], "tuxpaint"),
    "KolourPaint": (["kolourpaint"], "kolourpaint"),
    "GCompris": (["/usr/games/gcompris-qt"], "gcompris-qt"),
}
FLOOR = "window with text"
QUOTA_PERIOD_US = 100000
GIVE_UP_S = 60  # a start not drawn after three times this counts as not drawn


def install_peers():
    missing = [package for command, package in PEERS.values() if not shutil.which(command[0])]
    if missing:
        print(f"installing the peers for measurement: {' '.join(missing)}", flush=True)
        subprocess.run(["apt-get", "install", "-y", *missing], check=True, stdout=subprocess.DEVNULL)


def drop_page_cache():
    """Empties the page cache; says how, or raises when it cannot."""
    os.sync()
    with open("/proc/sys/vm/drop_caches", "w") as f:
        f.write("3\n")


def forget_files(argv):
    """The stand-in where the cache cannot be dropped: the program's file and its
    libraries are dropped from the cache one by one."""
    program = shutil.which(argv[0]) or argv[0]
    files = [program]
    listing = subprocess.run(["ldd", program], capture_output=True, text=True).stdout
    files += [word for line in listing.splitlines() for word in line.split() if word.startswith("/")]
    for name in files:
        try:
            fd = os.open(name, os.O_RDONLY)
        except OSError:
            continue
        try:
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)


class SlowCore:
    """One processor and a quarter of its time, for the programs and the X server:
    a CPU cgroup (version 1 or 2) with a quota, and taskset for the processor."""

    def __init__(self, name, share):
        self.cpu = max(os.sched_getaffinity(0))
        for base, quota_file in (("/sys/fs/cgroup/cpu", "cpu.cfs_quota_us"), ("/sys/fs/cgroup", "cpu.max")):
            if os.path.exists(os.path.join(base, quota_file if base.endswith("cpu") else "cgroup.controllers")):
                self.group = os.path.join(base, name)
                os.makedirs(self.group, exist_ok=True)
                quota = int(QUOTA_PERIOD_US * share)
                if quota_file == "cpu.max":
                    with open(os.path.join(self.group, "cpu.max"), "w") as f:
                        f.write(f"{quota} {QUOTA_PERIOD_US}\n")
                else:
                    with open(os.path.join(self.group, "cpu.cfs_period_us"), "w") as f:
                        f.write(f"{QUOTA_PERIOD_US}\n")
                    with open(os.path.join(self.group, "cpu.cfs_quota_us"), "w") as f:
                        f.write(f"{quota}\n")
                self.how = f"processor {self.cpu} (taskset), {share:.0%} of it ({self.group})"
                return
        raise SystemExit("no CPU cgroup to give a quota")

    def wrap(self, argv):
        """argv run inside the group on the one processor."""
        enter = f'echo $$ > {self.group}/cgroup.procs && exec taskset -c {self.cpu} "$@"'
        return ["/bin/sh", "-c", enter, "sh", *argv]

    def remove(self):
        try:
            os.rmdir(self.group)
        except OSError:
            pass


def start_display(confine=None):
    argv = ["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"]
    xvfb = subprocess.Popen(confine(argv) if confine else argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    number = xvfb.stdout.readline().strip()
    env = dict(os.environ, DISPLAY=f":{number}", QT_QPA_PLATFORM="xcb", REACTION_TIMER_GIVE_UP_S=str(GIVE_UP_S),
               SDL_AUDIODRIVER="dummy")
    while subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode != 0:
        if xvfb.poll() is not None:
            raise SystemExit("no X server")
    return xvfb, env


def measure(timer, argv, folder, env):
    """(s to mapped, s to drawn, peak MiB) of one start, or None when it failed."""
    try:
        done = subprocess.run([timer, *argv], cwd=folder, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=4 * GIVE_UP_S)
    except subprocess.TimeoutExpired:
        return None
    fields = dict(word.split("=", 1) for word in done.stdout.split() if "=" in word)
    if done.returncode != 0 or "drawn_ms" not in fields:
        print(f"  {argv[-1]}: {done.stderr.strip().splitlines()[-1:] or 'no figures'}", file=sys.stderr)
        return None
    return float(fields["map_ms"]) / 1000, float(fields["drawn_ms"]) / 1000, int(fields["peak_kib"]) / 1024


def run_setting(setting, programs, folders, paths, runs, home):
    slow = SlowCore("old-computer-figures", 0.25) if setting == "slow" else None
    how = slow.how if slow else None
    xvfb, env = start_display(slow.wrap if slow else None)
    env["HOME"] = home
    results = {name: [] for name in programs}
    try:
        # One start each that is not counted: the peers write their settings at the
        # first start, which a school's machine has long done.
        for name, argv in programs.items():
            measure(paths["timer"], slow.wrap(argv) if slow else argv, folders[name], env)
        load_before = load_average()
        names = list(programs)
        for run in range(runs):
            turn = run % len(names)
            for name in names[turn:] + names[:turn]:
                argv = programs[name]
                if setting == "cold":
                    try:
                        drop_page_cache()
                        how = "the page cache dropped before each start (/proc/sys/vm/drop_caches)"
                    except OSError:
                        forget_files(argv)
                        how = "the program and its libraries dropped from the cache (fadvise DONTNEED)"
                figures = measure(paths["timer"], slow.wrap(argv) if slow else argv, folders[name], env)
                if figures:
                    results[name].append(figures)
        load_after = load_average()
    finally:
        xvfb.terminate()
        xvfb.wait()
        if slow:
            slow.remove()
    title = {"cold": "Cold start", "slow": "One slow core"}[setting]
    print(f"\n{title}: {how}; {runs} interleaved rounds; load average {load_before} before, {load_after} after")
    floor = statistics.median(d for _, d, _ in results[FLOOR]) if results[FLOOR] else None
    print(f"| program | window drawn: median [middle half] | x floor | mapped | peak RSS |")
    print("|---|---|---|---|---|")
    for name, series in results.items():
        if not series:
            print(f"| {name} | not drawn within {3 * GIVE_UP_S} s | | | |")
            continue
        d, low, high = spread([s[1] for s in series])
        ratio = f"{d / floor:.2f}" if floor else "-"
        print(f"| {name} | {d:.2f} s [{low:.2f} - {high:.2f}] | {ratio} |"
              f" {statistics.median(s[0] for s in series):.2f} s | {statistics.median(s[2] for s in series):.1f} MiB |")
    return {name: statistics.median(s[1] for s in series) for name, series in results.items() if series}


def packaged_programs(deb, scratch):
    """The package unpacked into scratch: each program by its menu entry's command,
    and alone, with the shipped folder it copies its files from."""
    root = os.path.join(scratch, "root")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    programs, sources = {}, {}
    for name in ("gridstudio", "pointquest"):
        with open(os.path.join(root, "usr/share/applications", name + ".desktop"), encoding="utf-8") as entry:
            command = next(line[5:].split() for line in entry if line.startswith("Exec="))
        programs[name] = [root + command[0], *command[1:]]
        programs[f"{name} alone"] = [os.path.join(root, "usr/bin", name)]
        sources[f"{name} alone"] = os.path.join(root, "usr/share", name)
    return programs, sources


def main():
    global GIVE_UP_S
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("runs", nargs="?", type=int, default=5)
    parser.add_argument("--peers", action="store_true")
    parser.add_argument("--only", choices=("cold", "slow"))
    parser.add_argument("--package", metavar="DEB")
    parser.add_argument("--give-up", type=int, default=GIVE_UP_S, metavar="SECONDS",
                        help="a third of the time after which a start still drawing counts as not drawn")
    args = parser.parse_args()
    GIVE_UP_S = args.give_up
    if os.geteuid() != 0:
        raise SystemExit("dropping the page cache and making a cgroup need root")
    paths = build_paths(args.build)
    programs = {FLOOR: [paths["text"]], "gridstudio": [paths["gridstudio"]], "pointquest": [paths["pointquest"]]}
    sources = {"gridstudio": paths["gridstudio run"], "pointquest": paths["pointquest run"]}
    scratch = scratch_folder("old-computer-")
    if args.package:
        packaged, sources = packaged_programs(os.path.abspath(args.package), scratch)
        programs = {FLOOR: programs[FLOOR], **packaged}
    if args.peers:
        install_peers()
        programs.update({name: command for name, (command, _) in PEERS.items()})
    try:
        folders = {name: run_folder(sources.get(name), scratch, name) for name in programs}
        home = os.path.join(scratch, "home")
        os.makedirs(home)
        for setting in ([args.only] if args.only else ["cold", "slow"]):
            medians = run_setting(setting, programs, folders, paths, args.runs, home)
            words = [f"{name} after {medians[name]:.1f} s" for name in ("gridstudio", "pointquest") if name in medians]
            peers = [f"{name} after {medians[name]:.1f} s" for name in PEERS if name in medians]
            print(f"For a teacher: the window shows {', '.join(words)}"
                  + (f"; {', '.join(peers)}." if peers else "."))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
