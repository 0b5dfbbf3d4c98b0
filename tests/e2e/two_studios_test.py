"""Two studios in one folder save a picture of one name at the same moment, round
after round, as two pupils at one class folder may: the name typed in both save
dialogs and Return pressed in both. Neither may report "Cannot create file", and
after every round the name holds one whole picture and no hidden file is left.

TWO_STUDIO_ROUNDS sets the number of rounds (20 unless set). Only ASCII is typed."""
import os
import struct
import sys

from gridstudio_exercise_test import GRAY, Studio
from xsession import XSession, run_checks, temp_copy, wait_until

SAVE = (42, 15)
AWAY = (780, 590)  # the main window's bare corner


def whole_bitmap(path):
    """True when the file is a bitmap as long as its header says."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return False
    return data[:2] == b"BM" and len(data) >= 6 and struct.unpack("<I", data[2:6])[0] == len(data)


def dialog_shown(x):
    """The program's window other than the main one that is large enough to be the
    file dialog (a tooltip is not), with its client geometry; None while there is none."""
    for window in x.others():
        try:
            geometry = x.geometry(window)
        except Exception:  # gone in the meantime
            continue
        if geometry[3] > 200 * x.zoom:
            return window, geometry
    return None


def open_save_dialog(x):
    """Clicks «Сохранение» and returns the save dialog. The window that opens must be
    the dialog: a message box left from the round before would be an error box.
    The last save may still be running, its dialog hidden but still modal, and then
    the click is lost: it is given again until the dialog opens (a click on the main
    window while the dialog is up does nothing)."""
    found = []
    for _ in range(12):
        x.click(*SAVE, pause=0)
        x.xdotool("mousemove", "--window", x.window, *AWAY)  # no tooltip over the button
        try:
            wait_until(lambda: found.append(dialog_shown(x)) or found[-1], "the save dialog", seconds=5)
            break
        except AssertionError:
            boxes = [w for w in x.others() if x.xdotool("getwindowname", w).stdout == x.xdotool(
                "getwindowname", x.window).stdout]
            assert not boxes, "a message box under the program's title: a save failed"
    else:
        raise AssertionError("no dialog opened on «Сохранение»")
    dialog, (left, top, width, height) = found[-1]
    title = x.xdotool("getwindowname", dialog).stdout.strip()
    assert title != x.xdotool("getwindowname", x.window).stdout.strip(), "a message box: a save failed"
    x.expect(lambda p: p.rgb(left + width // 2, top + height // 2) == 0xFFFFFF, "the file list")
    return dialog, width, height


def type_name(x, dialog, width, height, typed):
    """Types the name into the dialog's name field, without Return."""
    x.click(width // 2, height - 54 * x.zoom, window=dialog)
    x.wait_focus(dialog)
    x.key("ctrl+a", "BackSpace")
    x.type(typed)


def both_save_one_name_round_after_round(program, run_folder):
    rounds = int(os.environ.get("TWO_STUDIO_ROUNDS", "20"))
    folder = temp_copy(run_folder)
    picture = os.path.join(folder, "picture.bmp")
    with XSession(program, folder) as a, XSession(program, folder) as b:
        for x in (a, b):
            s = Studio(x)
            x.expect(lambda p: s.at(p, 12, 100) == GRAY, "the plane")
        for n in range(rounds):
            dialogs = [(x, *open_save_dialog(x)) for x in (a, b)]
            for x, dialog, width, height in dialogs:
                type_name(x, dialog, width, height, picture)
            for x, dialog, _, _ in dialogs:
                x.wait_focus(dialog)
            for x, _, _, _ in dialogs:
                x.key("Return", pause=0)
            for x, dialog, _, _ in dialogs:
                wait_until(lambda: dialog not in x.windows(), f"round {n}: the dialog to close")
            wait_until(lambda: whole_bitmap(picture), f"round {n}: a whole picture")
        # The last saves are done once each studio opens its dialog again.
        for x in (a, b):
            open_save_dialog(x)
            x.key("Escape")
        assert whole_bitmap(picture)
        left = sorted(name for name in os.listdir(folder) if name.startswith("."))
        assert not left, left


if __name__ == "__main__":
    run_checks([both_save_one_name_round_after_round], *sys.argv[1:3])
