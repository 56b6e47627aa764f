#!/usr/bin/env bash
# The system calls of the real program's saves, traced with strace while it starts, takes one keystroke and closes:
# under the folder's lock, each save creates its temporary file with O_EXCL and O_NOFOLLOW, writes it, flushes it to
# disk before renaming it over the file, and flushes the folder after the rename. The log itself is never opened
# for writing.
source "$(dirname "$0")/crashlib.sh"
require_tools strace
ensure_display

folder="$E2E_WORK/verres"
install_program "$VERRES" "$folder"
printf '[PARAM]\r\nMonth=1\r\nDate=19/01/2009\r\nStop Date=15/01/2009\r\n[19/01/2009]\r\nBeer=1\r\nWine=0\r\nAlcool=0\r\n' \
    >"$folder/Conso.ini"
trace="$E2E_WORK/trace"

# The leak checker cannot work under a tracer.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 start_program "$folder" 2009-01-20 \
    strace -f -yy -qq -s 64 -o "$trace" \
    -e trace=openat,open,creat,write,pwrite64,writev,fsync,fdatasync,close,rename,renameat,renameat2,flock
# traced_program: the program under strace, which may start short-lived children of its own before it.
traced_program() {
    local listed children child
    listed=$(cat "/proc/$PROGRAM_PID/task/$PROGRAM_PID/children" 2>/dev/null) || return 1
    read -ra children <<<"$listed"
    for child in "${children[@]}"; do
        if [ "$(cat "/proc/$child/comm" 2>/dev/null)" == verres ]; then
            echo "$child"
            return 0
        fi
    done
    return 1
}
program_pid=$(wait_until 30 traced_program) || fail "strace did not start the program"
# Killing strace would leave the program running on its own.
E2E_PIDS+=("$program_pid")
window=$(wait_until 30 program_window "$program_pid") ||
    { cat "$folder/output.log" >&2; fail "the traced program shows no window"; }
xdotool windowfocus --sync "$window"
xdotool key 2
wait_until 20 grep -q '^Wine=2' "$folder/Conso.ini" || fail "the keystroke never reached the log"
xdotool key Return
wait_for_exit "$PROGRAM_PID"
forget_pid "$program_pid"

if ! awk -v folder="$folder" -f "$(dirname "$0")/save_order.awk" "$trace"; then
    grep -E 'verres-tmp|flock|fsync|rename' "$trace" | head -60
    fail "a save broke the order"
fi
conso_saves=$(grep -c 'rename.*\.Conso\.ini\.verres-tmp' "$trace" || true)
[ "$conso_saves" -ge 4 ] || fail "only $conso_saves saves of Conso.ini were traced"
echo "PASS: $conso_saves saves of Conso.ini"
