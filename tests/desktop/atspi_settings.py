"""Waits until the report's settings dialog shows what starts Verres as EXPECTED, read as a screen reader reads it,
for settings_run.sh: "1 1 20:30" when autostart and the daily start at 20:30 are ticked, "0 0 " when neither is, once
the dialog has read them (its boxes can be used). Prints what it shows, or FAIL: <reason> and exits 1 when it never
shows that.

Usage: atspi_settings.py EXPECTED (on the D-Bus session the report runs on, its accessibility on).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import atspi_lib  # noqa: E402
import pyatspi  # noqa: E402

AUTOSTART = "Lancer la fenêtre du jour à l'ouverture de la session"
DAILY = "La lancer chaque jour à"
TIME = "Heure du lancement de chaque jour, HH:MM"


def shown():
    dialog = atspi_lib.application_window("verres-bilan", name="Réglages", role="dialog")
    if dialog is None:
        return None
    autostart = atspi_lib.find(dialog, "check box", name=AUTOSTART)
    daily = atspi_lib.find(dialog, "check box", name=DAILY)
    time = atspi_lib.find(dialog, "text", name=TIME)
    if autostart is None or daily is None or time is None:
        return None
    if not autostart.getState().contains(pyatspi.STATE_SENSITIVE):
        return None
    checked = [int(box.getState().contains(pyatspi.STATE_CHECKED)) for box in (autostart, daily)]
    return f"{checked[0]} {checked[1]} {time.queryText().getText(0, -1)}"


expected = sys.argv[1]
print(atspi_lib.wait_for(f'the settings showing "{expected}"', lambda: shown() == expected and expected, seconds=20))
