#!/usr/bin/env bash
# The real program, in a real window, killed with SIGKILL at random moments from its launch on (its start-up writes
# included) while xdotool types, on a log with a year of history. After every kill the history is intact, the day's
# counts are one of the states the fields went through, and the next start clears what the kill left behind.
source "$(dirname "$0")/crashlib.sh"
ensure_display

seed=${VERRES_CRASH_SEED:-20090120}
RANDOM=$seed
kills_wanted=12
echo "seed $seed (replay with VERRES_CRASH_SEED=$seed)"

folder="$E2E_WORK/verres"
install_program "$VERRES" "$folder"
log="$folder/Conso.ini"
history="$E2E_WORK/history"
write_history "$history"
{
    printf '[PARAM]\r\nMonth=1\r\nDate=19/01/2009\r\nStop Date=15/01/2009\r\n'
    cat "$history"
} >"$log"

# One run: the fields start empty with the wine field focused. KEYS and STATES (the counts "beer wine alcool" after
# each key) are drawn afresh for every run, in the test's own shell so that RANDOM moves on.
draw_keys() {
    local w1=$((RANDOM % 10)) w2=$((RANDOM % 10)) a1=$((1 + RANDOM % 9)) a2=$((RANDOM % 10)) b=$((RANDOM % 10))
    KEYS=("$w1" "$w2" Tab "$a1" BackSpace "$a2" shift+Tab shift+Tab "$b")
    local wine=$((10#$w1$w2))
    STATES=("0 $w1 0" "0 $wine 0" "0 $wine $a1" "0 $wine 0" "0 $wine $a2" "$b $wine $a2")
}

# read_log: what the log holds, in one reading: LOG_DATE, LOG_STOP, LOG_MONTH, and LOG_DAY[20] and LOG_DAY[21], the
# counts of the two typed days ("beer wine alcool", or "absent").
read_log() {
    local values
    mapfile -t values < <("$TYPIST" value "$log" PARAM Date PARAM "Stop Date" PARAM Month \
        20/01/2009 Beer 20/01/2009 Wine 20/01/2009 Alcool 21/01/2009 Beer 21/01/2009 Wine 21/01/2009 Alcool)
    [ "${#values[@]}" -eq 9 ] || fail "the log could not be read"
    LOG_DATE=${values[0]}
    LOG_STOP=${values[1]}
    LOG_MONTH=${values[2]}
    LOG_DAY=()
    LOG_DAY[20]="${values[3]} ${values[4]} ${values[5]}"
    LOG_DAY[21]="${values[6]} ${values[7]} ${values[8]}"
    [ "${values[3]}" != "<absent>" ] || LOG_DAY[20]=absent
    [ "${values[6]}" != "<absent>" ] || LOG_DAY[21]=absent
}

# The other day than the one PARAM Date holds, so that every start opens its day.
other_day() {
    if [ "$(log_value "$log" PARAM Date)" == 20/01/2009 ]; then
        echo 2009-01-21
    else
        echo 2009-01-20
    fi
}

# type_keys PID [COUNT]: types the first COUNT of KEYS (all of them by default), one at a time, for as long as the
# process lives.
type_keys() {
    local key
    for key in "${KEYS[@]:0:${2:-${#KEYS[@]}}}"; do
        running "$1" || return 0
        xdotool key --clearmodifiers "$key" 2>/dev/null || true
    done
}

# whole_run: one start on another day, typed to its end and closed with Enter; sets STARTUP_MS to how long the
# window took to appear.
whole_run() {
    local iso_day started
    iso_day=$(other_day)
    draw_keys
    started=$(date +%s%N)
    start_program "$folder" "$iso_day"
    wait_for_window "$PROGRAM_PID" >/dev/null
    STARTUP_MS=$((($(date +%s%N) - started) / 1000000 + 1))
    type_keys "$PROGRAM_PID"
    wait_until 20 counts_are "$log" "$(date -d "$iso_day" +%d/%m/%Y)" "${STATES[-1]}" ||
        fail "the last keystroke never reached the log"
    xdotool key Return
    wait_for_exit "$PROGRAM_PID"
}

# A first run to its end times the start-up, so that the kills can be spread over all of it.
whole_run
startup_ms=$STARTUP_MS
echo "the start-up takes $startup_ms ms"

kills=0
while [ "$kills" -lt "$kills_wanted" ]; do
    read_log
    if [ "$LOG_DATE" == 20/01/2009 ]; then
        iso_day=2009-01-21 d=21 other=20
    else
        iso_day=2009-01-20 d=20 other=21
    fi
    today=$d/01/2009
    date_before=$LOG_DATE
    stop_before=$LOG_STOP
    today_before=${LOG_DAY[d]}
    other_before=${LOG_DAY[other]}
    leftovers_before=$(leftovers "$folder")
    draw_keys
    # Half the kills are drawn over the start-up, the others land just after one of the keys.
    phase=$((RANDOM % 2))
    if [ "$phase" -eq 0 ]; then
        delay_ms=$((RANDOM % startup_ms))
        keys_first=${#KEYS[@]}
        context="kill $((kills + 1)) on $today, $delay_ms ms after the launch"
    else
        delay_ms=$((RANDOM % 40))
        keys_first=$((1 + RANDOM % ${#KEYS[@]}))
        context="kill $((kills + 1)) on $today, $delay_ms ms after key $keys_first"
    fi

    start_program "$folder" "$iso_day"
    pid=$PROGRAM_PID
    pause="$((delay_ms / 1000)).$(printf %03d $((delay_ms % 1000)))"
    killer=
    if [ "$phase" -eq 0 ]; then
        (sleep "$pause" && kill -9 "$pid" 2>/dev/null) &
        killer=$!
    fi
    window=$(wait_until 30 window_or_gone "$pid") || fail "$context: no window and no end"
    shown=no
    if [ -n "$window" ]; then
        shown=yes
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        type_keys "$pid" "$keys_first"
    fi
    if [ -n "$killer" ]; then
        wait "$killer" || true
    else
        sleep "$pause"
        kill -9 "$pid" 2>/dev/null || true
    fi
    wait_until 10 ended "$pid" || fail "$context: the process outlived SIGKILL"
    status=0
    wait "$pid" || status=$?
    forget_pid "$pid"
    if [ "$status" -ne 137 ]; then
        cat "$folder/output.log" >&2
        fail "$context: the program ended with status $status before the kill"
    fi
    kills=$((kills + 1))

    "$TYPIST" contains "$log" "$history" || fail "$context: the history is no longer whole in the log"
    read_log
    [ "$LOG_MONTH" == 1 ] || fail "$context: PARAM Month changed"
    [ "$LOG_DATE" == "$today" ] || { [ "$shown" == no ] && [ "$LOG_DATE" == "$date_before" ]; } ||
        fail "$context: PARAM Date is $LOG_DATE"
    [ "$LOG_STOP" == "$stop_before" ] || fail "$context: the stop date changed"
    [ "${LOG_DAY[other]}" == "$other_before" ] || fail "$context: the other day changed"
    counts=${LOG_DAY[d]}
    allowed=no
    for state in "$today_before" "${STATES[@]}"; do
        [ "$counts" == "$state" ] && allowed=yes
    done
    [ "$allowed" == yes ] || fail "$context: today holds \"$counts\", never a state of the fields"

    only_expected_entries "$folder"
    if [ "$shown" == yes ]; then
        for name in $leftovers_before; do
            [ ! -e "$folder/$name" ] || fail "$context: $name is still there after a start-up's save"
        done
    fi
    echo "$context: window $shown, day $counts, $(leftovers "$folder" | wc -l) temporary file(s) left"
done

# One last start to its end leaves nothing behind.
whole_run
[ -z "$(leftovers "$folder")" ] || fail "temporary files outlived a whole run: $(leftovers "$folder")"
"$TYPIST" contains "$log" "$history" || fail "the history is no longer whole in the log"
echo "PASS: $kills kills"
