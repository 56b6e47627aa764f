#!/usr/bin/env bash
# What a screen reader gets from the real window, read through AT-SPI on a private D-Bus session: the fields named
# by their questions as the settings word them, the panels' texts, the chart's ten day totals in words, and every
# control reachable with the keyboard alone, and the information box's words, width and place (atspi_window.py does
# the reading).
source "$(dirname "$0")/../e2e/lib.sh"
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
ensure_display

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
printf '[PARAM]\r\nBeerComment=Bières (25 cl) :\r\nWineComment=Verres de vin rouge :\r\nAlcoolComment=Petits verres d'"'"'alcool :\r\nTolerance=3\r\n' \
    >"$folder/Setup.ini"
day() {
    date -d "$1 days ago" +%d/%m/%Y
}
{
    printf '[PARAM]\r\nMonth=%d\r\nDate=%s\r\nStop Date=%s\r\n' "$(date +%-m)" "$(day 1)" "$(day 3)"
    # Nine days before today, oldest first: 0 1 2 3 4 5 0 0 6 glasses.
    totals=(0 1 2 3 4 5 0 0 6)
    for i in "${!totals[@]}"; do
        printf '[%s]\r\nBeer=0\r\nWine=%d\r\nAlcool=0\r\n' "$(day $((9 - i)))" "${totals[$i]}"
    done
} >"$folder/Conso.ini"

HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" \
    dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/atspi_window.py" "$folder/verres" "$folder" \
    >"$E2E_WORK/atspi.log" 2>&1 || true
# The bus and the accessibility services speak on the same output; the reader's verdict is its last line.
verdict=$(grep -E '^(PASS|FAIL: )' "$E2E_WORK/atspi.log" | tail -n 1)
[ "$verdict" == "PASS" ] || { cat "$E2E_WORK/atspi.log" "$folder/output.log" >&2; echo "${verdict:-FAIL: no verdict}"; exit 1; }
echo "PASS"
