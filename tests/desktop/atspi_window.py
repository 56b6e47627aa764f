"""Reads the live window of the real program through AT-SPI, as a screen reader does, and drives it with the
keyboard alone (xdotool). Run by accessibility.sh inside a private D-Bus session, on an X display without a window
manager.

Arguments: the executable, a fresh program folder holding a log and a settings file (see accessibility.sh), then
VAR=VALUE settings for the program's environment (its faked clock).
Prints PASS, or FAIL: <reason> and exits 1.
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from atspi_lib import (application_window, controls, ended, fail, find, focus, key,  # noqa: E402
                       run_checked, type_text, wait_for)

import pyatspi  # noqa: E402


def program_window():
    return application_window("verres", name="Verres")


def information_box():
    return application_window("verres", role="alert")


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


HELP_TEXT = ("Verres est un logiciel libre, distribué sous la licence MIT, écrit par les auteurs de Verres. Il se lance "
             "une fois par jour, pour vous demander votre consommation d'alcool de la veille et vous indiquer la "
             "moyenne de ce que vous avez consommé les dix derniers jours, avec une indication en rouge pour chaque "
             "excès. Soyez sobre...")


def check_information_box():
    """Enter on the help button: the information box, its text wrapped at half the screen's width, in the middle of
    the screen. Enter again closes it."""
    key("Return")
    box = wait_for("the information box", information_box)
    text = wait_for("the information box's text", lambda: find(box, "label", name=HELP_TEXT))
    screen_width, screen_height = (int(v) for v in subprocess.run(
        ["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True).stdout.split())
    # Qt's own message box would stop at 500 pixels; the longest word is far shorter than 100.
    half = screen_width // 2
    width = extents(text).width
    if not half - 100 < width <= half:
        fail(f"the information box's text is {width} pixels wide, not wrapped at half the screen's {screen_width}")
    x, y, box_width, box_height = extents(box)
    if abs(2 * x + box_width - screen_width) > 1 or abs(2 * y + box_height - screen_height) > 1:
        fail(f"the information box ({box_width}x{box_height} at {x},{y}) is not in the middle of the screen")
    key("Return")
    wait_for("the information box to close", lambda: information_box() is None)


def focused_control(window):
    for node in controls(window):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def field_text(field):
    text = field.queryText()
    return text.getText(0, text.characterCount)


def main():
    executable, folder, settings = sys.argv[1], sys.argv[2], sys.argv[3:]
    run_checked(executable, folder, settings, lambda program: check(program, folder))


def check(program, folder):
    window = wait_for("the program's window in the accessibility tree", program_window)
    focus(program.pid)

    # Each entry field is named by its question, as the settings word it.
    questions = ["Bières (25 cl) :", "Verres de vin rouge :", "Petits verres d'alcool :"]
    fields = wait_for("three entry fields", lambda: [find(window, "text", name=q) for q in questions]
                      if all(find(window, "text", name=q) for q in questions) else None)
    for question in questions:
        if not find(window, "label", name=question):
            fail(f"no caption {question!r} beside its field")
    beer, wine, alcohol = fields

    # The panels and the chart say in words what the window shows.
    average = find(window, "label", description="Moyenne des verres par jour sur les dix derniers jours")
    abstinence = find(window, "label", description="Nombre de jours sans alcool")
    chart = find(window, "image", name="Graphique des dix derniers jours")
    if not (average and abstinence and chart):
        fail("a panel or the chart is missing from the accessibility tree")
    chart_before = ("Verres par jour, du plus ancien à aujourd'hui : 0, 1, 2, 3, 4 (excès), 5 (excès), 0, 0, "
                    "6 (excès), 0. Un excès dépasse 3 verres.")
    wait_for("the average before typing", lambda: average.name == "2.1 verres/jours")
    wait_for("the days without alcohol before typing", lambda: abstinence.name == "3")
    wait_for(f"the chart's description {chart_before!r}", lambda: chart.description == chart_before)

    # Typing goes to the wine field at once; the fields keep their names.
    wait_for("the focus on the wine field", lambda: focused_control(window) == wine)
    type_text("4")
    wait_for("the 4 typed in the wine field", lambda: field_text(wine) == "4")
    if [field.name for field in fields] != questions:
        fail(f"the fields' names changed after typing: {[field.name for field in fields]}")
    if field_text(beer) or field_text(alcohol):
        fail("the typed 4 reached another field")
    chart_after = chart_before.replace("(excès), 0.", "(excès), 4 (excès).")
    wait_for("the average after typing", lambda: average.name == "2.5 verres/jours")
    wait_for("the days without alcohol after typing", lambda: abstinence.name == "0")
    wait_for(f"the chart's description {chart_after!r}", lambda: chart.description == chart_after)

    # The keyboard alone reaches every control, in order, and Enter closes the window.
    ok = find(window, "push button", name="Ok")
    help_button = find(window, "push button", name="Aide")
    for expected in [alcohol, ok, help_button, beer, wine]:
        key("Tab")
        wait_for(f"Tab to {expected.name!r}", lambda: focused_control(window) == expected)
        if expected == help_button:
            check_information_box()
            # Without a window manager nobody gives the keyboard back to the window.
            focus(program.pid)
            wait_for("the focus back on the help button", lambda: focused_control(window) == help_button)
    key("Return")
    ended("the program, after Enter", program)
    with open(os.path.join(folder, "Conso.ini"), "rb") as log:
        if b"Wine=4" not in log.read():
            fail("the glasses typed were not recorded")
    print("PASS")


if __name__ == "__main__":
    main()
