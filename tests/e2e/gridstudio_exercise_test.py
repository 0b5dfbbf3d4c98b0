"""An exercise worked through in the studio's real window under Xvfb: the pupil opens
a shipped exercise file through the real open dialog, asks for coordinates, clicks a
wrong node and the right ones, and saves the picture twice through the real save
dialog; ImageMagick reads the saved bitmaps back. A second check opens an exercise
with a Cyrillic name, chosen in the dialog's list, and a third one saved with Linux
line ends (LF), as every Linux editor writes it.

Only ASCII is ever typed: xdotool types other characters by remapping a spare key for
each, and a busy X server may deliver them garbled."""
import os
import shutil
import subprocess
import sys

from xsession import XSession, run_checks, scratch_folder, temp_copy, wait_until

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


class Studio:
    """The studio's main window in a session, with the steps both checks take."""

    def __init__(self, x):
        self.x = x
        x.start()
        self.wx, self.wy, _, _ = x.geometry()

    def at(self, picture, px, py):
        return picture.bgr(self.wx + WORK[0] + px, self.wy + WORK[1] + py)

    def press(self, point):
        self.x.click(WORK[0] + point[0], WORK[1] + point[1])

    def region(self, picture, box):
        left, top, width, height = box
        return [picture.bgr(self.wx + left + i, self.wy + top + j) for j in range(height) for i in range(width)]

    def near(self, picture, point, colour):
        return any(self.at(picture, point[0] + d, point[1] + e) == colour for d in (-1, 0, 1) for e in (-1, 0, 1))

    def open_page_two(self):
        """Shows page "Режим 2"; returns its picture before any exercise is open."""
        page_one = self.region(self.x.expect(lambda p: self.at(p, 12, 100) == GRAY, "the plane"), FACE)
        self.x.click(676, 46)  # tab "Режим 2"
        return self.x.expect(lambda p: self.region(p, FACE) != page_one, "page 2")

    def open_typed(self, path):
        """Opens an exercise on page "Режим 2" by typing its path into the open
        dialog; returns the page's picture from before."""
        before = self.open_page_two()
        self.x.click(676, 182)  # "Открыть файл"
        self.x.type_into_file_dialog(path)
        self.x.expect(lambda p: self.region(p, TITLE) != self.region(before, TITLE), "the title above the work area")
        return before

    def choose_first_file(self):
        """Opens the first file that the file dialog lists, chosen with the mouse
        in the list and the Return key, without typing its name."""
        dialog, (left, top, _, height) = self.x.file_dialog()
        row = (150, 70)  # the first row of the file list

        def dark_in(p, box):
            bx, by, bw, bh = box
            return any(p.rgb(left + bx + i, top + by + j) < 0x808080 for i in range(bw) for j in range(bh))

        self.x.expect(lambda p: dark_in(p, (row[0] - 50, row[1] - 6, 100, 12)), "the file in the list")
        self.x.click(*row, window=dialog)
        self.x.expect(lambda p: dark_in(p, (100, height - 60, 100, 12)), "the chosen name in the file-name field")
        self.x.wait_focus(dialog)
        self.x.key("Return")
        wait_until(lambda: dialog not in self.x.windows(), "the dialog to close")


def works_through_an_exercise(program, run_folder):
    folder = temp_copy(run_folder)
    exercise = os.path.join(folder, "exercises", "example.txt")  # -3;4#  5;7  3;-4  -6;-3  -3;4
    shutil.copy(os.path.join(folder, "exercises", "Пример.txt"), exercise)
    with XSession(program, folder) as x:
        s = Studio(x)
        before = s.open_typed(exercise)

        x.click(676, 254)  # "Координата": (-3;4), placed alone
        s.press(node(-3, 4))
        p = x.expect(lambda p: s.at(p, *node(-3, 4)) == NAVY and s.region(p, FACE) != s.region(before, FACE),
                     "the first point and the boy's face")
        boy = s.region(p, FACE)
        x.click(676, 254)  # (5;7), joined
        wrong = node(1, 1)
        s.press(wrong)
        p = x.expect(lambda p: s.region(p, FACE) != boy, "the girl's face after the wrong click")
        girl = s.region(p, FACE)
        assert s.at(p, *wrong) == GRAY, hex(s.at(p, *wrong))
        assert s.at(p, *node(5, 7)) != NAVY
        s.press((node(5, 7)[0] + 3, node(5, 7)[1] - 3))  # 3 pixels off is near enough
        p = x.expect(lambda p: s.region(p, FACE) != girl and s.at(p, *node(5, 7)) == NAVY, "the boy and the point")
        assert s.region(p, FACE) == boy
        assert s.at(p, *node(-3, 4)) == NAVY and s.at(p, *wrong) == GRAY
        assert s.near(p, (264, 174), NAVY), "no line halfway between the points"

        # The first save takes a name without extension as typed, the next adds ".bmp".
        first = os.path.join(folder, "picture")
        x.click(42, 15)  # "Сохранение"
        x.type_into_file_dialog(first)
        wait_until(lambda: os.path.exists(first), first)
        second = os.path.join(folder, "again")
        x.click(42, 15)
        x.type_into_file_dialog(second)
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


def opens_an_exercise_with_a_cyrillic_name(program, run_folder):
    # The program's folder holds the sounds and one exercise, so the open dialog,
    # which starts there, lists that exercise alone.
    folder = scratch_folder()
    for sound in ("yes.wav", "no.wav"):
        shutil.copy(os.path.join(run_folder, sound), folder)
    shutil.copy(os.path.join(run_folder, "exercises", "Пример.txt"), folder)
    with XSession(program, folder) as x:
        s = Studio(x)
        before = s.open_page_two()
        x.click(676, 182)  # "Открыть файл"
        s.choose_first_file()
        x.expect(lambda p: s.region(p, TITLE) != s.region(before, TITLE), "the title above the work area")
        x.click(676, 254)  # "Координата": (-3;4)
        s.press(node(-3, 4))
        x.expect(lambda p: s.at(p, *node(-3, 4)) == NAVY and s.region(p, FACE) != s.region(before, FACE),
                 "the first point of the exercise and the boy's face")


def places_the_points_of_an_lf_exercise(program, run_folder):
    folder = temp_copy(run_folder)
    exercise = os.path.join(folder, "lf.txt")
    with open(exercise, "wb") as f:
        f.write(b"-3;4#\n5;7\n")
    with XSession(program, folder) as x:
        s = Studio(x)
        s.open_typed(exercise)
        for point in ((-3, 4), (5, 7)):
            x.click(676, 254)  # "Координата"
            s.press(node(*point))
            x.expect(lambda p: s.at(p, *node(*point)) == NAVY, f"the point {point}")
        p = x.expect(lambda p: s.near(p, (264, 174), NAVY), "the line between the points")
        assert s.at(p, *node(-3, 4)) == NAVY


if __name__ == "__main__":
    run_checks([works_through_an_exercise, opens_an_exercise_with_a_cyrillic_name,
                places_the_points_of_an_lf_exercise], *sys.argv[1:3])
