#!/usr/bin/env bash
# The real program, in a real window: type the day's glasses, press Enter, find them in Conso.ini beside the
# program. Started again the same day, it ends at once and leaves the log as it was.
source "$(dirname "$0")/lib.sh"
ensure_display

folder="$E2E_WORK/verres"
install_program "$1" "$folder"

day=$(day_key "$E2E_TODAY")
start_program "$folder" "$E2E_TODAY"
wait_for_window "$PROGRAM_PID" >/dev/null
xdotool type --delay 40 "2"
# Ctrl+Enter types a line feed and Alt+Enter nothing: the window stays open for the next field. Shift+Enter is a
# carriage return, which closes it.
xdotool key --delay 40 ctrl+Return alt+Return Tab 3 shift+Return
wait_for_exit "$PROGRAM_PID"

log="$folder/Conso.ini"
[ -f "$log" ] || fail "no Conso.ini beside the program"
expected=$(printf '[%s]\r\nBeer=0\r\nWine=2\r\nAlcool=3\r\n' "$day")
grep -q "Date=$day" "$log" || fail "PARAM Date is not today: $(cat "$log")"
[[ "$(cat "$log")" == *"$expected"* ]] || fail "the day's section is not in the log: $(cat -A "$log")"
grep -q "Stop Date=$day" "$log" || fail "the stop date did not move to today"

before=$(cat "$log")
start_program "$folder" "$E2E_TODAY"
wait_for_exit "$PROGRAM_PID"
[ "$before" == "$(cat "$log")" ] || fail "the second start of the day changed the log"
echo "PASS"
