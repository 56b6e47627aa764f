#!/usr/bin/env bash
# The real report open while the real daily window and the command line write its files, read through AT-SPI on a
# private D-Bus session: a count typed into the daily window, a day filled in by verres-bilan --saisir and a day filled
# in from the report's dialog with the keyboard alone each show in its calendar within a second (atspi_live.py does
# the driving and the reading). Arguments: verres, then verres-bilan.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools dbus-run-session python3 import
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
ensure_display

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
cp "$2" "$folder/verres-bilan"
# Last opened on Monday 19/01/2009; 13/01 and 15/01 were never opened.
{
    printf '[PARAM]\r\nMonth=1\r\nDate=19/01/2009\r\nStop Date=19/01/2009\r\n'
    for day in 12:0:1:0 14:1:1:0 16:0:0:0 17:2:0:0 18:0:0:0 19:0:3:0; do
        IFS=: read -r date beer wine spirits <<<"$day"
        printf '[%s/01/2009]\r\nBeer=%s\r\nWine=%s\r\nAlcool=%s\r\n' "$date" "$beer" "$wine" "$spirits"
    done
} >"$folder/Conso.ini"

# Only the programs run on the faked clock, not the reader nor the accessibility bus.
mapfile -t clock < <(faked_clock "$E2E_TODAY")
HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" \
    dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/atspi_live.py" "$folder" "${clock[@]}" \
    >"$E2E_WORK/atspi.log" 2>&1 || true
# The bus and the accessibility services speak on the same output; the reader's verdict is its last line.
verdict=$(grep -E '^(PASS|FAIL: )' "$E2E_WORK/atspi.log" | tail -n 1 || true)
[ "$verdict" == "PASS" ] || {
    cat "$E2E_WORK"/*.log >&2
    echo "${verdict:-FAIL: no verdict}"
    exit 1
}
grep -E ': shown after ' "$E2E_WORK/atspi.log"
echo "PASS"
