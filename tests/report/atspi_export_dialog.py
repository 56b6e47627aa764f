"""Reads the report's export dialog as a screen reader does, for report_export_dialog.sh: every button, label,
column header and place it shows must be in French, and its accept button must say "Exporter". Prints PASS, or
FAIL: <reason> and exits 1.

Usage: atspi_export_dialog.py VERRES-BILAN FOLDER qt|gtk [VAR=VALUE...] (on a D-Bus session and X display of the
test's own, with a window manager).
"""

import os
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import atspi_lib  # noqa: E402

executable, folder, kind, *settings = sys.argv[1:]

# Qt's own words for its file dialog, and GTK's, as each says them untranslated; and what Qt's French translation
# says for the accept button of a dialog that saves, where the report's own word must win.
ENGLISH = {
    "Save", "&Save", "_Save", "Cancel", "&Cancel", "_Cancel", "Open", "&Open", "_Open", "Back", "Forward",
    "Parent Directory", "Create New Folder", "Create Folder", "List View", "Detail View", "Name", "Size",
    "Date Modified", "Modified", "Computer", "Look in:", "File name:", "Files of type:", "Enregistrer", "&Enregistrer",
}


def dialog():
    return atspi_lib.application_window("verres-bilan", name="Exporter le bilan")


def everything(node, depth=0):
    """Every node under node with its role and its name, the cells of a list or a table included."""
    for child in node:
        if child is None:
            continue
        yield child
        if depth < 25:
            yield from everything(child, depth + 1)


def words(window):
    return [(node.getRoleName(), node.name) for node in everything(window) if node.name]


def check(program):
    atspi_lib.focus(program.pid)
    atspi_lib.wait_for("the report's window", lambda: atspi_lib.application_window("verres-bilan",
                                                                                   name="Bilan de consommation"))
    atspi_lib.key("alt+x")
    window = atspi_lib.wait_for("the export dialog", dialog)
    # The dialog fills in its list and its places as it reads the folder.
    seen = atspi_lib.wait_for("the dialog's buttons", lambda: (lambda w: w if any(
        role == "push button" and name == "Exporter" for role, name in w) else None)(words(window)))
    if os.environ.get("VERRES_DUMP"):
        print(seen)
    # GTK's dialog is a file chooser to a screen reader; Qt's is not.
    if any(role == "file chooser" for role, _ in seen) != (kind == "gtk"):
        atspi_lib.fail(f"the dialog is not {kind}'s: {seen}")
    buttons = sorted({name for role, name in seen if role == "push button"})
    for expected in ("Exporter", "Annuler"):
        if expected not in buttons:
            atspi_lib.fail(f"no {expected} button in the {kind} dialog: its buttons are {buttons}")
    english = sorted({f"{role} '{name}'" for role, name in seen if name in ENGLISH})
    if english:
        atspi_lib.fail(f"the {kind} dialog says {', '.join(english)}")
    atspi_lib.key("Escape")
    atspi_lib.wait_for("the dialog to close", lambda: dialog() is None)
    atspi_lib.key("alt+f")
    atspi_lib.ended("the report", program)
    print("PASS")


atspi_lib.run_checked(executable, folder, settings, check)
