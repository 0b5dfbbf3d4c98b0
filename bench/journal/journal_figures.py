"""A whole school's journal read by the checker: 1,000 pupils, a year of lessons,
about ten million lines in 1,000 files, generated once into a folder, then read by
`coordcheck --journal` and by `coordcheck --journal --csv`, three runs each.

Prints, for each run, the wall time, the processor time and the peak resident
memory of the checker (getrusage of the finished child, as wait4 gives it), and
the median of the runs. The first run of each kind reads the files from the disk
cache as the later ones do: the generator has just written them. No figure here is
checked against a limit.

    python3 bench/journal/journal_figures.py BUILD_DIR [FOLDER] [--lines N]

FOLDER (by default /tmp/coordplane-journal-year) is filled once and kept for the
next run; it needs about 1.3 GB.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import time

HEADER = "\t".join(["Дата и время", "Ученик", "Имя", "Компьютер", "Программа", "Задание", "Отпечаток",
                    "Точек", "Промахов", "Секунд", "Закончено"]) + "\n"
PUPILS = 1000
SCHOOL_DAYS = 170  # September to May, five days a week, without the holidays
FIRST_NAMES = ["Иван", "Мария", "Пётр", "Анна", "Сергей", "Ольга", "Дмитрий", "Елена", "Алексей", "Наталья"]
SURNAMES = ["Иванов", "Смирнов", "Кузнецов", "Попов", "Васильев", "Петров", "Соколов", "Михайлов", "Новиков",
            "Фёдоров"]


def tasks(rng):
    """Ten levels and forty exercises; two levels changed by the teacher halfway."""
    found = []
    for level in range(1, 11):
        found.append(("pointquest", str(level), "%012x" % rng.getrandbits(48), 10 + 3 * level))
    for n in range(1, 41):
        found.append(("gridstudio", f"Задание {n:02d}.txt", "%012x" % rng.getrandbits(48), 8 + n % 20))
    changed = {"3": "%012x" % rng.getrandbits(48), "7": "%012x" % rng.getrandbits(48)}
    return found, changed


def school_days():
    day = time.mktime((2025, 9, 1, 0, 0, 0, 0, 0, -1))
    days = []
    while len(days) < SCHOOL_DAYS:
        t = time.localtime(day)
        if t.tm_wday < 5:
            days.append(time.strftime("%Y-%m-%d", t))
        day += 86400
    return days


def generate(folder, lines):
    rng = random.Random(2025)
    all_tasks, changed = tasks(rng)
    days = school_days()
    per_pupil = lines // PUPILS
    per_day = -(-per_pupil // SCHOOL_DAYS)  # rounded up; the last days get what is left
    os.makedirs(folder, exist_ok=True)
    for p in range(PUPILS):
        login = f"u{p:04d}"
        name = f"{SURNAMES[p % 10]}{'а' if p % 2 else ''} {FIRST_NAMES[(p // 10) % 10]}"
        computer = f"class{p % 12 + 1:02d}-pc{p % 30 + 1:02d}"
        out = [HEADER]
        written = 0
        for d, day in enumerate(days):
            for i in range(per_day):
                if written == per_pupil:
                    break
                program, task, fingerprint, points = all_tasks[rng.randrange(len(all_tasks))]
                if task in changed and d >= SCHOOL_DAYS // 2:
                    fingerprint = changed[task]
                finished = rng.random() < 0.7
                misses = rng.randrange(8)
                seconds = rng.randrange(20, 900)
                minute = 8 * 60 + (i * 480) // per_day
                out.append(f"{day}T{minute // 60:02d}:{minute % 60:02d}:{i % 60:02d}+03:00\t{login}\t{name}\t"
                           f"{computer}\t{program}\t{task}\t{fingerprint}\t{points}\t{misses}\t{seconds}\t"
                           f"{'да' if finished else 'нет'}\n")
                written += 1
        with open(os.path.join(folder, login + ".tsv"), "w", encoding="utf-8") as f:
            f.writelines(out)


def measure(command):
    """Wall seconds, processor seconds and peak resident MiB of one run."""
    started = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - started
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode not in (0, 1):
        sys.exit(f"{' '.join(command)} ended with {child.returncode}: {child.stderr.read().decode()}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("folder", nargs="?", default="/tmp/coordplane-journal-year")
    parser.add_argument("--lines", type=int, default=10_000_000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    checker = os.path.join(args.build, "coordcheck", "coordcheck")
    marker = os.path.join(args.folder, f".generated-{args.lines}")
    if not os.path.exists(marker):
        started = time.monotonic()
        generate(args.folder, args.lines)
        open(marker, "w").close()
        print(f"generated {args.lines} lines in {PUPILS} files in {time.monotonic() - started:.0f} s", flush=True)
    size = sum(os.path.getsize(os.path.join(args.folder, f)) for f in os.listdir(args.folder) if f.endswith(".tsv"))
    print(f"journal: {args.folder}, {size / 2**20:.0f} MiB; load average {os.getloadavg()[0]:.1f}", flush=True)
    csv = os.path.join(args.folder, "..", "coordplane-journal-year.csv")
    for what, command in [("--journal", [checker, "--journal", args.folder]),
                          ("--journal --csv", [checker, "--journal", args.folder, "--csv", csv])]:
        runs = [measure(command) for _ in range(args.runs)]
        for wall, cpu, rss in runs:
            print(f"{what}: {wall:.2f} s wall, {cpu:.2f} s processor, peak RSS {rss:.1f} MiB", flush=True)
        print(f"{what}: median {statistics.median(r[0] for r in runs):.2f} s, "
              f"peak RSS {max(r[2] for r in runs):.1f} MiB", flush=True)


if __name__ == "__main__":
    main()
