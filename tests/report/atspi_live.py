"""The real report open beside the real daily window, read through AT-SPI as a screen reader reads it: each change to
the files shows in the report's calendar within a second, with no reload asked for. The changes: a count typed into
the daily window (xdotool), a day filled in by verres-bilan --saisir in a process of its own, and a day filled in from
the report's own dialog with the keyboard alone. Run by report_live.sh inside a private D-Bus session, on an X display
without a window manager, on a folder whose log was last opened on 19/01/2009, read on 20/01/2009.

Arguments: the program folder (holding verres and verres-bilan), then VAR=VALUE settings for the programs' environment
(their faked clock). VERRES_SCREENSHOTS=FOLDER keeps a screenshot of the dialog there. Prints each delay, then PASS, or
FAIL: <reason> and exits 1.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from atspi_lib import (application_window, cell, ended, fail, find, focus, focused, key,  # noqa: E402
                       program_environment, type_text, wait_for)

# The report shows a change within a second (bench/live_follow.sh measures it); a loaded two-core machine running
# the sanitizer build can take longer, so the test fails only past this, where something is really wrong.
SHOWN_WITHIN = 5.0


def log_holds(folder, text):
    try:
        with open(os.path.join(folder, "Conso.ini"), "rb") as log:
            return text.encode() in log.read().replace(b"\r\n", b"\n")
    except OSError:
        return False


def shown_within(what, calendar, row, column, expected, since):
    """The cell must read expected within SHOWN_WITHIN seconds of since (a time.monotonic() reading)."""
    last = None
    while True:
        try:
            last = cell(calendar, row, column).name
        except Exception as error:  # the table is being rebuilt
            last = error
        if last == expected:
            print(f"{what}: shown after {time.monotonic() - since:.3f} s")
            return
        if time.monotonic() - since > SHOWN_WITHIN:
            fail(f"{what}: the report does not show it within {SHOWN_WITHIN} s (last seen: {last!r})")
        time.sleep(0.02)


def main():
    folder, settings = sys.argv[1], sys.argv[2:]
    environment = program_environment(settings)
    programs = []
    try:
        check(folder, environment, programs)
    finally:
        for program in programs:
            if program.poll() is None:
                program.kill()


def start(folder, program, environment, programs):
    with open(os.path.join(os.path.dirname(folder), f"{program}.log"), "ab") as output:
        started = subprocess.Popen([os.path.join(folder, program)], env=environment, stdout=output,
                                   stderr=subprocess.STDOUT)
    programs.append(started)
    return started


def check(folder, environment, programs):
    report = start(folder, "verres-bilan", environment, programs)
    window = wait_for("the report's window in the accessibility tree",
                      lambda: application_window("verres-bilan", name="Bilan de consommation"))
    calendar = wait_for("the calendar", lambda: find(window, "table", name="Calendrier des jours"))
    # Two weeks: Monday 12/01/2009 to Sunday 18/01, then the week of today, Tuesday 20/01.
    if cell(calendar, 2, 1).name != "mardi 20 janvier 2009, aujourd'hui : non renseigné":
        fail(f"today's cell reads {cell(calendar, 2, 1).name!r} before the daily window opens")

    # The daily window opens the day and the user types 2 glasses of wine: the field has the keyboard at once.
    daily = start(folder, "verres", environment, programs)
    focus(daily.pid)
    type_text("2")
    wait_for("the daily window's write", lambda: log_holds(folder, "[20/01/2009]\nBeer=0\nWine=2\nAlcool=0\n"), 10)
    shown_within("a count typed in the daily window", calendar, 2, 1,
                 "mardi 20 janvier 2009, aujourd'hui : plus de 2 verres standard, soit 2,3 verres standard (bière 0, vin 2, "
                 "alcool 0)",
                 time.monotonic())

    # A day filled in from the command line, by a process of its own.
    saisir = subprocess.run([os.path.join(folder, "verres-bilan"), "--saisir", "2009-01-15", "1", "0", "2"],
                            env=environment, capture_output=True, text=True, timeout=60)
    if saisir.returncode != 0:
        fail(f"verres-bilan --saisir ended with status {saisir.returncode}: {saisir.stderr}")
    shown_within("a day filled in by verres-bilan --saisir", calendar, 1, 3,
                 "jeudi 15 janvier 2009 : plus de 2 verres standard, soit 4,5 verres standard (bière 1, vin 0, alcool 2), "
                 "saisi après coup le 20/01/2009",
                 time.monotonic())

    # A day filled in from the report, with the keyboard alone: Up to the Tuesday before, Enter, the three counts.
    focus(report.pid)
    wait_for("the focus on the calendar", lambda: focused(calendar))
    key("Up")
    wait_for("Tuesday 13/01 chosen", lambda: focused(cell(calendar, 1, 1)))
    key("Return")
    dialog = wait_for("the dialog of Tuesday 13/01",
                      lambda: application_window("verres-bilan", name="Saisir le mardi 13 janvier 2009"))
    fields = [find(dialog, "text", name=name) for name in ("Verres de bière", "Verres de vin", "Verres d'alcool")]
    if None in fields:
        fail("the dialog's fields are not named by their drinks")
    wait_for("the beer field with the keyboard", lambda: focused(fields[0]))
    if os.environ.get("VERRES_SCREENSHOTS"):
        subprocess.run(["import", "-window", "root", os.path.join(os.environ["VERRES_SCREENSHOTS"], "fill-in.png")],
                       check=True)
    type_text("0")
    key("Tab")
    type_text("1")
    key("Tab")
    type_text("1")
    key("Return")
    shown_within("a day filled in from the report's dialog", calendar, 1, 1,
                 "mardi 13 janvier 2009 : plus de 2 verres standard, soit 2,8 verres standard (bière 0, vin 1, alcool 1), "
                 "saisi après coup le 20/01/2009",
                 time.monotonic())

    # The daily window closes with Enter, saving its day once more; then the report with Alt+F.
    focus(daily.pid)
    key("Return")
    ended("the daily window", daily)
    if cell(calendar, 2, 1).name != ("mardi 20 janvier 2009, aujourd'hui : plus de 2 verres standard, soit 2,3 verres "
                                     "standard (bière 0, vin 2, alcool 0)"):
        fail(f"today's cell reads {cell(calendar, 2, 1).name!r} after the daily window closed")
    focus(report.pid)
    key("alt+f")
    ended("the report", report)
    print("PASS")


if __name__ == "__main__":
    main()
