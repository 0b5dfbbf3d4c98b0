"""An exercise worked through in the studio's real window under Xvfb: the pupil opens
a shipped exercise file through the real open dialog, asks for coordinates, clicks a
wrong node and the right ones, and saves the picture twice through the real save
dialog; ImageMagick reads the saved bitmaps back."""
import os
import subprocess
import sys
import time

from xsession import XSession, temp_copy

NAVY, GRAY = 0x800000, 0x808080
WORK = (36, 52)  # the work area's top-left corner in the window
FACE = (644, 64, 63, 84)  # where the boy's and the girl's faces show on page "Режим 2"
TITLE = (188, 8, 201, 25)  # the exercise's title above the work area


def node(x, y):
    """The work-area pixel of plane point (x, y)."""
    return 252 + 12 * x, 240 - 12 * y


def identify(path):
    return subprocess.run(["identify", "-format", "%m %wx%h", path], capture_output=True, text=True,
                          check=True).stdout.strip()


def bmp_pixel(path, px, py):
    """A pixel of a saved bitmap as 0xBBGGRR, read by ImageMagick."""
    out = subprocess.run(["convert", path, "-crop", f"1x1+{px}+{py}", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return out[0] | out[1] << 8 | out[2] << 16


def wait_until(condition, what, seconds=10):
    deadline = time.time() + seconds
    while not condition():
        if time.time() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def main(program, run_folder):
    folder = temp_copy(run_folder)
    exercise = os.path.join(folder, "exercises", "Пример.txt")  # -3;4#  5;7  3;-4  -6;-3  -3;4
    with XSession(program, folder) as x:
        main_window = x.start(seconds=5)
        wx, wy, _, _ = x.geometry()

        def at(picture, px, py):
            return picture.bgr(wx + WORK[0] + px, wy + WORK[1] + py)

        def press(point):
            x.click(WORK[0] + point[0], WORK[1] + point[1])

        def region(picture, box):
            left, top, width, height = box
            return [picture.bgr(wx + left + i, wy + top + j) for j in range(height) for i in range(width)]

        def near(picture, point, colour):
            return any(at(picture, point[0] + d, point[1] + e) == colour for d in (-1, 0, 1) for e in (-1, 0, 1))

        def through_dialog(typed):
            """Types a file name into the file-name field of the real Qt file dialog
            that has just opened (the field runs along the dialog's bottom, above the
            filter box). The name is typed again if the dialog stays: a busy machine
            may lose or garble a key, and the dialog then reports a file it cannot
            find in a message box of its own, which is closed first."""
            dialog = x.wait_window(exclude=(main_window,))
            left, top, width, height = x.geometry(dialog)
            x.expect(lambda p: p.rgb(left + width // 2, top + height // 2) == 0xFFFFFF, "the file list")
            for _ in range(4):
                for _ in range(3):
                    if not [w for w in x.windows() if w not in (main_window, dialog)]:
                        break
                    x.key("Return", pause=0.5)
                x.click(width // 2, height - 54, window=dialog)
                x.key("ctrl+a", "BackSpace")
                x.type(typed)
                x.key("Return")
                try:
                    wait_until(lambda: dialog not in x.windows(), "the dialog to close", seconds=5)
                    return
                except AssertionError:
                    pass
            raise AssertionError(f"the dialog did not take {typed}")

        page_one = region(x.expect(lambda p: at(p, 12, 100) == GRAY, "the plane"), FACE)
        x.click(676, 46)  # tab "Режим 2"
        before = x.expect(lambda p: region(p, FACE) != page_one, "page 2")
        x.click(676, 182)  # "Открыть файл"
        through_dialog(exercise)
        x.expect(lambda p: region(p, TITLE) != region(before, TITLE), "the title above the work area")

        x.click(676, 254)  # "Координата": (-3;4), placed alone
        press(node(-3, 4))
        p = x.expect(lambda p: at(p, *node(-3, 4)) == NAVY and region(p, FACE) != region(before, FACE),
                     "the first point and the boy's face")
        boy = region(p, FACE)
        x.click(676, 254)  # (5;7), joined
        wrong = node(1, 1)
        press(wrong)
        p = x.expect(lambda p: region(p, FACE) != boy, "the girl's face after the wrong click")
        girl = region(p, FACE)
        assert at(p, *wrong) == GRAY, hex(at(p, *wrong))
        assert at(p, *node(5, 7)) != NAVY
        press((node(5, 7)[0] + 3, node(5, 7)[1] - 3))  # 3 pixels off is near enough
        p = x.expect(lambda p: region(p, FACE) != girl and at(p, *node(5, 7)) == NAVY, "the boy and the point")
        assert region(p, FACE) == boy
        assert at(p, *node(-3, 4)) == NAVY and at(p, *wrong) == GRAY
        assert near(p, (264, 174), NAVY), "no line halfway between the points"

        # The first save takes a name without extension as typed, the next adds ".bmp".
        first = os.path.join(folder, "picture")
        x.click(42, 15)  # "Сохранение"
        through_dialog(first)
        wait_until(lambda: os.path.exists(first), first)
        second = os.path.join(folder, "again")
        x.click(42, 15)
        through_dialog(second)
        wait_until(lambda: os.path.exists(second + ".bmp"), second + ".bmp")
        assert not os.path.exists(second)
        for saved in (first, second + ".bmp"):
            kind, size = identify(saved).split()
            assert kind.startswith("BMP") and size == "505x481", (kind, size)
            assert bmp_pixel(saved, *node(5, 7)) == NAVY, hex(bmp_pixel(saved, *node(5, 7)))
            assert bmp_pixel(saved, *node(-3, 4)) == NAVY
            assert bmp_pixel(saved, *wrong) == GRAY

        x.click(714, 523)  # "Выход"
        status = x.wait_exit()
        assert status == 0, status
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
