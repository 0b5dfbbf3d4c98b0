#!/usr/bin/env python3
"""launcher_agrees_test.py START_SCRIPT PROBE BINDIR DATADIR SYSCONFDIR LAUNCHERDIR:
the start script of the menu entries and the programs' reader of coordplane.conf
find the same class folder in the same conf, and pass over the same unreadable
confs, for a table of confs and environments.

The start script runs from a scratch prefix with a stand-in program, which notes
the folder it was started in, and a stand-in message box, which notes what it was
told: that shows which value the script took, and from which conf where it says."""
import json
import os
import re
import subprocess
import sys
import tempfile

START, PROBE, BINDIR, DATADIR, SYSCONFDIR, LAUNCHERDIR = sys.argv[1:7]


def fake_prefix(root):
    prefix = os.path.join(root, "prefix")
    launcher = os.path.join(prefix, LAUNCHERDIR)
    os.makedirs(launcher)
    os.makedirs(os.path.join(prefix, BINDIR))
    os.makedirs(os.path.join(prefix, DATADIR, "pointquest"))
    os.makedirs(os.path.join(prefix, SYSCONFDIR, "xdg"))
    with open(START, encoding="utf-8") as f:
        script = f.read()
    write(os.path.join(launcher, "start"), script.encode(), 0o755)
    write(os.path.join(launcher, "notice"), b'#!/bin/sh\nprintf "%s" "$2" > "$OUT.notice"\n', 0o755)
    write(os.path.join(prefix, BINDIR, "pointquest"), b'#!/bin/sh\npwd -P > "$OUT.folder"\n', 0o755)
    return prefix


def write(path, data, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    os.chmod(path, mode)


def read(path):
    try:
        with open(path, encoding="utf-8", newline="") as f:
            return f.read().strip("\n")
    except FileNotFoundError:
        return ""


def launcher_finds(prefix, env, out):
    """(value, conf or None, unreadable confs) as the start script shows them."""
    for suffix in (".notice", ".folder"):
        if os.path.exists(out + suffix):
            os.remove(out + suffix)
    subprocess.run([os.path.join(prefix, LAUNCHERDIR, "start"), "pointquest"], env=dict(env, OUT=out), check=True,
                   timeout=60)
    notice, folder = read(out + ".notice"), read(out + ".folder")
    unreadable = re.findall(r"Файл настроек «(.*?)» не удаётся прочитать", notice)
    relative = re.search(r"В файле настроек «(.*?)» папка класса записана не полным путём: «(.*?)»\.", notice, re.S)
    if relative:
        return relative.group(2), relative.group(1), unreadable
    missing = re.search(r"Папка класса «(.*?)/pointquest» не найдена", notice, re.S)
    if missing:
        return missing.group(1), None, unreadable
    own = os.path.join(env["HOME"], ".local/share/pointquest")
    if folder.endswith("/pointquest") and folder != os.path.realpath(own):
        return folder[: -len("/pointquest")], None, unreadable
    return "", None, unreadable


def probe_finds(prefix, env):
    out = subprocess.run([PROBE, "class_folder", os.path.join(prefix, SYSCONFDIR, "xdg")], env=env, check=True,
                         capture_output=True, timeout=60).stdout
    return json.loads(out)


def main():
    root = tempfile.mkdtemp(prefix="settings-agree-")
    prefix = fake_prefix(root)
    home = os.path.join(root, "home")
    user = os.path.join(home, ".config")
    system = os.path.join(root, "xdg-a")
    second = os.path.join(root, "xdg-b")
    install = os.path.join(prefix, SYSCONFDIR, "xdg")
    real_class = os.path.join(root, "class")
    os.makedirs(real_class)
    base = {"PATH": os.environ["PATH"], "HOME": home, "LC_ALL": "C.UTF-8", "XDG_CONFIG_DIRS": f"{system}:{second}"}

    # (what the case shows, {folder: conf bytes, or "dir", "fifo", "dangling"}, environment changes)
    cases = [
        ("a plain line", {user: b"class_folder=/c/one\n"}, {}),
        ("blanks around the name and =, one kept at the end", {user: b" \t class_folder \t= \t/c/two \n"}, {}),
        ("a CR LF line end", {user: b"class_folder=/c/three\r\n"}, {}),
        ("two CRs: only one is a line end", {user: b"class_folder=/c/four\r\r\n"}, {}),
        ("no line end at the end", {user: b"# the class\nclass_folder=/c/five"}, {}),
        ("an empty value is passed over", {user: b"class_folder=\nclass_folder=  \nclass_folder=/c/six\n"}, {}),
        ("the first of two lines counts", {user: b"class_folder=/c/seven\nclass_folder=/c/other\n"}, {}),
        ("a longer name, a comment, no = are other lines",
         {user: b"class_folders=/x\n#class_folder=/y\nclass_folder /z\nclass_folder=/c/eight\n"}, {}),
        ("a byte-order mark makes the first line another", {user: b"\xef\xbb\xbfclass_folder=/c/bom\n"}, {}),
        ("a relative path is found, and not used", {user: b"class_folder=class\n"}, {}),
        ("a folder that is there", {user: f"class_folder={real_class}\n".encode()}, {}),
        ("a user's conf without the name: the system's counts",
         {user: b"journal_folder=/j\n", system: b"class_folder=/c/system\n"}, {}),
        ("the second system folder", {second: b"class_folder=/c/second\n"}, {}),
        ("empty and relative entries of XDG_CONFIG_DIRS", {second: b"class_folder=/c/entries\n"},
         {"XDG_CONFIG_DIRS": f"::relative:{second}"}),
        ("the install prefix's conf comes last", {install: b"class_folder=/c/prefix\n", second: b"x=1\n"}, {}),
        ("a relative XDG_CONFIG_HOME is ~/.config", {user: b"class_folder=/c/home\n"},
         {"XDG_CONFIG_HOME": "relative"}),
        ("XDG_CONFIG_HOME before ~/.config",
         {os.path.join(root, "cfg"): b"class_folder=/c/cfg\n", user: b"class_folder=/c/not\n"},
         {"XDG_CONFIG_HOME": os.path.join(root, "cfg")}),
        ("a folder, a pipe and a dangling link are passed over and told",
         {user: "dir", system: "fifo", second: "dangling", install: b"class_folder=/c/after\n"}, {}),
        ("nothing named anywhere", {user: b"\n\n", system: b""}, {}),
        ("UTF-8 in the path, and a tab inside it", {user: "class_folder=/c/Класс\t5А\n".encode()}, {}),
    ]
    faults = []
    for n, (what, confs, env_changes) in enumerate(cases):
        for folder in (user, system, second, install, os.path.join(root, "cfg")):
            path = os.path.join(folder, "coordplane.conf")
            if os.path.isdir(path) and not os.path.islink(path):
                os.rmdir(path)
            elif os.path.lexists(path):
                os.remove(path)
        for folder, content in confs.items():
            path = os.path.join(folder, "coordplane.conf")
            os.makedirs(folder, exist_ok=True)
            if content == "dir":
                os.mkdir(path)
            elif content == "fifo":
                os.mkfifo(path)
            elif content == "dangling":
                os.symlink(os.path.join(root, "nowhere"), path)
            else:
                write(path, content)
        env = dict(base, **env_changes)
        value, conf, unreadable = launcher_finds(prefix, env, os.path.join(root, f"out{n}"))
        probe = probe_finds(prefix, env)
        agree = probe["folder"] == value and probe["unreadable"] == unreadable and \
            (conf is None or probe["conf"] == conf)
        if not agree:
            faults.append(f"{what}: the start script finds {value!r} in {conf!r}, unreadable {unreadable}; "
                          f"the reader {probe}")
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
