# shellcheck shell=bash
# Sourced by the crash tests that drive the real executable: the end-to-end helpers, and reading the log the way the
# program reads it. Arguments of the sourcing script: the verres executable, then verres_typist.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"

VERRES=$1
TYPIST=$2
{ [ -x "$VERRES" ] && [ -x "$TYPIST" ]; } || fail "usage: $0 VERRES VERRES_TYPIST"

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
    local path
    for path in "$1"/.Conso.ini.verres-tmp.* "$1"/.Setup.ini.verres-tmp.*; do
        [[ ${path##*/} =~ ^\.(Conso|Setup)\.ini\.verres-tmp\.[0-9a-f]{8}$ ]] && printf '%s\n' "${path##*/}"
    done
    return 0
}

# only_expected_entries FOLDER: nothing but the program, its output, its files and temporary leftovers.
only_expected_entries() {
    local path name extra=()
    for path in "$1"/* "$1"/.*; do
        name=${path##*/}
        case $name in
            . | .. | verres | output.log | Conso.ini | Setup.ini) ;;
            *) [[ $name =~ ^\.(Conso|Setup)\.ini\.verres-tmp\.[0-9a-f]{8}$ ]] || [ ! -e "$path" ] || extra+=("$name") ;;
        esac
    done
    [ "${#extra[@]}" -eq 0 ] || fail "unexpected files beside the program: ${extra[*]}"
}

# write_history FILE: a year of earlier days, 01/01/2008 to 19/01/2009, after a section that is not a day and holds a
# comment.
write_history() {
    {
        printf '[Notes]\r\n; journal tenu depuis Windows\r\nRemarque=f\xeate chez Andr\xe9\r\n\r\n'
        local day n=0
        for day in $(seq 0 384 | sed 's/^/2008-01-01 + /; s/$/ days/' | date -f - +%d/%m/%Y); do
            printf '[%s]\r\nBeer=%d\r\nWine=%d\r\nAlcool=%d\r\n' "$day" $((n % 3)) $((n % 5)) $((n % 2))
            n=$((n + 1))
        done
    } >"$1"
}

# window_or_gone PID: true once the process shows its window, which it prints, or has ended.
window_or_gone() {
    program_window "$1" || ended "$1"
}
