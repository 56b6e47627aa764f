#!/usr/bin/env bash
# Réglages… in the real report, installed by the real ./run in a throwaway home (as install.sh runs it, the real
# report given as VERRES_PREBUILT_BILAN): autostart and the daily start turned on in the dialog with the keyboard are
# the very files ./run --autostart and --daily HH:MM write, byte for byte; ./run --no-autostart and --no-daily remove
# them; and the dialog shows and removes what ./run wrote. No user manager answers here, and the report says so. A
# Setup.ini edited by hand, in Windows-1252 with comments and odd spacing, keeps every byte throughout. The dialog is
# read as a screen reader reads it (atspi_settings.py), on a D-Bus session of the test's own. Arguments: verres, then
# verres-bilan.
if [ -z "${VERRES_SETTINGS_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
    VERRES_SETTINGS_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../e2e/lib.sh"
require_tools dbus-run-session xprop cmp
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
ensure_display

checkout=$(cd "$(dirname "$0")/../.." && pwd)
unset XDG_DATA_HOME XDG_CONFIG_HOME VERRES_HOME
export HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run"
export VERRES_PREBUILT=$1 VERRES_PREBUILT_BILAN=$2
folder="$HOME/.local/opt/verres"
autostart="$HOME/.config/autostart/verres.desktop"
units="$HOME/.config/systemd/user"

run() {
    "$checkout/run" --no-start "$@" >"$E2E_WORK/run.log" 2>&1 || fail "./run $* failed: $(cat "$E2E_WORK/run.log")"
}

run
[ -x "$folder/verres-bilan" ] || fail "./run did not install the report"
python3 "$checkout/scripts/write_history.py" "$folder" 2009-01-01 "$E2E_TODAY" >/dev/null
cp "$(dirname "$0")/../fixtures/setup/edited.ini" "$folder/Setup.ini"

mapfile -t clock < <(faked_clock "$E2E_TODAY")
env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "${clock[@]}" "$folder/verres-bilan" \
    >"$E2E_WORK/output.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=("$PROGRAM_PID")
report=$(wait_for_window "$PROGRAM_PID")

# windows NAME: the program's visible windows and boxes of that title, newest last.
windows() {
    local window found=()
    # Compared by the window's UTF-8 name: without a UTF-8 locale Qt labels its title's bytes as Latin-1 in WM_NAME,
    # where xdotool's --name would look for "Réglages".
    for window in $(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name . 2>/dev/null); do
        if [ "$(xdotool getwindowname "$window" 2>/dev/null)" == "$1" ] &&
            xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -qE '_NET_WM_WINDOW_TYPE_(NORMAL|DIALOG)'; then
            found+=("$window")
        fi
    done
    [ "${#found[@]}" -gt 0 ] && printf '%s\n' "${found[@]}"
}
no_window() {
    ! windows "$1" >/dev/null
}
# A box over the report: the second window of the report's title.
box() {
    local found
    found=$(windows "Bilan de consommation") || return 1
    [ "$(wc -l <<<"$found")" -ge 2 ] || return 1
    tail -n 1 <<<"$found"
}
no_box() {
    ! box >/dev/null
}

# dialog_shows STATE: the dialog shows what starts Verres as STATE (atspi_settings.py).
dialog_shows() {
    local state
    state=$(/usr/bin/python3 "$(dirname "$0")/atspi_settings.py" "$1") || fail "the dialog: $state"
}

# open_settings STATE: opens Réglages with its mnemonic and waits until it shows what starts Verres as STATE.
open_settings() {
    xdotool windowfocus --sync "$report"
    xdotool key alt+r
    dialog=$(wait_until 20 windows "Réglages") || fail "Alt+R opened no dialog"
    dialog_shows "$1"
    xdotool windowfocus --sync "$dialog"
}

# keys STATE KEY...: presses the keys, then waits until the dialog shows STATE. A button's mnemonic clicks it a moment
# after the key, as the press is shown.
keys() {
    local state=$1
    shift
    xdotool key --delay 40 "$@"
    dialog_shows "$state"
}

# ok: Enter, for the dialog's default button; the dialog closes.
ok() {
    xdotool key Return
    wait_until 30 no_window "Réglages" || fail "the dialog did not close"
}

# Turned on in the dialog, with the keyboard: the box's mnemonic, the daily box's, then the time in its field.
open_settings "0 0 "
keys "1 0 " alt+s
keys "1 1 " alt+j
keys "1 1 20:30" Tab ctrl+a 2 0 colon 3 0
ok
said=$(wait_until 20 box) || fail "nothing was said of the daily start, with no user manager here"
text=$(/usr/bin/python3 "$(dirname "$0")/../report/atspi_box.py") || fail "the box could not be read: $text"
grep -qF "Le lancement de chaque jour à 20:30 est écrit ($units/verres.timer), mais pas encore activé : aucun gestionnaire systemd de l'utilisateur ne répond ici." <<<"$text" ||
    fail "the box said: $text"
xdotool windowfocus --sync "$said"
xdotool key Return
wait_until 10 no_box || fail "the box did not close"
for file in "$autostart" "$units/verres.service" "$units/verres.timer"; do
    [ -f "$file" ] || fail "Réglages did not write $file"
    cp "$file" "$E2E_WORK/settings-$(basename "$file")"
done
cmp -s "$folder/Setup.ini" "$(dirname "$0")/../fixtures/setup/edited.ini" || fail "Setup.ini changed"

# ./run takes them back, and writes the very same files again.
run --no-autostart --no-daily
for file in "$autostart" "$units/verres.service" "$units/verres.timer"; do
    [ ! -e "$file" ] || fail "./run --no-autostart --no-daily left $file"
done
run --autostart --daily 20:30
for file in "$autostart" "$units/verres.service" "$units/verres.timer"; do
    cmp "$file" "$E2E_WORK/settings-$(basename "$file")" >&2 || fail "./run and Réglages write $file differently"
done

# The dialog shows what ./run wrote, and removes it.
open_settings "1 1 20:30"
keys "0 1 20:30" alt+s
keys "0 0 20:30" alt+j
ok
wait_until 5 no_box || fail "a box opened: nothing is left to say"
for file in "$autostart" "$units/verres.service" "$units/verres.timer"; do
    wait_until 10 test ! -e "$file" || fail "Réglages left $file"
done
# An upgrade keeps the choice: nothing starts Verres.
run
if [ -e "$autostart" ] || [ -e "$units/verres.timer" ]; then
    fail "./run brought back what Réglages removed"
fi
cmp -s "$folder/Setup.ini" "$(dirname "$0")/../fixtures/setup/edited.ini" || fail "Setup.ini changed"

xdotool windowfocus --sync "$report"
xdotool key alt+f
wait_for_exit "$PROGRAM_PID"
echo "PASS"
