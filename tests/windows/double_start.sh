# shellcheck shell=bash
# shellcheck disable=SC2154 # $work, $version, $tests_build and $linux_build are the sourcing script's.
# Sourced by scripts/test-windows.sh once its Wine prefix and its X server are ready: two starts of verres.exe at
# once, as the Startup folder and a scheduled start make at login, on the first start of a month and on an ordinary
# day, twenty times each, in the portable folder. In every other round both are held at their first lock by a third
# holder of it (verres_holdlock.exe), which lets them go once both wait for it; the other rounds start both within
# 0.15 s. Each time exactly one window opens, the other start ends without one, the month is archived once and
# whole, and what is typed into the window survives the other start. The programs run on the real clock.

portable=$work/double
rm -rf "$portable"
mkdir -p "$portable"
unzip -q -d "$portable" "dist/windows/Verres-$version-windows-x64.zip"
portable=$portable/Verres-$version
cp "$(find "$tests_build/tests" -name verres_holdlock.exe | head -n 1)" "$portable/"
typist=$linux_build/tests/crash/verres_typist

# ini_value FILE SECTION KEY: the value as the programs read it, or <absent>.
ini_value() {
    "$typist" value "$@"
}

# held_lock_opens: how many handles Wine's server holds on the portable folder's lock file; each waiting start has
# one, and so has the holder.
held_lock_opens() {
    local server count=0
    for server in $(pgrep -x wineserver64 || pgrep -x wineserver || true); do
        count=$((count + $(find "/proc/$server/fd" -lname "$portable/.verres.lock" 2>/dev/null | wc -l)))
    done
    echo "$count"
}

# both_waiting: both starts and the holder have the lock file open.
both_waiting() {
    [ "$(held_lock_opens)" -ge 3 ]
}

# window_of PID: its visible window, found by the process Wine gives it.
window_of() {
    local windows
    windows=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null) || return 1
    printf '%s\n' "${windows%%$'\n'*}"
}

# shown_or_gone PID: "window ID" once it shows one, "gone" once it has ended.
shown_or_gone() {
    local window
    if window=$(window_of "$1"); then
        echo "window $window"
    elif gone "$1"; then
        echo gone
    else
        return 1
    fi
}

# double_start ROUND: two starts in the portable folder, held or a little apart as ROUND says; one window must open,
# which is then typed into: 3 glasses of wine, and Enter.
double_start() {
    local round=$1 holder='' pids=() shown=() others=() i seen apart=(0 0.05 0.1 0.15)
    if [ $((round % 2)) -eq 1 ]; then
        rm -f "$work/hold"
        mkfifo "$work/hold"
        (cd "$portable" && exec wine ./verres_holdlock.exe Conso.ini <"$work/hold" >"$work/hold.out" 2>&1) &
        holder=$!
        exec 7>"$work/hold"
        wait_until 60 grep -q '^held' "$work/hold.out" || fail "round $round: the holder never held the lock"
    fi
    for i in 0 1; do
        # Without the holder's line: it lets go when the line closes, which no start may then hold open.
        (cd "$portable" && exec wine ./verres.exe) >>"$work/double-output.log" 2>&1 7>&- &
        pids+=($!)
        [ -n "$holder" ] || sleep "${apart[round / 2 % 4]}"
    done
    if [ -n "$holder" ]; then
        wait_until 60 both_waiting || fail "round $round: the starts never waited for the lock ($(held_lock_opens))"
        exec 7>&-
        wait "$holder" || fail "round $round: the holder failed"
    fi
    for i in 0 1; do
        seen=$(wait_until 60 shown_or_gone "${pids[i]}") || fail "round $round: start $i neither opened nor ended"
        if [ "$seen" == gone ]; then
            others+=("${pids[i]}")
        else
            shown+=("${seen#window }")
            window_pid=${pids[i]}
        fi
    done
    [ "${#shown[@]}" -eq 1 ] || fail "round $round: ${#shown[@]} windows opened"
    wait "${others[0]}" || fail "round $round: the other start failed"
    # Without a window manager Wine gives a new window the keyboard on a click, on the caption here.
    xdotool mousemove --window "${shown[0]}" 40 10 click 1
    xdotool type --delay 60 3
    xdotool key --delay 60 Return
    wait_until 60 gone "$window_pid" || fail "round $round: the window did not close on Enter"
    wait "$window_pid" || true
}

today=$(date +%d/%m/%Y)
month=$(date +%-m)
last_day=$(date -d "$(date +%Y-%m-01) 1 day ago" +%d/%m/%Y)
last_month=$(date -d "$(date +%Y-%m-01) 1 day ago" +%-m)
archive=$portable/Conso$(date -d "$(date +%Y-%m-01) 1 day ago" +%Y)-$last_month.ini
# Last month's log as the daily window leaves it: every day of the month recorded, the last one opened.
{
    printf '[PARAM]\r\nMonth=%s\r\nDate=%s\r\nStop Date=%s\r\n' "$last_month" "$last_day" "$last_day"
    for day in $(seq 0 30 | sed "s/^/$(date -d "$(date +%Y-%m-01) 1 month ago" +%Y-%m-%d) + /; s/\$/ days/" |
        date -f - +%d/%m/%Y | grep "/$(printf %02d "$last_month")/"); do
        printf '[%s]\r\nBeer=1\r\nWine=%d\r\nAlcool=0\r\n' "$day" $((10#${day%%/*} % 4))
    done
} >"$work/last-month"
sed "s|^Month=$last_month\r\$|Month=$month\r|" "$work/last-month" >"$work/expected-archive"

# The server stays up between the rounds, so that Wine's own services start once and not at every round. It holds
# none of the test's output open, which would keep whoever reads it waiting.
wineserver -p </dev/null >/dev/null 2>&1
started=$SECONDS
for round in $(seq 1 20); do
    cp "$work/last-month" "$portable/Conso.ini"
    rm -f "$archive"
    double_start "$round"
    cmp -s "$archive" "$work/expected-archive" || fail "round $round: the archive is not last month's whole log:" \
        "$(diff <(tr -d '\r' <"$work/expected-archive") <(tr -d '\r' <"$archive" 2>&1) | head -n 20)"
    log=$portable/Conso.ini
    [ "$(ini_value "$log" PARAM Date)" == "$today" ] || fail "round $round: the new month's log is not opened"
    [ "$(ini_value "$log" PARAM Month)" == "$month" ] || fail "round $round: the log's month is wrong"
    [ "$(ini_value "$log" "$today" Wine)" == 3 ] || fail "round $round: today lost its typed glasses"
    [ "$(ini_value "$log" "$last_day" Beer)" == 1 ] || fail "round $round: the last day of last month was not carried"
done
echo "PASS twenty double starts of verres.exe on a new month: one window each, the month archived whole ($((SECONDS - started)) s)"

started=$SECONDS
rm -f "$archive"
for round in $(seq 1 20); do
    printf '[PARAM]\r\nMonth=%s\r\nDate=01/01/2000\r\nStop Date=01/01/2000\r\n' "$month" >"$portable/Conso.ini"
    double_start "$round"
    log=$portable/Conso.ini
    [ "$(ini_value "$log" PARAM Date)" == "$today" ] || fail "round $round: the day is not opened"
    [ "$(ini_value "$log" "$today" Wine)" == 3 ] || fail "round $round: today lost its typed glasses"
    [ "$(ini_value "$log" PARAM "Stop Date")" == "$today" ] || fail "round $round: the stop date did not move"
    [ ! -e "$archive" ] || fail "round $round: an ordinary day made an archive"
done
echo "PASS twenty double starts of verres.exe on an ordinary day: one window each, the typed glasses kept ($((SECONDS - started)) s)"
wineserver -k
