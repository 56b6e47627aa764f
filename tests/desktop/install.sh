#!/usr/bin/env bash
# The real ./run and ./uninstall in a throwaway home, given the built executable instead of a Release build:
# install, start from the menu entry, upgrade, autostart, uninstall. The menu entry is launched by GLib (as GNOME
# does) and the autostart entry by dex (an XDG autostart runner), so that their Exec lines are read as a desktop
# reads them; the programs they start inherit the faked clock.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools desktop-file-validate gio dex
ensure_display
mapfile -t clock < <(faked_clock "$E2E_TODAY")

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

# mode_is FOLDER MODE: the folder's permission bits, in octal.
mode_is() {
    [ "$(stat -c %a "$1")" == "$2" ] || fail "$1 has mode $(stat -c %a "$1"), not $2"
}

# verres_window: the program's visible window, whoever started it.
verres_window() {
    local windows
    windows=$(xdotool search --onlyvisible --classname '^verres$' 2>/dev/null) || return 1
    printf '%s\n' "${windows%%$'\n'*}"
}
no_verres_window() {
    ! verres_window >/dev/null
}

# Types the day's wine into the window that appeared, and closes it with Enter.
answer_window() {
    local window
    window=$(wait_until 30 verres_window) || fail "the program's window never appeared"
    xdotool windowfocus --sync "$window"
    xdotool type --delay 40 "$1"
    xdotool key Return
    wait_until 30 no_verres_window || fail "the window did not close"
}

folder="$HOME/.local/opt/verres"
menu="$HOME/.local/share/applications/verres.desktop"
icon="$HOME/.local/share/icons/hicolor/scalable/apps/verres.svg"
autostart="$HOME/.config/autostart/verres.desktop"

# Install: the program in its folder, which is private, a menu entry with our icon, and no autostart unless asked
# for.
script run --no-start
cmp -s "$1" "$folder/verres" || fail "the installed program is not the given one"
[ -x "$folder/verres" ] || fail "the installed program cannot be run"
mode_is "$folder" 700
entry_is "$menu" "\"$folder/verres\""
grep -qx 'Icon=verres' "$menu" || fail "the menu entry names no icon"
/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; sys.exit(E.parse(sys.argv[1]).getroot().tag != "{http://www.w3.org/2000/svg}svg")' \
    "$icon" || fail "the icon is not an SVG picture"
[ ! -e "$autostart" ] || fail "autostart was added without being asked for"

# The menu entry starts the installed program, which keeps its data beside itself.
env "${clock[@]}" gio launch "$menu"
answer_window 2
wait_until 10 grep -q '^Wine=2' "$folder/Conso.ini" || fail "the day was not recorded in $folder"
grep -q "^Date=$(day_key "$E2E_TODAY")" "$folder/Conso.ini" || fail "the program did not get the faked clock"

# Upgrade: every file of the user's stays as it was, and the program is replaced (never rewritten in place). The
# folder, left open to others by an earlier version, is made private.
printf '[PARAM]\r\nTolerance=5\r\n' >>"$folder/Setup.ini"
printf '[PARAM]\r\nMonth=11\r\n' >"$folder/Conso2026-11.ini"
echo "mes notes" >"$folder/notes.txt"
chmod 755 "$folder"
data_before=$(data_of "$folder")
inode_before=$(stat -c %i "$folder/verres")
script run --no-start
[ "$(data_of "$folder")" == "$data_before" ] || fail "the upgrade changed the user's files"
[ "$(stat -c %i "$folder/verres")" != "$inode_before" ] || fail "the upgrade rewrote the running program in place"
[ ! -e "$folder/.verres.new" ] || fail "the upgrade left its temporary copy"
mode_is "$folder" 700

# Autostart, opted into: later starts of the day, as the session starts them, end at once and change nothing.
script run --no-start --autostart
entry_is "$autostart" "\"$folder/verres\""
script run --no-start
[ -f "$autostart" ] || fail "an upgrade dropped the autostart entry"
log=$(cat "$folder/Conso.ini")
timeout 60 env "${clock[@]}" dex --verbose --autostart --wait >"$E2E_WORK/dex.log" 2>&1 ||
    fail "dex failed: $(cat "$E2E_WORK/dex.log")"
grep -qF "$folder/verres" "$E2E_WORK/dex.log" || fail "dex did not start the program: $(cat "$E2E_WORK/dex.log")"
[ "$(cat "$folder/Conso.ini")" == "$log" ] || fail "a second start of the day changed the log"
script run --no-start --no-autostart
[ ! -e "$autostart" ] || fail "--no-autostart left the autostart entry"
script run --no-start --autostart

# A second installation, in a folder that exists already and is open to others: the menu entry now starts it, and
# the folder keeps its permissions (it may be shared on purpose), with a word to the user.
other="$E2E_WORK/other"
mkdir -m 755 "$other"
VERRES_HOME="$other" script run --no-start
entry_is "$menu" "\"$other/verres\""
mode_is "$other" 755
grep -qF "other users can open $other" "$E2E_WORK/script.log" || fail "no word about the open folder: $(cat "$E2E_WORK/script.log")"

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

# A relative VERRES_HOME is taken from where ./run is run. When the user has already deleted the folder by hand,
# ./uninstall, given the same folder, still finds and removes its entries.
(cd "$E2E_WORK" && VERRES_HOME=./gone//verres/ script run --no-start --autostart)
entry_is "$menu" "\"$E2E_WORK/gone/verres/verres\""
entry_is "$autostart" "\"$E2E_WORK/gone/verres/verres\""
rm -r "$E2E_WORK/gone"
(cd "$E2E_WORK" && VERRES_HOME=./gone//verres/ script uninstall)
[ ! -e "$menu" ] || fail "uninstall left the menu entry of a folder already gone"
[ ! -e "$autostart" ] || fail "uninstall left the autostart entry of a folder already gone"
[ ! -e "$icon" ] || fail "uninstall left the icon of a folder already gone"

# A folder whose name a shell or a desktop could misread, and XDG folders of the user's choosing: the entries still
# start the program there.
export XDG_DATA_HOME="$E2E_WORK/data home" XDG_CONFIG_HOME="$E2E_WORK/config home"
odd="$E2E_WORK/mes programmes/l'été \$HOME \"copie\""
VERRES_HOME="$odd" script run --no-start --autostart
mode_is "$odd" 700
# In the Exec key, "$" and '"' take a backslash inside the quotes, which as a string value is written twice.
odd_exec="\"$E2E_WORK/mes programmes/l'été \\\\\$HOME \\\\\"copie\\\\\"/verres\""
entry_is "$XDG_DATA_HOME/applications/verres.desktop" "$odd_exec"
entry_is "$XDG_CONFIG_HOME/autostart/verres.desktop" "$odd_exec"
# GLib reads such an Exec key as the desktop entry rules say (dex 0.9 does not unescape "$").
env "${clock[@]}" gio launch "$XDG_CONFIG_HOME/autostart/verres.desktop"
answer_window 3
grep -q '^Wine=3' "$odd/Conso.ini" || fail "the autostarted program did not record the day in $odd"
VERRES_HOME="$odd" script uninstall
[ ! -e "$XDG_CONFIG_HOME/autostart/verres.desktop" ] || fail "uninstall left the autostart entry"
[ ! -e "$XDG_DATA_HOME/applications/verres.desktop" ] || fail "uninstall left the menu entry"
{ [ -f "$odd/Conso.ini" ] && [ -f "$odd/Setup.ini" ]; } || fail "uninstall removed the data"

# GLib looks for the program before it expands "%%" in the Exec key, and no desktop entry can start a path holding a
# line break. The install refuses a folder whose absolute path holds either, however it is named: it says what to
# change and makes nothing. refused FOLDER DIRECTORY ENV=VALUE...: ./run, run from DIRECTORY in that environment,
# refuses the program folder FOLDER.
refused() {
    local folder=$1 directory=$2
    mkdir -p "$directory"
    if (cd "$directory" && env "${@:3}" "$checkout/run" --no-start) >"$E2E_WORK/script.log" 2>&1; then
        fail "the folder $folder was installed"
    fi
    grep -q 'VERRES_HOME' "$E2E_WORK/script.log" || fail "the refusal does not say what to change: $(cat "$E2E_WORK/script.log")"
    [ ! -e "$folder" ] || fail "the refused install left the folder $folder"
}
refused "$E2E_WORK/100%" "$E2E_WORK" VERRES_HOME="$E2E_WORK/100%"
refused "$E2E_WORK/50%/verres" "$E2E_WORK/50%" VERRES_HOME=verres
refused "$E2E_WORK/100% home/.local/opt/verres" "$E2E_WORK" HOME="$E2E_WORK/100% home"
refused "$E2E_WORK/ligne"$'\n'"coupée/verres" "$E2E_WORK/ligne"$'\n'"coupée" VERRES_HOME=verres
refused "$E2E_WORK/fin"$'\n' "$E2E_WORK" VERRES_HOME="$E2E_WORK/fin"$'\n'
echo "PASS"
