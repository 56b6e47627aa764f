"""Prints the text of the error box the running verres-bilan shows, as a screen reader reads it, for
report_export_refused.sh; prints FAIL: <reason> and exits 1 when no such box shows within the deadline.

Usage: atspi_box.py (on the D-Bus session the report runs on, its accessibility on).
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import atspi_lib  # noqa: E402


def box_text():
    box = atspi_lib.application_window("verres-bilan", name="Bilan de consommation", role="alert")
    if box is None:
        return None
    # The box's labels: its icon, nameless, and its text.
    texts = [node.name for node in atspi_lib.controls(box) if node.getRoleName() == "label" and node.name]
    return texts[0] if len(texts) == 1 else None


print(atspi_lib.wait_for("the report's error box", box_text, seconds=20))
