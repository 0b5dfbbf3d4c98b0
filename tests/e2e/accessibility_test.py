"""What a screen reader finds on the accessibility bus: every window of both
programs against a table of the roles and names a pupil hears, with no button,
picture, radio item or tab left without a Russian name; windows are frames or
dialogs, and those shown modally say so. What changes on the screen (the game's
instruction, target and verdict, the studio's status line) reaches the screen
reader as a notification that shows, which it reads aloud.
Prints the count of unnamed controls and of wrong roles it finds."""
import os
import re
import sys

from a11ybus import AccessibilityBus, EventLog, application, nodes
from xsession import XSession, run_checks, temp_copy, wait_until

GAME_CLIENT_HEIGHT = 577
NAMED_ROLES = {"push button", "toggle button", "radio button", "check box", "image", "canvas", "page tab",
               "menu item", "tool bar"}
RUSSIAN = re.compile("[А-Яа-яЁё]")

GAME = [("frame", "Ворбинка"), ("menu item", "Выбор уровня"), ("menu item", "Помощь"), ("menu item", "О программе"),
        ("list", "Точки уровня"), ("canvas", "Координатная плоскость"), ("push button", "Начать игру")] + \
    [("menu item", f"Уровень {n}") for n in range(1, 11)]
GAME_HELP = [("frame", "Помощь")]
GAME_ABOUT = [("frame", "О программе"), ("image", "Весёлая звезда")]
MESSAGE_BOX = [("dialog", "Ворбинка"), ("image", "Ошибка"), ("push button", "ОК")]
COLOURS = ["чёрный", "тёмно-красный", "зелёный", "оливковый", "тёмно-синий", "фиолетовый", "сине-зелёный",
           "светло-серый", "серый", "красный", "ярко-зелёный", "жёлтый", "синий", "пурпурный", "голубой", "белый"]
STUDIO = [("frame", 'Электронный практикум по теме "Ольвента"'), ("tool bar", "Панель инструментов"),
          ("push button", "Сохранить рисунок"), ("push button", "Отменить последнее действие"),
          ("push button", "Вернуть отменённое действие"), ("push button", "О программе"),
          ("page tab", "Режим 1"), ("page tab", "Режим 2"), ("page tab", "Справка"),
          ("canvas", "Рабочая область: координатная плоскость"), ("image", "Математика"), ("image", "Компьютер"),
          ("image", "Мальчик смеётся"), ("image", "Девочка огорчена"),
          ("radio button", "Линий нет"), ("radio button", "Линии есть"), ("radio button", "Грубо"),
          ("radio button", "Точно"), ("radio button", "Заливки нет"), ("radio button", "Заливка есть"),
          ("check box", "Шкала"), ("check box", "Заливка сетки "), ("check box", "Звук"),
          ("push button", "Очистка"), ("push button", "Выход"), ("push button", "Открыть файл"),
          ("push button", "Координата"), ("push button", "Прервать"), ("list", "Цвет линий")] + \
    [("list item", c) for c in COLOURS]
STUDIO_ABOUT = [("dialog", "О программе"), ("image", "Мальчик смеётся"), ("image", "Девочка огорчена"),
                ("push button", "ОК")]
FILE_DIALOG = [("dialog", "Открыть")]


def window_node(app, name):
    """The newest window of that name: a message box is named as the main window."""
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    return next((w for w in reversed(windows) if w is not None and w.name == name), None)


def faults_of(pyatspi, app, title, table, modal):
    """(unnamed, wrong roles) of one window: the controls without a Russian name,
    and the rows of the table not found with their role."""
    window = []
    wait_until(lambda: window.append(window_node(app, title)) or window[-1] is not None, f"window {title}")
    found = list(nodes(window[-1], pyatspi))
    unnamed = [f"{role} {name!r} in {title}" for role, name, _, _, _ in found
               if role in NAMED_ROLES and not RUSSIAN.search(name or "")]
    have = {(role, name) for role, name, _, _, _ in found}
    wrong = [f"{role} {name!r} in {title}: found as {[r for r, n, _, _, _ in found if n == name]}"
             for role, name in table if (role, name) not in have]
    top_role, _, _, states, _ = found[0]
    if top_role not in ("frame", "dialog"):
        wrong.append(f"window {title} is a {top_role}")
    if modal != ("modal" in states):
        wrong.append(f"window {title} {'does not say' if modal else 'says'} it is modal")
    return unnamed, wrong


def check_windows(pyatspi, bus, program, folder, visits):
    """Each visit opens a window in a session of its own and names its table."""
    unnamed, wrong = [], []
    for open_window, title, table, modal in visits:
        with XSession(program, folder, env=bus.env) as x:
            x.start()
            app = application(pyatspi, x.app.pid)
            open_window(x)
            u, w = faults_of(pyatspi, app, title, table, modal)
            unnamed += u
            wrong += w
    print(f"figures: {len(unnamed)} controls without a Russian name, {len(wrong)} wrong or missing roles")
    assert not unnamed and not wrong, "\n".join(unnamed + wrong)


def game_menu(x):
    return x.geometry()[3] - GAME_CLIENT_HEIGHT


def names_every_window_of_the_game(bus, pyatspi, game, game_folder, studio, studio_folder):
    folder = temp_copy(game_folder)
    os.remove(os.path.join(folder, "2.txt"))

    def level_two(x):  # its file is missing: a message box says so
        x.click(40, game_menu(x) // 2)
        x.wait_window(exclude=(x.window,))
        x.key("Down", "Down", "Return")

    check_windows(pyatspi, bus, game, folder, [
        (lambda x: None, "Ворбинка", GAME, False),
        (lambda x: x.click(160, game_menu(x) // 2), "Помощь", GAME_HELP, True),
        (lambda x: x.click(254, game_menu(x) // 2), "О программе", GAME_ABOUT, True),
        (level_two, "Ворбинка", MESSAGE_BOX, True),
    ])


def names_every_window_of_the_studio(bus, pyatspi, game, game_folder, studio, studio_folder):
    folder = temp_copy(studio_folder)

    def file_dialog(x):
        x.click(676, 46)  # "Режим 2"
        x.click(676, 182)  # "Открыть файл"

    check_windows(pyatspi, bus, studio, folder, [
        (lambda x: None, STUDIO[0][1], STUDIO, False),
        (lambda x: x.click(111, 15), "О программе", STUDIO_ABOUT, False),
        (file_dialog, "Открыть", FILE_DIALOG, True),
    ])


def colour_cells_tell_the_choice(bus, pyatspi, game, game_folder, studio, studio_folder):
    """The chosen cells say so, checked for the foreground and selected for the
    background: navy is both at the start; a left click on red makes red the
    foreground, a right click on yellow the background. Each cell is asked afresh,
    as a screen reader does when the cell comes into view."""
    log = EventLog(pyatspi, ["object:state-changed:checked"])
    with XSession(studio, temp_copy(studio_folder), env=bus.env) as x:
        x.start()
        app = application(pyatspi, x.app.pid)

        def cells():
            window = window_node(app, STUDIO[0][1])
            grid = next(a for role, name, _, _, a in nodes(window, pyatspi) if role == "list" and name == "Цвет линий")
            states = {}
            for i in range(grid.childCount):
                cell = grid.getChildAtIndex(i)
                cell.clearCache()
                states[cell.name] = {pyatspi.stateToString(s) for s in cell.getState().getStates()}
            return states

        def chosen(foreground, background):
            c = cells()
            return [n for n in COLOURS if "checked" in c[n]] == [foreground] and \
                [n for n in COLOURS if "selected" in c[n]] == [background]

        log.wait(lambda e: chosen("тёмно-синий", "тёмно-синий"), "navy chosen twice")
        x.click(663, 458)  # red
        x.click(715, 458, button=3)  # yellow
        log.wait(lambda e: chosen("красный", "жёлтый"), "red in front of yellow")


def says_what_the_game_shows(bus, pyatspi, game, game_folder, studio, studio_folder):
    """F10 and the keyboard choose level 1, Tab and Return start it; a miss and a hit
    with the mouse. Each text the game shows is heard."""
    log = EventLog(pyatspi, ["object:state-changed:showing", "object:state-changed:focused"])
    folder = temp_copy(game_folder)
    with open(os.path.join(folder, "1.txt"), encoding="utf-8-sig") as f:
        first = f.readline().strip()
    with XSession(game, folder, env=bus.env) as x:
        x.start()
        application(pyatspi, x.app.pid)
        menu = game_menu(x)
        x.click(300, menu + 20)  # the title line: the window takes the keyboard
        x.wait_focus(x.window)
        x.key("F10")
        x.wait_window(exclude=(x.window,))
        x.key("Down", "Return")
        log.wait(lambda e: log.said("Нажмите кнопку Начать игру"), "the instruction after the level")

        def start_focused(events):
            focused = [name for kind, _, name, data in events if kind.endswith("focused") and data]
            return focused and focused[-1] == "Начать игру"

        for _ in range(4):
            x.key("Tab")
            try:
                log.wait(start_focused, "«Начать игру» focused", seconds=5)
                break
            except AssertionError:
                continue
        x.key("Return")
        log.wait(lambda e: log.said("Отметьте на координатной плоскости") and log.said(first),
                 f"the instruction and the first target {first}")
        x.click(152 + 12, menu + 104 + 414)  # the margin under "0": a miss
        log.wait(lambda e: log.said("Не верно! Попробуй еще"), "the verdict on a miss")
        px, py = (int(v) for v in first[1:-1].split(","))
        x.click(152 + 25 + 25 * px, menu + 104 + 400 - 25 * py)
        log.wait(lambda e: log.said("Верно!"), "the verdict on a hit")


def says_what_the_studio_shows(bus, pyatspi, game, game_folder, studio, studio_folder):
    """An exercise with one good and one bad line: the status line's «Файл открыт»,
    the target, the faces, «Неверные данные» and «Файл закрыт» are heard."""
    log = EventLog(pyatspi, ["object:state-changed:showing"])
    folder = temp_copy(studio_folder)
    exercise = os.path.join(folder, "exercises", "heard.txt")
    with open(exercise, "w") as f:
        f.write("0;9\nnine\n")
    with XSession(studio, folder, env=bus.env) as x:
        x.start()
        application(pyatspi, x.app.pid)
        x.click(676, 46)  # "Режим 2"
        x.click(676, 182)  # "Открыть файл"
        x.type_into_file_dialog(exercise)
        log.wait(lambda e: log.said("Файл открыт"), "«Файл открыт»")
        x.click(676, 254)  # "Координата"
        log.wait(lambda e: log.said("(0;9)"), "the target (0;9)")
        x.click(36 + 252, 52 + 240)  # the origin: a wrong answer
        log.wait(lambda e: log.said("Девочка огорчена"), "the girl's face")
        x.click(36 + 252, 52 + 240 - 12 * 9)  # (0;9)
        log.wait(lambda e: log.said("Мальчик смеётся"), "the boy's face")
        x.click(676, 254)
        log.wait(lambda e: log.said("Неверные данные"), "«Неверные данные»")
        x.click(676, 286)  # "Прервать"
        log.wait(lambda e: log.said("Файл закрыт"), "«Файл закрыт»")


if __name__ == "__main__":
    with AccessibilityBus() as session_bus:
        import pyatspi

        run_checks([names_every_window_of_the_game, names_every_window_of_the_studio, colour_cells_tell_the_choice,
                    says_what_the_game_shows, says_what_the_studio_shows], session_bus, pyatspi, *sys.argv[1:5])
