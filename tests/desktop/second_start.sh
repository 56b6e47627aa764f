#!/usr/bin/env bash
# A second start of the day ends before it needs a display: started with none at all, it ends at once with status
# 0 and leaves the log as the first start left it, while a first start cannot go without one.
source "$(dirname "$0")/../e2e/lib.sh"
ensure_display

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
start_program "$folder"
wait_for_window "$PROGRAM_PID"
xdotool type --delay 40 "1"
xdotool key Return
wait_for_exit "$PROGRAM_PID"
log=$(cat "$folder/Conso.ini")

start_program "$folder" DISPLAY= WAYLAND_DISPLAY=
wait_for_exit "$PROGRAM_PID"
[ "$(cat "$folder/Conso.ini")" == "$log" ] || fail "the second start changed the log"
[ ! -s "$folder/output.log" ] || fail "the second start said something: $(cat "$folder/output.log")"

# The next day's first start needs the display, and says so when it has none.
sed -i "s|^Date=.*|Date=01/01/2000\r|" "$folder/Conso.ini"
start_program "$folder" DISPLAY= WAYLAND_DISPLAY=
wait_until 30 eval '! running '"$PROGRAM_PID" || fail "a first start with no display did not end"
grep -q "could not connect to display" "$folder/output.log" || fail "no display, and nothing said: $(cat "$folder/output.log")"
echo "PASS"
