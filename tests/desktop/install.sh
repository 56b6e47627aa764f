#!/usr/bin/env bash
# The real ./run and ./uninstall in a throwaway home, given the built executable instead of a Release build:
# install, start from the menu entry, upgrade, autostart, uninstall. The menu entry is launched by GLib (as GNOME
# does) and the autostart entry by dex (an XDG autostart runner), so that their Exec lines are read as a desktop
# reads them.
source "$(dirname "$0")/../e2e/lib.sh"
for tool in desktop-file-validate gio dex; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
ensure_display

checkout=$(cd "$(dirname "$0")/../.." && pwd)
unset XDG_DATA_HOME XDG_CONFIG_HOME VERRES_HOME
export HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" QT_QPA_PLATFORM=xcb
# Only this home's autostart entries: the machine's own (under /etc/xdg) are not ours to start.
export XDG_CONFIG_DIRS="$E2E_WORK/no-system-config"
export VERRES_PREBUILT=$1

script() {
    "$checkout/$1" "${@:2}" >"$E2E_WORK/script.log" 2>&1 || fail "$* failed: $(cat "$E2E_WORK/script.log")"
}

# entry_is FILE EXEC: a valid desktop entry, in French, whose Exec key is EXEC.
entry_is() {
    desktop-file-validate "$1" || fail "$1 is not a valid desktop entry"
    grep -qx 'Name=Verres' "$1" || fail "$1 has no name"
    grep -q "^Comment=.*verres de bière, de vin et d'alcool" "$1" || fail "$1 has no French comment"
    grep -qxF "Exec=$2" "$1" || fail "$1 does not start $2: $(grep ^Exec "$1")"
}

# Files of the program folder other than the executable, with their checksums.
data_of() {
    (cd "$1" && find . -type f ! -name verres -print0 | sort -z | xargs -0 -r sha256sum)
}

program_window() {
    PROGRAM_WINDOW=$(xdotool search --onlyvisible --classname '^verres$' 2>/dev/null | head -n 1)
    [ -n "$PROGRAM_WINDOW" ]
}

# Types the day's wine into the window that appeared, and closes it with Enter.
answer_window() {
    wait_until 30 program_window || fail "the program's window never appeared"
    xdotool windowfocus --sync "$PROGRAM_WINDOW"
    xdotool type --delay 40 "$1"
    xdotool key Return
    wait_until 30 eval '! program_window' || fail "the window did not close"
}

folder="$HOME/.local/opt/verres"
menu="$HOME/.local/share/applications/verres.desktop"
icon="$HOME/.local/share/icons/hicolor/scalable/apps/verres.svg"
autostart="$HOME/.config/autostart/verres.desktop"

# Install: the program in its folder, a menu entry with our icon, and no autostart unless asked for.
script run --no-start
cmp -s "$1" "$folder/verres" || fail "the installed program is not the given one"
[ -x "$folder/verres" ] || fail "the installed program cannot be run"
entry_is "$menu" "\"$folder/verres\""
grep -qx 'Icon=verres' "$menu" || fail "the menu entry names no icon"
/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; sys.exit(E.parse(sys.argv[1]).getroot().tag != "{http://www.w3.org/2000/svg}svg")' \
    "$icon" || fail "the icon is not an SVG picture"
[ ! -e "$autostart" ] || fail "autostart was added without being asked for"

# The menu entry starts the installed program, which keeps its data beside itself.
gio launch "$menu"
answer_window 2
wait_until 10 grep -q '^Wine=2' "$folder/Conso.ini" || fail "the day was not recorded in $folder"

# Upgrade: every file of the user's stays as it was, and the program is replaced (never rewritten in place).
printf '[PARAM]\r\nTolerance=5\r\n' >>"$folder/Setup.ini"
printf '[PARAM]\r\nMonth=11\r\n' >"$folder/Conso2026-11.ini"
echo "mes notes" >"$folder/notes.txt"
data_before=$(data_of "$folder")
inode_before=$(stat -c %i "$folder/verres")
script run --no-start
[ "$(data_of "$folder")" == "$data_before" ] || fail "the upgrade changed the user's files"
[ "$(stat -c %i "$folder/verres")" != "$inode_before" ] || fail "the upgrade rewrote the running program in place"
[ ! -e "$folder/.verres.new" ] || fail "the upgrade left its temporary copy"

# Autostart, opted into: later starts of the day, as the session starts them, end at once and change nothing.
script run --no-start --autostart
entry_is "$autostart" "\"$folder/verres\""
script run --no-start
[ -f "$autostart" ] || fail "an upgrade dropped the autostart entry"
log=$(cat "$folder/Conso.ini")
timeout 60 dex --verbose --autostart --wait >"$E2E_WORK/dex.log" 2>&1 || fail "dex failed: $(cat "$E2E_WORK/dex.log")"
grep -qF "$folder/verres" "$E2E_WORK/dex.log" || fail "dex did not start the program: $(cat "$E2E_WORK/dex.log")"
[ "$(cat "$folder/Conso.ini")" == "$log" ] || fail "a second start of the day changed the log"
script run --no-start --no-autostart
[ ! -e "$autostart" ] || fail "--no-autostart left the autostart entry"
script run --no-start --autostart

# A second installation elsewhere, with no data yet: the menu entry now starts it.
other="$E2E_WORK/other"
VERRES_HOME="$other" script run --no-start
entry_is "$menu" "\"$other/verres\""

# Uninstall the first: its program and its autostart entry go, the other's menu entry stays, the data stays.
data_before=$(data_of "$folder")
script uninstall
[ ! -e "$folder/verres" ] || fail "uninstall left the program"
[ ! -e "$autostart" ] || fail "uninstall left the autostart entry"
entry_is "$menu" "\"$other/verres\""
[ -f "$icon" ] || fail "uninstall took the icon of the other installation's menu entry"
[ "$(data_of "$folder")" == "$data_before" ] || fail "uninstall touched the user's files"
for kept in Conso.ini Setup.ini Conso2026-11.ini notes.txt; do
    [ -f "$folder/$kept" ] || fail "uninstall removed $kept"
done

# Uninstall the other: with no data, its folder goes too, and so do the menu entry and the icon.
VERRES_HOME="$other" script uninstall
[ ! -e "$other" ] || fail "uninstall left an empty program folder"
[ ! -e "$menu" ] || fail "uninstall left the menu entry"
[ ! -e "$icon" ] || fail "uninstall left the icon"

# A folder whose name a shell or a desktop could misread, and XDG folders of the user's choosing: the entries still
# start the program there.
export XDG_DATA_HOME="$E2E_WORK/data home" XDG_CONFIG_HOME="$E2E_WORK/config home"
odd="$E2E_WORK/mes programmes/l'été \$HOME \"copie\""
VERRES_HOME="$odd" script run --no-start --autostart
# In the Exec key, "$" and '"' take a backslash inside the quotes, which as a string value is written twice.
odd_exec="\"$E2E_WORK/mes programmes/l'été \\\\\$HOME \\\\\"copie\\\\\"/verres\""
entry_is "$XDG_DATA_HOME/applications/verres.desktop" "$odd_exec"
entry_is "$XDG_CONFIG_HOME/autostart/verres.desktop" "$odd_exec"
# GLib reads such an Exec key as the desktop entry rules say (dex 0.9 does not unescape "$").
gio launch "$XDG_CONFIG_HOME/autostart/verres.desktop"
answer_window 3
grep -q '^Wine=3' "$odd/Conso.ini" || fail "the autostarted program did not record the day in $odd"
VERRES_HOME="$odd" script uninstall
[ ! -e "$XDG_CONFIG_HOME/autostart/verres.desktop" ] || fail "uninstall left the autostart entry"
[ ! -e "$XDG_DATA_HOME/applications/verres.desktop" ] || fail "uninstall left the menu entry"
[ -f "$odd/Conso.ini" ] && [ -f "$odd/Setup.ini" ] || fail "uninstall removed the data"

# GLib looks for the program before it expands "%%" in the Exec key, so a folder named with "%" cannot be started
# from a menu: the install refuses it and says why.
if VERRES_HOME="$E2E_WORK/100%" "$checkout/run" --no-start >"$E2E_WORK/script.log" 2>&1; then
    fail "a folder named with % was installed"
fi
grep -q 'VERRES_HOME' "$E2E_WORK/script.log" || fail "the refusal does not say what to change: $(cat "$E2E_WORK/script.log")"
[ ! -e "$E2E_WORK/100%" ] || fail "the refused install left a folder"
echo "PASS"
