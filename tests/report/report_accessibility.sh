#!/usr/bin/env bash
# What a screen reader gets from the real report, read through AT-SPI on a private D-Bus session: the calendar's
# cells by date and counts, the weeks with their verdicts, the chart in words, the summary and the caveat, and the
# keyboard alone moving through them (atspi_report.py does the reading).
source "$(dirname "$0")/../e2e/lib.sh"
require_tools dbus-run-session python3
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
ensure_display

folder="$E2E_WORK/verres"
mkdir -p "$folder"
cp "$2" "$folder/verres-bilan"
python3 "$(dirname "$0")/../../scripts/write_history.py" "$folder" 2009-01-05 2010-03-17

# Only the report runs on the faked clock, not the reader nor the accessibility bus.
mapfile -t clock < <(faked_clock 2010-03-17)
HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" \
    dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/atspi_report.py" "$folder/verres-bilan" "$folder" \
    "${clock[@]}" >"$E2E_WORK/atspi.log" 2>&1 || true
# The bus and the accessibility services speak on the same output; the reader's verdict is its last line.
verdict=$(grep -E '^(PASS|FAIL: )' "$E2E_WORK/atspi.log" | tail -n 1 || true)
[ "$verdict" == "PASS" ] || { cat "$E2E_WORK/atspi.log" "$folder/output.log" >&2; echo "${verdict:-FAIL: no verdict}"; exit 1; }
echo "PASS"
