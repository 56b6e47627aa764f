#!/usr/bin/env bash
# An export from the real report, through Qt's own file dialog, over one of Verres's files: the log, the settings, an
# archive, either program (through a link: the dialog adds an extension to a name without one), a link to the log and
# a path through "sub/..". Each name is typed into the dialog as a user would, Qt's question about replacing an
# existing file answered yes; the report must refuse with its French reason in its error box and leave every file
# byte for byte as it was. A name of the user's own is then written. The box's text is read as a screen reader reads
# it (atspi_box.py), on a D-Bus session of the test's own.
if [ -z "${VERRES_EXPORT_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
    VERRES_EXPORT_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../e2e/lib.sh"
require_tools dbus-run-session sha256sum xprop
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
ensure_display

folder="$E2E_WORK/verres"
exports="$E2E_WORK/exports"
mkdir -p "$folder/sub" "$exports"
cp "$1" "$folder/verres"
cp "$2" "$folder/verres-bilan"
python3 "$(dirname "$0")/../../scripts/write_history.py" "$folder" 2009-09-01 2010-01-20
printf '[PARAM]\r\nTolerance=3\r\n' >"$folder/Setup.ini"
ln -s "$folder/Conso.ini" "$exports/lien.pdf"
# The dialog adds the format's extension to a name that has none, so the programs are reached through links.
ln -s "$folder/verres" "$exports/verres.pdf"
ln -s "$folder/verres-bilan" "$exports/bilan.csv"
archive=$(cd "$folder" && find . -maxdepth 1 -name 'Conso20*.ini' -printf '%f\n' | sort | head -n 1)
[ -n "$archive" ] || fail "write_history.py wrote no archive"

snapshot() {
    (cd "$folder" && find . -type f -exec sha256sum {} + | sort -k 2)
    readlink "$exports/lien.pdf" "$exports/verres.pdf" "$exports/bilan.csv"
}
before=$(snapshot)

mapfile -t clock < <(faked_clock 2010-01-20)
env HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${clock[@]}" \
    "$folder/verres-bilan" >"$E2E_WORK/output.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=("$PROGRAM_PID")
report=$(wait_for_window "$PROGRAM_PID")

# windows NAME: the program's visible windows and boxes of that title, newest last; not the list of completions the
# file dialog shows while a name is typed, which is a popup of its own.
windows() {
    local window found=()
    for window in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name "^$1\$" 2>/dev/null); do
        if xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -qE '_NET_WM_WINDOW_TYPE_(NORMAL|DIALOG)'; then
            found+=("$window")
        fi
    done
    [ "${#found[@]}" -gt 0 ] && printf '%s\n' "${found[@]}"
}
# second_window NAME: the second window of that title (a box over the window or over the dialog); fails while there
# is none.
second_window() {
    local found
    found=$(windows "$1") || return 1
    [ "$(wc -l <<<"$found")" -ge 2 ] || return 1
    tail -n 1 <<<"$found"
}
# no_second_window NAME: the box of that title has gone.
no_second_window() {
    ! second_window "$1" >/dev/null
}

# Qt's question about replacing a file is in French, the report having loaded Qt's translation at its start: "Oui"
# ("&Oui"). The key is never guessed: a stray "o" would press the error box's "&OK" and close it before it is read.
yes_key=o

# dialog_done: the file dialog has closed, after its question about replacing the file, if it asked one, was
# answered yes. The answer goes only to a question still on the screen, and is given once until the question has had
# time to go.
dialog_done() {
    local question
    if question=$(second_window "Exporter le bilan"); then
        if xdotool windowfocus --sync "$question" 2>/dev/null; then
            xdotool key "$yes_key"
        fi
        wait_until 5 no_second_window "Exporter le bilan" || true
        return 1
    fi
    ! windows "Exporter le bilan" >/dev/null
}

# export_to PATH: Exporter…, the path typed into the dialog's file name, Enter.
export_to() {
    xdotool windowfocus --sync "$report"
    xdotool key alt+x
    local dialog
    dialog=$(wait_until 20 windows "Exporter le bilan") || fail "Exporter… opened no dialog"
    xdotool windowfocus --sync "$dialog"
    xdotool key ctrl+a
    xdotool type --delay 15 "$1"
    xdotool key Return
    # The list of completions the dialog shows while typing may take the first Enter. A second one goes only to a
    # dialog still open: on a loaded machine the first may have been taken late, and a second Enter would then close
    # the error box before it is read.
    if ! wait_until 10 dialog_done; then
        if windows "Exporter le bilan" >/dev/null; then
            xdotool key Return
        fi
        wait_until 10 dialog_done || fail "the file dialog did not take $1"
    fi
}

# shown_windows: each visible window of the program, its title and its type, for a failure to say what was there.
shown_windows() {
    local window
    for window in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null); do
        printf '"%s" %s; ' "$(xdotool getwindowname "$window")" \
            "$(xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')"
    done
}

# error_text: the text of the report's error box, which is then closed.
error_text() {
    local box text
    box=$(wait_until 20 second_window "Bilan de consommation") ||
        fail "no error box after the export; the program's windows: $(shown_windows)"
    text=$(/usr/bin/python3 "$(dirname "$0")/atspi_box.py") || fail "the error box could not be read: $text"
    xdotool windowfocus --sync "$box"
    xdotool key Return
    wait_until 10 no_second_window "Bilan de consommation" || fail "the error box did not close"
    printf '%s\n' "$text"
}

refused() {
    printf 'Écriture refusée : %s un fichier de Verres (historique, réglages, questionnaire, archive ou programme), qu'"'"'un export ne remplace jamais. Choisissez un autre nom.\n' "$1"
}

declare -A expected=(
    ["$folder/Conso.ini"]=$(refused "$folder/Conso.ini est")
    ["$folder/Setup.ini"]=$(refused "$folder/Setup.ini est")
    ["$folder/$archive"]=$(refused "$folder/$archive est")
    ["$exports/verres.pdf"]=$(refused "$exports/verres.pdf mène à $folder/verres,")
    ["$exports/bilan.csv"]=$(refused "$exports/bilan.csv mène à $folder/verres-bilan,")
    ["$exports/lien.pdf"]=$(refused "$exports/lien.pdf mène à $folder/Conso.ini,")
)
for target in "$folder/Conso.ini" "$folder/Setup.ini" "$folder/$archive" "$exports/verres.pdf" "$exports/bilan.csv" \
    "$exports/lien.pdf"; do
    export_to "$target"
    shown=$(error_text)
    [ "$shown" == "${expected[$target]}" ] || fail "an export to $target showed '$shown'"
    [ "$(snapshot)" == "$before" ] || fail "an export to $target changed the program's files"
done

# Through a folder and "..": the dialog may tidy the path before the report sees it, so the reason names either.
export_to "$folder/sub/../Conso.ini"
shown=$(error_text)
[ "$shown" == "$(refused "$folder/sub/../Conso.ini est")" ] || [ "$shown" == "$(refused "$folder/Conso.ini est")" ] ||
    fail "an export to sub/../Conso.ini showed '$shown'"
[ "$(snapshot)" == "$before" ] || fail "an export through sub/.. changed the program's files"

# Another name, chosen through the dialog again, is written.
export_to "$exports/bilan.pdf"
wait_until 20 test -s "$exports/bilan.pdf" || fail "the export to a name of the user's own was not written"
head -c 5 "$exports/bilan.pdf" | grep -q '%PDF-' || fail "bilan.pdf is not a PDF"
! second_window "Bilan de consommation" >/dev/null || fail "the export to bilan.pdf showed an error"
[ "$(snapshot)" == "$before" ] || fail "the export to bilan.pdf changed the program's files"

xdotool windowfocus --sync "$report"
xdotool key alt+f
wait_for_exit "$PROGRAM_PID"
echo "PASS"
