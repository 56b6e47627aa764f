"""Reads the live window of the real report through AT-SPI, as a screen reader does, and drives it with the keyboard
alone (xdotool). Run by report_accessibility.sh inside a private D-Bus session, on an X display without a window
manager, on the history write_history.py writes from 05/01/2009 to 17/03/2010.

Arguments: the executable, its program folder, then VAR=VALUE settings for the program's environment (its faked
clock). Prints PASS, or FAIL: <reason> and exits 1.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from atspi_lib import (application_window, cell, ended, fail, find, focus, focused, key,  # noqa: E402
                       run_checked, wait_for)


def main():
    executable, folder, settings = sys.argv[1], sys.argv[2], sys.argv[3:]
    run_checked(executable, folder, settings, check)


def check(program):
    window = wait_for("the report's window in the accessibility tree",
                      lambda: application_window("verres-bilan", name="Bilan de consommation"))
    focus(program.pid)

    # The calendar: month by month from January 2009 to today, Wednesday 17/03/2010, each month a band naming it
    # then one row a week; each cell named by its date, its state in the legend's words and its counts.
    calendar = wait_for("the calendar", lambda: find(window, "table", name="Calendrier des jours"))
    table = calendar.queryTable()
    if (table.nRows, table.nColumns) != (89, 7):
        fail(f"the calendar has {table.nRows} rows and {table.nColumns} columns, not 89 and 7")
    if cell(calendar, 0, 0).name != "Janvier 2009":
        fail(f"the calendar's first band reads {cell(calendar, 0, 0).name!r}")
    if table.getColumnHeader(0).name != "lundi":
        fail(f"the calendar's first column is {table.getColumnHeader(0).name!r}")
    today = cell(calendar, 88, 2)
    expected = ("mercredi 17 mars 2010, aujourd'hui : jusqu'à 2 verres standard, soit 1,2 verre standard (bière 0, vin 1, "
                "alcool 0)")
    if today.name != expected:
        fail(f"today's cell reads {today.name!r}")
    if cell(calendar, 88, 0).name != "lundi 15 mars 2010 : non renseigné":
        fail(f"Monday's cell reads {cell(calendar, 88, 0).name!r}")
    if cell(calendar, 88, 3).name != "":
        fail(f"tomorrow's cell reads {cell(calendar, 88, 3).name!r}")
    if cell(calendar, 1, 0).name != ("lundi 5 janvier 2009 : jusqu'à 2 verres standard, soit 1,2 verre standard (bière 0, "
                                     "vin 1, alcool 0)"):
        fail(f"the first day's cell reads {cell(calendar, 1, 0).name!r}")
    # Today cannot be filled in from the report: the line under the calendar says why.
    why = find(window, "label", prefix="Le 17/03/2010 est aujourd'hui")
    if why is None:
        fail("no line saying why today cannot be filled in")

    # The keyboard starts on today's cell, which says why after its name, and the arrows move the day.
    wait_for("the focus on the calendar", lambda: focused(calendar))
    wait_for("today's cell current", lambda: focused(cell(calendar, 88, 2)))
    if cell(calendar, 88, 2).description != why.name:
        fail(f"today's cell is described as {cell(calendar, 88, 2).description!r}")
    key("Left")
    wait_for("the day before current", lambda: focused(cell(calendar, 88, 1)))
    if cell(calendar, 88, 1).name != "mardi 16 mars 2010 : sans alcool (bière 0, vin 0, alcool 0)":
        fail(f"the day before reads {cell(calendar, 88, 1).name!r}")
    if cell(calendar, 88, 1).description != "":
        fail(f"the day before is described as {cell(calendar, 88, 1).description!r}")
    # A command refused for the focused day: the line under the calendar gives the reason, and so does the day's cell,
    # which a screen reader reads again on asking.
    key("alt+e")
    refusal = "Le mardi 16 mars 2010 n'a pas été saisi après coup depuis le bilan"
    wait_for("the refusal of Alt+E under the calendar", lambda: find(window, "label", prefix=refusal))
    if not cell(calendar, 88, 1).description.startswith(refusal):
        fail(f"after Alt+E the day before is described as {cell(calendar, 88, 1).description!r}")


    # The weeks, newest first, with the guideline's verdict in words; Tab reaches them.
    weeks = find(window, "table", name="Semaines et repères")
    if weeks is None:
        fail("no table of the weeks")
    weeks_table = weeks.queryTable()
    if weeks_table.nRows != 63:
        fail(f"the weeks table has {weeks_table.nRows} rows, not 63")
    headers = [weeks_table.getColumnHeader(column).name for column in range(weeks_table.nColumns)]
    if headers != ["Semaine", "Verres standard", "Verres notés", "Bière", "Vin", "Alcool", "Maximum d'un jour",
                   "Jours sans alcool", "Jours non renseignés", "Dans les repères ?"]:
        fail(f"the weeks table's columns are {headers}")
    if cell(weeks, 0, 0).name != ("semaine du lundi 15 mars 2010 au dimanche 21 mars 2010, 1,2 verre standard (1 verre "
                                  "noté), incomplet"):
        fail(f"the newest week reads {cell(weeks, 0, 0).name!r}")
    if not cell(weeks, 62, 0).name.startswith("semaine du lundi 5 janvier 2009 au dimanche 11 janvier 2009, "):
        fail(f"the oldest week reads {cell(weeks, 62, 0).name!r}")
    for row in range(weeks_table.nRows):
        verdict = cell(weeks, row, 9).name
        if verdict not in ("oui", "incomplet") and not verdict.startswith("non : "):
            fail(f"week {row} has the verdict {verdict!r}")
    # The weeks table follows the calendar without a focused cell of its own: the day is the one focused cell.
    for row in range(3):
        for column in range(weeks_table.nColumns):
            if focused(cell(weeks, row, column)):
                fail(f"the weeks table's cell {row}, {column} reports the focus while the calendar has it")
    # Tab leads first to "Saisir ce jour…", offered for the past day chosen and saying so, then to the weeks.
    fill_in = find(window, "push button", name="Saisir ce jour…")
    if fill_in is None:
        fail("no button \"Saisir ce jour…\"")
    if fill_in.description != ("Saisir ou corriger les verres du mardi 16 mars 2010 (Entrée ou double clic sur un jour "
                               "du calendrier)."):
        fail(f"\"Saisir ce jour…\" is described as {fill_in.description!r}")
    key("Tab")
    wait_for("Tab to \"Saisir ce jour…\"", lambda: focused(fill_in))
    key("Tab")
    wait_for("Tab to the tabs of the weeks and the months", lambda: focused(find(window, "page tab list")))
    key("Tab")
    wait_for("Tab to the weeks table", lambda: focused(weeks))

    # The chart, a picture described in words, the weeks above the guideline named.
    chart = find(window, "image", name="Graphique des totaux par semaine")
    if chart is None:
        fail("no chart")
    if not chart.description.startswith("Verres standard par semaine, de la semaine du 23 mars 2009 à celle du 15 mars "
                                        "2010, avec le repère de 10 verres standard par semaine. Hors des repères : "
                                        "semaine du "):
        fail(f"the chart is described as {chart.description!r}")

    # The summary, line by line, following the period chosen with the keyboard.
    for prefix in ("Verres standard : ", "Alcool pur : ", "Jours sans alcool : ", "Jours à 6 verres standard ou plus : ",
                   "Jour le plus chargé : ", "Semaines dans les repères : ", "Niveau de risque de l'OMS",
                   "Par rapport aux 4 semaines précédentes", "AUDIT-C d'après le journal : "):
        if find(window, "label", prefix=prefix) is None:
            fail(f"no summary line {prefix!r}")
    if find(window, "label", prefix="Du lundi 22 février 2010 au mercredi 17 mars 2010 : 24 jours") is None:
        fail("the summary does not cover the last four weeks")
    key("alt+p", "Down")
    wait_for("the summary of the last three months",
             lambda: find(window, "label", prefix="Du lundi 21 décembre 2009 au mercredi 17 mars 2010 : 87 jours"))
    if find(window, "label", prefix="Repères : au plus 10 verres standard (10 g d'alcool pur)") is None:
        fail("no caveat")

    # Alt+F, "Fermer", closes the window.
    key("alt+f")
    ended("the report, after Alt+F", program)
    print("PASS")


if __name__ == "__main__":
    main()
