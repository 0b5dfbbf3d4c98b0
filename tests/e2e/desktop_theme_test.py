"""Both programs under two dark desktop themes (qt6ct's "darker" colours, and Qt's
GTK 3 theme with Adwaita's dark variant) draw every window they open exactly as they
do on a desktop without a theme: the game's main window with a level in play, its
open menu, Help, About and a message box; the studio's two pages, its About window
and its file dialog. A window that differs is reported with the number of its
pixels that changed."""
import os
import subprocess
import sys
import time

from xsession import PATIENCE, XSession, run_checks, scratch_folder, temp_copy

GAME_CLIENT_HEIGHT = 577


def fresh_config():
    """A configuration folder of a session's own: the file dialog keeps its history
    there, which would otherwise differ from one session to the next."""
    return scratch_folder("e2e-theme-")


def themes():
    """The dark themes, each as the environment that brings it in."""
    config = fresh_config()
    os.makedirs(os.path.join(config, "qt6ct"))
    with open(os.path.join(config, "qt6ct", "qt6ct.conf"), "w") as f:
        f.write("[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\n"
                "style=Fusion\n[Fonts]\ngeneral=\"DejaVu Serif,12,-1,5,50,0,0,0,0,0\"\n")
    return {
        "qt6ct darker": {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": config},
        "gtk3 Adwaita:dark": {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark",
                              "XDG_CONFIG_HOME": fresh_config()},
    }


def capture(x, window):
    """The pixels of one window, as it stands on the screen."""
    return subprocess.run(["import", "-window", str(window), "-depth", "8", "rgb:-"], env=x.env,
                          capture_output=True).stdout


def settled(x, window):
    """A window's picture once two captures in a row agree: the window has been drawn."""
    seen = [None]

    def same():
        shot = capture(x, window)
        if shot and shot == seen[0]:
            return True
        seen[0] = shot
        time.sleep(0.1)
        return False

    x._wait(same, PATIENCE, f"window {window} to be drawn")
    return seen[0]


def restart(x):
    """The program anew: a modal tool window has no close box without a window manager."""
    x.app.kill()
    x.app.wait()
    return x.start()


def game_windows(x, folder, plain):
    """(name, window) of each window of the game, each once it has been opened."""
    if os.path.exists(os.path.join(folder, "2.txt")):
        os.remove(os.path.join(folder, "2.txt"))
    x.start()
    menu = x.geometry()[3] - GAME_CLIENT_HEIGHT
    x.click(40, menu // 2)  # "Выбор уровня"
    yield "the level menu", x.wait_window(exclude=(x.window,))
    x.key("Down", "Return")
    x.click(336, menu + 556)  # "Начать игру"
    yield "the main window in play", x.window
    for command_x, name in ((160, "Help"), (254, "About")):
        x.click(command_x, menu // 2)
        yield name, x.wait_window(exclude=(x.window,))
        restart(x)
    x.click(40, menu // 2)
    x.wait_window(exclude=(x.window,))
    x.key("Down", "Down", "Return")  # "Уровень 2", whose file is missing
    yield "the message box", x.wait_window(exclude=(x.window,))


def studio_windows(x, folder, plain):
    x.start()
    yield "page «Режим 1»", x.window
    x.click(676, 46)
    yield "page «Режим 2»", x.window
    x.click(676, 182)  # "Открыть файл"
    # On the plain desktop the file list is white once drawn; under a dark theme
    # the comparison itself waits.
    dialog = x.file_dialog()[0] if plain else x.wait_window(exclude=(x.window,))
    # The run folder holds the licence notice, written anew at each start with the
    # time of day beside it in the list: the dialog shows the exercises instead.
    x.wait_focus(dialog)
    x.type(os.path.join(folder, "exercises") + "/")
    x.key("Return")
    yield "the file dialog", dialog
    restart(x)
    x.click(111, 15)  # "О программе"
    yield "About", x.wait_window(exclude=(x.window,))


def pictures(program, folder, steps, env, against=None):
    """Each window's picture once drawn; with pictures to match, once it matches
    its own, or as it stands after a while."""
    shots = {}
    with XSession(program, folder, env=env) as x:
        for name, window in steps(x, folder, against is None):
            if against is None:
                shots[name] = settled(x, window)
                continue
            deadline = time.time() + 15
            shots[name] = capture(x, window)
            while shots[name] != against[name] and time.time() < deadline:
                time.sleep(0.1)
                shots[name] = capture(x, window)
    return shots


def compare_under_dark_themes(program, run_folder, steps):
    """The windows under each theme against those on a desktop without one. Each
    session runs in the same copy of the run folder, so that the file dialog lists
    the same files under the same path."""
    folder = temp_copy(run_folder)
    plain = pictures(program, folder, steps, {"QT_QPA_PLATFORMTHEME": "", "XDG_CONFIG_HOME": fresh_config()})
    faults = []
    for theme, env in themes().items():
        dark = pictures(program, folder, steps, env, against=plain)
        for name, shot in plain.items():
            other = dark.get(name, b"")
            if other != shot:
                changed = sum(1 for i in range(0, min(len(shot), len(other)), 3) if shot[i:i + 3] != other[i:i + 3])
                faults.append(f"{theme}: {name}: {changed} of {len(shot) // 3} pixels changed"
                              + ("" if len(shot) == len(other) else " (and its size)"))
    assert not faults, "\n".join(faults)


def game_under_dark_themes(game, game_folder, studio, studio_folder):
    compare_under_dark_themes(game, game_folder, game_windows)


def studio_under_dark_themes(game, game_folder, studio, studio_folder):
    compare_under_dark_themes(studio, studio_folder, studio_windows)


if __name__ == "__main__":
    run_checks([game_under_dark_themes, studio_under_dark_themes], *sys.argv[1:5])
