"""The desk's help with the keyboard alone, read as a screen reader reads it over
the real accessibility bus: F1 opens the teacher's guide, whose contents move the
text's caret to the heading chosen with the arrows, and Escape closes it; the menu
bar's «Справка» opens «О программе» with the version and the licence, and Return
closes it. Only ASCII is ever typed."""
import os
import shutil
import sys
import tempfile

from a11ybus import AccessibilityBus, application, nodes
from xsession import XSession, run_checks, wait_until

GUIDE = "Руководство учителя"
ABOUT = "О программе"


def named(pyatspi, app, roles, name):
    return [n[4] for n in nodes(app, pyatspi) if n[0] in roles and n[1] == name]


# Qt tells a read-only text box as a label with a text of many lines and a caret.
TEXT = ("text", "label")


def caret_line(text):
    """The line of a text node that holds its caret."""
    import pyatspi
    line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    return line[0].strip()


def guide_and_about_with_the_keyboard(bus, pyatspi, program, run_folder):
    root = tempfile.mkdtemp(prefix="e2e-desk-help-")
    home = os.path.join(root, "home")
    os.makedirs(home)
    env = dict(bus.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CONFIG_DIRS=os.path.join(root, "none"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
               LC_ALL="C.UTF-8")
    try:
        with XSession(program, root, width=1024, height=768, env=env) as x:
            desk = x.start()
            app = application(pyatspi, x.app.pid)
            # The window has the keyboard, as a desktop gives it to a new window.
            x.xdotool("windowfocus", "--sync", desk)
            x.wait_focus(desk)

            x.key("F1")
            guide = x.wait_window(GUIDE)
            x.wait_focus(guide)
            texts = []
            wait_until(lambda: texts.extend(named(pyatspi, app, TEXT, "Текст руководства")) or texts,
                       "the guide's text on the bus")
            text = texts[0].queryText()
            whole = text.getText(0, text.characterCount)
            for words in (GUIDE, "Папка класса", "class_folder=/mnt/class"):
                assert words in whole, f"«{words}» is not in the guide"
            # The contents have the keyboard; the title comes first, then the sections.
            x.key("Down", "Down", "Down")
            wait_until(lambda: caret_line(text).startswith("3. Студия"), "the caret at the third section's heading")
            x.key("Escape")
            wait_until(lambda: guide not in x.windows(), "the guide to close")

            # Without a window manager nobody gives the keyboard back to the desk.
            x.xdotool("windowfocus", "--sync", desk)
            x.wait_focus(desk)
            x.key("alt")     # the menu bar
            x.key("Return")  # opens «Справка», on «Руководство учителя»
            x.wait_window(exclude=(desk,))
            x.key("Down", "Return")
            about = x.wait_window(ABOUT)
            x.wait_focus(about)
            labels = []
            wait_until(lambda: labels.extend(named(pyatspi, app, ("label",), "Версия 1.0")) or labels,
                       "the version in «О программе»")
            licence = named(pyatspi, app, TEXT, "Лицензионное соглашение")
            assert licence, "no licence in «О программе»"
            assert "Л И Ц Е Н З И О Н Н О Е" in licence[0].queryText().getText(0, -1)
            x.key("Return")
            wait_until(lambda: about not in x.windows(), "«О программе» to close with Return")
            assert desk in x.windows(), "the desk closed with its help"
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    with AccessibilityBus() as session_bus:
        import pyatspi

        run_checks([guide_and_about_with_the_keyboard], session_bus, pyatspi, *sys.argv[1:3])
