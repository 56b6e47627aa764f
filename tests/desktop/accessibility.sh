#!/usr/bin/env bash
# What a screen reader gets from the real window, read through AT-SPI on a private D-Bus session: the fields named
# by their questions as the settings word them, the panels' texts, the chart's ten day totals in words, and every
# control reachable with the keyboard alone, and the information box's words, width and place (atspi_window.py does
# the reading).
source "$(dirname "$0")/../e2e/lib.sh"
require_tools dbus-run-session
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
ensure_display

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
printf '[PARAM]\r\nBeerComment=Bières (25 cl) :\r\nWineComment=Verres de vin rouge :\r\nAlcoolComment=Petits verres d'"'"'alcool :\r\nTolerance=3\r\n' \
    >"$folder/Setup.ini"
{
    printf '[PARAM]\r\nMonth=%d\r\nDate=%s\r\nStop Date=%s\r\n' "$(date -d "$E2E_TODAY" +%-m)" \
        "$(day_key "$E2E_TODAY 1 day ago")" "$(day_key "$E2E_TODAY 3 days ago")"
    # Nine days before today, oldest first: 0 1 2 3 4 5 0 0 6 glasses.
    totals=(0 1 2 3 4 5 0 0 6)
    for i in "${!totals[@]}"; do
        printf '[%s]\r\nBeer=0\r\nWine=%d\r\nAlcool=0\r\n' "$(day_key "$E2E_TODAY $((9 - i)) days ago")" "${totals[$i]}"
    done
} >"$folder/Conso.ini"

# Only the program runs on the faked clock, not the reader nor the accessibility bus.
mapfile -t clock < <(faked_clock "$E2E_TODAY")
HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" \
    dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/atspi_window.py" "$folder/verres" "$folder" "${clock[@]}" \
    >"$E2E_WORK/atspi.log" 2>&1 || true
# The bus and the accessibility services speak on the same output; the reader's verdict is its last line.
verdict=$(grep -E '^(PASS|FAIL: )' "$E2E_WORK/atspi.log" | tail -n 1 || true)
[ "$verdict" == "PASS" ] || { cat "$E2E_WORK/atspi.log" "$folder/output.log" >&2; echo "${verdict:-FAIL: no verdict}"; exit 1; }
echo "PASS"
