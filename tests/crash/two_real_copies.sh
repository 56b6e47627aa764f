#!/usr/bin/env bash
# Two copies of the real program, started on different days by faked clocks, share one log and are typed into in
# turn. After every key each day holds the counts of its own window, and PARAM holds the last write of every key:
# no copy ever writes back a stale value the other has replaced. The closings write the stop date in turn.
source "$(dirname "$0")/crashlib.sh"
ensure_display

folder="$E2E_WORK/verres"
install_program "$VERRES" "$folder"
log="$folder/Conso.ini"
history="$E2E_WORK/history"
write_history "$history"
{
    printf '[PARAM]\r\nMonth=1\r\nDate=19/01/2009\r\n'
    cat "$history"
} >"$log"

# expect SECTION KEY VALUE: the log holds it, now or within a few seconds.
value_is() {
    [ "$(log_value "$log" "$1" "$2")" == "$3" ]
}
expect() {
    wait_until 10 value_is "$1" "$2" "$3" || fail "$1 $2 is $(log_value "$log" "$1" "$2"), not $3"
}

# The copy of the 20th opens first; the log has no stop date, so its start-up writes one.
start_program "$folder" 2009-01-20
first_pid=$PROGRAM_PID
first_window=$(wait_for_window "$first_pid")
expect PARAM Date 20/01/2009
expect PARAM "Stop Date" 20/01/2009

start_program "$folder" 2009-01-21
second_pid=$PROGRAM_PID
second_window=$(wait_for_window "$second_pid")
expect PARAM Date 21/01/2009

# press WINDOW KEY DAY COUNTS: the key in that window, after which its day holds COUNTS ("beer wine alcool") and the
# other copy's day and PARAM are as they were.
declare -A held=([20/01/2009]=absent [21/01/2009]=absent)
press() {
    local window=$1 key=$2 day=$3 counts=$4 other
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers "$key"
    wait_until 10 counts_are "$log" "$day" "$counts" ||
        fail "after $key on $day the day holds \"$(day_counts "$log" "$day")\", not \"$counts\""
    held[$day]=$counts
    for other in "${!held[@]}"; do
        counts_are "$log" "$other" "${held[$other]}" || fail "after $key on $day, $other changed"
    done
    value_is PARAM Date 21/01/2009 || fail "after $key on $day, PARAM Date went back to an older value"
    value_is PARAM "Stop Date" 20/01/2009 || fail "after $key on $day, the stop date changed"
    "$TYPIST" contains "$log" "$history" || fail "after $key on $day, the history is no longer whole"
}

# Both windows start with the wine field focused; Tab moves on to the spirits, two shift+Tab back to the beer.
press "$first_window" 3 20/01/2009 "0 3 0"
press "$second_window" 1 21/01/2009 "0 1 0"
press "$first_window" 2 20/01/2009 "0 32 0"
press "$second_window" Tab 21/01/2009 "0 1 0"
press "$second_window" 4 21/01/2009 "0 1 4"
press "$first_window" Tab 20/01/2009 "0 32 0"
press "$first_window" 5 20/01/2009 "0 32 5"
press "$second_window" BackSpace 21/01/2009 "0 1 0"
press "$first_window" shift+Tab 20/01/2009 "0 32 5"
press "$first_window" shift+Tab 20/01/2009 "0 32 5"
press "$first_window" 7 20/01/2009 "7 32 5"
press "$second_window" 9 21/01/2009 "0 1 9"

# The later day closes first and writes its stop date; the earlier day's closing is the last write, and it stands.
xdotool windowfocus --sync "$second_window"
xdotool key Return
wait_for_exit "$second_pid"
expect PARAM "Stop Date" 21/01/2009
xdotool windowfocus --sync "$first_window"
xdotool key Return
wait_for_exit "$first_pid"
expect PARAM "Stop Date" 20/01/2009
expect PARAM Date 21/01/2009
expect PARAM Month 1
counts_are "$log" 20/01/2009 "7 32 5" || fail "the 20th lost its counts at the closing"
counts_are "$log" 21/01/2009 "0 1 9" || fail "the 21st lost its counts at the closing"
"$TYPIST" contains "$log" "$history" || fail "the history is no longer whole"
[ -z "$(leftovers "$folder")" ] || fail "temporary files left behind: $(leftovers "$folder")"
echo "PASS"
