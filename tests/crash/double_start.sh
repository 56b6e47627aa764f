#!/usr/bin/env bash
# Two starts of the real program at once, as autostart and the daily timer make at login: on the first day of a
# month and on an ordinary day, twenty times each. In a third of the rounds a third copy holds the folder's lock
# until both starts wait for it; in another, strace holds the first start just after it takes the lock, until the
# second waits for it; in the rest both start at the same instant. Each time exactly one window opens, the other
# start ends without one, the month is archived once and whole, and what is typed into the window survives the
# other start. Arguments: the verres executable, verres_typist and verres_holdlock.
source "$(dirname "$0")/crashlib.sh"
HOLDLOCK=$3
[ -x "$HOLDLOCK" ] || fail "usage: $0 VERRES VERRES_TYPIST VERRES_HOLDLOCK"
require_tools strace
ensure_display

folder="$E2E_WORK/verres"
install_program "$VERRES" "$folder"
# Written once beforehand, so that a start writes nothing into Setup.ini and its first lock is the log's.
{
    printf '[PARAM]\r\nBeerComment=Nombre de verres de bi\xe8re :\r\nBeerCc=(33cl = 1 verre)\r\n'
    printf 'WineComment=Nombre de verres de vin :\r\nWineCc=(12cl = 1 verre)\r\n'
    printf "AlcoolComment=Nombre de verres d'alcool :\\r\\nAlcoolCc=(5cl = 1 verre)\\r\\n"
    printf 'AnalyzeComment=Analyse sur les 10 derniers jours\r\n'
} >"$folder/Setup.ini"
setup=$(cat "$folder/Setup.ini")

# January's log as the daily window leaves it on its last evening: the ten days carried from December, then every
# day of January, the 20th with drinks.
january="$E2E_WORK/january"
{
    printf '[PARAM]\r\nDate=31/12/2008\r\nMonth=1\r\nStop Date=20/01/2009\r\n'
    for day in $(seq 0 40 | sed 's/^/2008-12-22 + /; s/$/ days/' | date -f - +%d/%m/%Y); do
        printf '[%s]\r\nBeer=%d\r\nWine=%d\r\nAlcool=0\r\n' "$day" $((10#${day%%/*} % 3)) $((10#${day%%/*} % 4))
    done
} >"$january"
sed -i 's|^Date=31/12/2008|Date=31/01/2009|' "$january"
archive="$folder/Conso2009-1.ini"
# The archive is the log as it stood when the first start of February took it, its month already moved on.
expected_archive="$E2E_WORK/expected-archive"
sed 's|^Month=1\r$|Month=2\r|' "$january" >"$expected_archive"

# start_held DAY WHEN MICROSECONDS: starts the program on DAY's clock under strace, which holds its first lock that
# long, before it is taken (delay_enter) or once it is (delay_exit); sets PROGRAM_PID to strace's. The faked clock
# goes to the program alone: strace times the delay by its own clock. Its main thread alone is traced, the one that
# writes; strace 6.1 loses a delayed thread when it follows them all.
start_held() {
    local clock=() line
    while IFS= read -r line; do
        clock+=(-E "$line")
    done < <(faked_clock "$1")
    # The leak checker cannot work under a tracer.
    env HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" QT_QPA_PLATFORM=xcb strace -qq -o /dev/null "${clock[@]}" \
        -E "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0" -e trace=flock -e "inject=flock:$2=$3:when=1" \
        "$folder/verres" >"$folder/output.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}

# traced_child PID: the program that strace (PID) started.
traced_child() {
    local child
    child=$(cat "/proc/$1/task/$1/children" 2>/dev/null) || return 1
    [ -n "$child" ] && [ "$(cat "/proc/${child%% *}/comm" 2>/dev/null)" == verres ] && echo "${child%% *}"
}

# A window or the end of the process: "window ID", or "gone" once it has ended.
window_or_end() {
    local window
    if window=$(program_window "$1"); then
        echo "window $window"
    elif ended "$1"; then
        echo gone
    else
        return 1
    fi
}

# lock_state PID: "holds" or "waits" while the process holds or waits for the lock of the program's folder.
folder_inode=$(stat -c %i "$folder")
lock_state() {
    awk -v inode="$folder_inode" -v pid="$1" '{
        waiting = $2 == "->"; holder = waiting ? $6 : $5; n = split(waiting ? $7 : $6, place, ":")
        if (place[n] == inode && holder == pid) { print waiting ? "waits" : "holds"; found = 1; exit }
    } END { exit !found }' /proc/locks
}
holds() { [ "$(lock_state "$1")" == holds ]; }
waits() { [ "$(lock_state "$1")" == waits ]; }

# start_pair DAY ROUND: the two starts, held as ROUND says; sets STARTS to their processes, and WRAPPERS to what to
# wait for (strace, for the program it traces).
start_pair() {
    local day=$1 round=$2 holder first
    STARTS=() WRAPPERS=()
    case $((round % 3)) in
        0)
            # A third copy holds the lock (as the report filling in a day would) until both starts wait for it:
            # whatever they read before the wait, they read before either wrote.
            rm -f "$E2E_WORK/hold"
            mkfifo "$E2E_WORK/hold"
            "$HOLDLOCK" "$folder/Conso.ini" <"$E2E_WORK/hold" >"$E2E_WORK/hold.out" 2>&1 &
            holder=$!
            E2E_PIDS+=("$holder")
            exec 7>"$E2E_WORK/hold"
            wait_until 30 grep -q '^held' "$E2E_WORK/hold.out" || fail "round $round: the holder never held the lock"
            for _ in 0 1; do
                start_program "$folder" "$day"
                STARTS+=("$PROGRAM_PID") WRAPPERS+=("$PROGRAM_PID")
            done
            wait_until 30 waits "${STARTS[0]}" || fail "round $round: the first start never waited for the lock"
            wait_until 30 waits "${STARTS[1]}" || fail "round $round: the second start never waited for the lock"
            echo go >&7
            exec 7>&-
            wait_for_exit "$holder"
            ;;
        1)
            # The first start is held inside its steps, the lock in its hands, while the second starts.
            start_held "$day" delay_exit 800000
            first=$(wait_until 30 traced_child "$PROGRAM_PID") || fail "strace did not start the program"
            E2E_PIDS+=("$first")
            STARTS+=("$first") WRAPPERS+=("$PROGRAM_PID")
            wait_until 30 holds "$first" || fail "round $round: the held start never took the lock"
            start_program "$folder" "$day"
            STARTS+=("$PROGRAM_PID") WRAPPERS+=("$PROGRAM_PID")
            wait_until 30 waits "$PROGRAM_PID" || fail "round $round: the second start never waited for the lock"
            ;;
        2)
            # Both at the same instant.
            for _ in 0 1; do
                start_program "$folder" "$day"
                STARTS+=("$PROGRAM_PID") WRAPPERS+=("$PROGRAM_PID")
            done
            ;;
    esac
}

# double_start DAY ROUND: both starts on DAY, held as ROUND says; checks that one window opened, types 3 into it
# and closes it.
double_start() {
    local day=$1 round=$2 shown=() gone=() i seen
    start_pair "$day" "$round"
    # Both starts have made their decision once one shows its window and the other has ended.
    for i in 0 1; do
        seen=$(wait_until 30 window_or_end "${STARTS[i]}") || fail "round $round: start $i neither opened nor ended"
        if [ "$seen" == gone ]; then
            gone+=("$i")
        else
            shown+=("$i:${seen#window }")
        fi
    done
    [ "${#shown[@]}" -eq 1 ] || fail "round $round on $day: ${#shown[@]} windows opened"
    # The other start ended at the once-a-day test, without a box.
    wait_for_exit "${WRAPPERS[${gone[0]}]}"
    forget_pid "${STARTS[${gone[0]}]}"

    i=${shown[0]%%:*}
    xdotool windowfocus --sync "${shown[0]#*:}"
    xdotool key 3 Return
    wait_until 30 ended "${STARTS[i]}" || fail "round $round: the window did not close on Enter"
    wait_for_exit "${WRAPPERS[i]}"
    forget_pid "${STARTS[i]}"
}

for round in $(seq 1 20); do
    cp "$january" "$folder/Conso.ini"
    rm -f "$archive"
    double_start 2009-02-01 "$round"
    cmp -s "$archive" "$expected_archive" || fail "round $round: the archive is not January's whole log: $(cat "$archive")"
    log="$folder/Conso.ini"
    [ "$(log_value "$log" PARAM Date)" == 01/02/2009 ] || fail "round $round: February's log is not opened"
    [ "$(log_value "$log" PARAM Month)" == 2 ] || fail "round $round: the month is $(log_value "$log" PARAM Month)"
    counts_are "$log" 01/02/2009 "0 3 0" || fail "round $round: the 1st holds $(day_counts "$log" 01/02/2009)"
    # The days carried over are January's, not the fresh log's zeros.
    counts_are "$log" 31/01/2009 "1 3 0" || fail "round $round: the 31st holds $(day_counts "$log" 31/01/2009)"
    counts_are "$log" 20/01/2009 absent || fail "round $round: the log kept days older than ten"
done
echo "first day of the month: 20 double starts, one window each, the month archived whole"

{
    printf '[PARAM]\r\nMonth=1\r\nDate=19/01/2009\r\nStop Date=15/01/2009\r\n'
    printf '[19/01/2009]\r\nBeer=1\r\nWine=0\r\nAlcool=0\r\n'
} >"$E2E_WORK/ordinary"
rm -f "$archive"
for round in $(seq 1 20); do
    cp "$E2E_WORK/ordinary" "$folder/Conso.ini"
    double_start 2009-01-20 "$round"
    log="$folder/Conso.ini"
    [ "$(log_value "$log" PARAM Date)" == 20/01/2009 ] || fail "round $round: the day is not opened"
    counts_are "$log" 20/01/2009 "0 3 0" || fail "round $round: the 20th holds $(day_counts "$log" 20/01/2009)"
    [ "$(log_value "$log" PARAM "Stop Date")" == 20/01/2009 ] || fail "round $round: the stop date did not move"
    counts_are "$log" 19/01/2009 "1 0 0" || fail "round $round: the 19th changed"
    [ ! -e "$archive" ] || fail "round $round: an ordinary day made an archive"
done
echo "ordinary day: 20 double starts, one window each, the typed glasses kept"

[ "$(cat "$folder/Setup.ini")" == "$setup" ] || fail "Setup.ini changed"
[ -z "$(leftovers "$folder")" ] || fail "temporary files left behind: $(leftovers "$folder")"
echo "PASS"
