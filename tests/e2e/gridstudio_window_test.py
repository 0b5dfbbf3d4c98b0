"""The studio in a real window under Xvfb, driven with real mouse events: it opens
a window of 800 x 600 outside its frame, centred, draws on the plane in every placing
mode, fills a cell, undoes and redoes, and ends with "Выход". Its About window opens
at its own place, and uncovering the work area asks the program for its picture."""
import subprocess
import sys

from xsession import XSession, run_checks, temp_copy

NAVY, RED, GRAY, BLACK = 0x800000, 0x0000FF, 0x808080, 0x000000
WORK = (36, 52)  # the work area's top-left corner in the window


def draws_fills_undoes_and_redoes(program, run_folder):
    with XSession(program, temp_copy(run_folder)) as x:
        x.start()
        # Centred on the 1280 x 1024 screen by its outer size, frame included.
        x.wait_outer_geometry(place=(240, 212), size=(800, 600))
        wx, wy, _, _ = x.geometry()
        print(f"window mapped after {x.startup_seconds:.2f} s")

        def at(picture, px, py):
            """A work-area pixel of the screenshot, in the programs' colour order."""
            return picture.bgr(wx + WORK[0] + px, wy + WORK[1] + py)

        def press(px, py):
            x.click(WORK[0] + px, WORK[1] + py)

        def near(picture, px, py, colour):
            return any(at(picture, px + dx, py + dy) == colour for dx in (-1, 0, 1) for dy in (-1, 0, 1))

        # The colour grid (navy chosen) and the plane stand where they belong.
        x.expect(lambda p: p.bgr(wx + 626, wy + 435) == NAVY and p.bgr(wx + 626, wy + 418) == BLACK
                 and p.bgr(wx + 716, wy + 480) == 0xFFFFFF, "the colour grid")
        x.expect(lambda p: at(p, 12, 100) == GRAY and at(p, 252, 100) == BLACK, "the grid and the axes")

        # "Точно", no lines: a dot exactly where clicked.
        x.click(646, 259)  # "Ставить точки": "Точно"
        press(100, 100)
        # "Грубо" with lines: the click snaps to the node and joins the last point.
        x.click(646, 243)  # "Грубо"
        x.click(646, 195)  # "Линии": "Линии есть"
        press(302, 193)
        x.expect(lambda p: at(p, 100, 100) == NAVY and at(p, 99, 99) == NAVY, "the exact dot")
        x.expect(lambda p: at(p, 300, 192) == NAVY and near(p, 200, 146, NAVY), "the snapped dot and its line")
        # Between two grid lines a coarse click places nothing. The program handles
        # events in order, so once the fill that follows shows, that click is done.
        press(306, 306)

        # Fill a cell in red.
        x.click(663, 458)  # colour grid: red
        x.click(646, 323)  # "Заливка есть"
        press(30, 30)
        p = x.expect(lambda p: at(p, 26, 26) == RED and at(p, 35, 35) == RED and at(p, 24, 30) == GRAY,
                     "the filled cell")
        assert at(p, 306, 306) != NAVY, "a coarse click between grid lines placed a point"

        # Undo takes the joined point back and loses the fill; redo restores the point.
        x.click(65, 15)
        x.expect(lambda p: not near(p, 200, 146, NAVY) and at(p, 26, 26) != RED and at(p, 100, 100) == NAVY,
                 "the plane after undo")
        x.click(88, 15)
        x.expect(lambda p: near(p, 200, 146, NAVY) and at(p, 300, 192) == NAVY, "the point brought back by redo")

        x.click(714, 523)  # "Выход"
        status = x.wait_exit()
        assert status == 0, status


def names_itself_and_places_the_about_window(program, run_folder):
    with XSession(program, temp_copy(run_folder)) as x:
        x.start()
        assert x.task_bar_name() == "Ольвента", x.task_bar_name()
        assert x.window_class() == ("gridstudio", "gridstudio"), x.window_class()
        x.click(111, 15)  # "О программе"
        about = x.wait_window(exclude=(x.window,))
        x.wait_outer_geometry(about, place=(136, 180))
        assert x.geometry(about)[2:] == (298, 213), x.geometry(about)


def uncovering_the_work_area_repaints_it(program, run_folder):
    """After the only point is undone with "Линии есть", the next line starts at the
    removed point once the repaint has run, as a cover and uncover make it run."""
    with XSession(program, temp_copy(run_folder)) as x:
        x.start()
        wx, wy, _, _ = x.geometry()

        def at(picture, px, py):
            return picture.bgr(wx + WORK[0] + px, wy + WORK[1] + py)

        x.click(646, 195)  # "Линии есть"
        x.click(WORK[0] + 302, WORK[1] + 193)  # snaps to the node at (300, 192)
        x.expect(lambda p: at(p, 300, 192) == NAVY, "the first point")
        x.click(65, 15)  # undo
        x.expect(lambda p: at(p, 300, 192) != NAVY, "the plane without the point")
        cover = subprocess.Popen(["xmessage", "-geometry", f"505x481+{wx + WORK[0]}+{wy + WORK[1]}", "cover"],
                                 env=x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            x.wait_window("^xmessage$")
            x.expect(lambda p: at(p, 12, 100) != GRAY, "the work area covered")
        finally:
            cover.kill()
            cover.wait()
        x.expect(lambda p: at(p, 12, 100) == GRAY, "the work area uncovered")
        x.click(WORK[0] + 300, WORK[1] + 96)  # the node at (300, 96)
        x.expect(lambda p: at(p, 300, 96) == NAVY, "the second point")
        shot = x.screenshot()
        assert at(shot, 300, 144) == NAVY, "no line from the removed point"
        assert at(shot, 276, 168) != NAVY, "the line starts at the origin"


if __name__ == "__main__":
    run_checks([draws_fills_undoes_and_redoes, names_itself_and_places_the_about_window,
                uncovering_the_work_area_repaints_it], *sys.argv[1:3])
