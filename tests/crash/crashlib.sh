# Sourced by the crash tests that drive the real executable: the end-to-end helpers, a faked clock, and reading the
# log the way the program reads it. Arguments of the sourcing script: the verres executable, then verres_typist.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

VERRES=$1
TYPIST=$2
[ -x "$VERRES" ] && [ -x "$TYPIST" ] || fail "usage: $0 VERRES VERRES_TYPIST"

FAKETIME_LIB=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1 || true)
[ -n "$FAKETIME_LIB" ] || { echo "SKIP: libfaketime is not installed"; exit 77; }

# hold_display: the X server, left without a client, resets itself and refuses connections meanwhile. Between two
# runs of the program nothing else may be connected, so a silent client stays connected for the whole test.
hold_display() {
    ensure_display
    command -v xprop >/dev/null || return 0
    xprop -root -spy >/dev/null 2>&1 &
    E2E_PIDS+=($!)
    wait_until 10 xdotool getmouselocation >/dev/null 2>&1 || fail "the X server does not answer"
}

# on_day YYYY-MM-DD: sets ON_DAY to the environment that starts the program at 08:00 that day, its clock running on
# from there. The sanitizer must accept a library loaded before it. File times stay true: faked ones make fontconfig
# rebuild its system-wide caches at every start.
on_day() {
    ON_DAY=("LD_PRELOAD=$FAKETIME_LIB" "FAKETIME=@$1 08:00:00" NO_FAKE_STAT=1
        "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
}

# counts_are FILE DAY COUNTS: the day holds those counts ("beer wine alcool").
counts_are() {
    [ "$(day_counts "$1" "$2")" == "$3" ]
}

# log_value FILE SECTION KEY: the value as the program reads it, or <absent>.
log_value() {
    "$TYPIST" value "$@"
}

# day_counts FILE DAY: "beer wine alcool" of that day, or "absent".
day_counts() {
    local values
    values=$("$TYPIST" value "$1" "$2" Beer "$2" Wine "$2" Alcool | tr '\n' ' ')
    if [[ "$values" == "<absent> "* ]]; then
        echo absent
    else
        echo "${values% }"
    fi
}

# leftovers FOLDER: the temporary files a killed write left there, one a line.
leftovers() {
    ls -A "$1" | grep -E '^\.(Conso|Setup)\.ini\.verres-tmp\.[0-9a-f]{8}$' || true
}

# only_expected_entries FOLDER: nothing but the program, its output, its files and temporary leftovers.
only_expected_entries() {
    local extra
    extra=$(ls -A "$1" | grep -vxE 'verres|output\.log|Conso\.ini|Setup\.ini|\.(Conso|Setup)\.ini\.verres-tmp\.[0-9a-f]{8}' ||
        true)
    [ -z "$extra" ] || fail "unexpected files beside the program: $extra"
}

# write_history FILE: a year of earlier days, 01/01/2008 to 19/01/2009, after a section that is not a day and holds a
# comment.
write_history() {
    {
        printf '[Notes]\r\n; journal tenu depuis Windows\r\nRemarque=f\xeate chez Andr\xe9\r\n\r\n'
        local day n=0
        for n in $(seq 0 384); do
            echo "2008-01-01 + $n days"
        done | date -f - +%d/%m/%Y | while read -r day; do
            printf '[%s]\r\nBeer=%d\r\nWine=%d\r\nAlcool=%d\r\n' "$day" $((n % 3)) $((n % 5)) $((n % 2))
            n=$((n + 1))
        done
    } >"$1"
}

# window_or_gone PID: true once the process shows its window (PROGRAM_WINDOW set) or has ended.
window_or_gone() {
    window_shown "$1" || ! running "$1"
}
