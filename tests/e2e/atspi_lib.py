"""What the end-to-end tests that read a real window through AT-SPI share (tests/desktop/atspi_window.py,
tests/report/atspi_report.py and atspi_live.py): starting a program with its accessibility on, waiting with a
deadline, finding its windows and controls as a screen reader does, and the keyboard through xdotool. Each reader
prints PASS, or FAIL: <reason> and exits 1.

A reader in another folder imports it after putting this folder on its path.
"""

import os
import subprocess
import sys
import time

import pyatspi

DEADLINE = 30


def fail(reason):
    print(f"FAIL: {reason}")
    sys.exit(1)


def wait_for(what, probe, seconds=DEADLINE):
    """Polls probe() until it answers something true, and returns that; fails after the deadline."""
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        try:
            last = probe()
        except Exception as error:  # the tree changes under us while the window is built
            last = error
        if last and not isinstance(last, Exception):
            return last
        time.sleep(0.05)
    fail(f"{what} (last seen: {last!r})")


def ended(what, program, seconds=DEADLINE):
    """Waits for the program to end, and fails unless it ended by itself within the deadline with status 0."""
    try:
        status = program.wait(seconds)
    except subprocess.TimeoutExpired:
        fail(f"{what} did not end")
    if status != 0:
        fail(f"{what} ended with status {status}")


def program_environment(settings):
    """The environment of a program read through AT-SPI on the X server, with the VAR=VALUE settings given (its
    faked clock)."""
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    environment.update(setting.split("=", 1) for setting in settings)
    return environment


def run_checked(executable, folder, settings, check):
    """Starts the executable, its output in folder/output.log, runs check(program) and ends the program if it is
    still running then, whatever check did."""
    with open(os.path.join(folder, "output.log"), "wb") as output:
        program = subprocess.Popen([executable], env=program_environment(settings), stdout=output,
                                   stderr=subprocess.STDOUT)
    try:
        check(program)
    finally:
        if program.poll() is None:
            program.kill()


def application_window(application, name=None, role=None):
    """The first window of the running program named application whose name and role are as given, or None."""
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == application:
            for window in candidate:
                if (window is not None and (name is None or window.name == name)
                        and (role is None or window.getRoleName() == role)):
                    return window
    return None


def controls(node):
    """Every control under node, but not the cells of a table: a table is read through its table interface."""
    for child in node:
        if child is None:
            continue
        yield child
        if child.getRoleName() != "table":
            yield from controls(child)


def find(window, role, prefix=None, **properties):
    """The one control of the given role whose properties (name, description) are as given, and whose name starts
    with the prefix."""
    found = [
        node
        for node in controls(window)
        if node.getRoleName() == role
        and (prefix is None or node.name.startswith(prefix))
        and all(getattr(node, key) == value for key, value in properties.items())
    ]
    return found[0] if len(found) == 1 else None


def cell(table, row, column):
    return table.queryTable().getAccessibleAt(row, column)


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def x_window(pid):
    """The visible X window of the process, or None while it shows none."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
    return found.stdout.split()[0] if found.stdout.split() else None


def focus(pid):
    """Waits for the process's X window and gives it the keyboard (without a window manager nobody else does)."""
    window = wait_for(f"the X window of process {pid}", lambda: x_window(pid))
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
