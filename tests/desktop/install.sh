#!/usr/bin/env bash
# The real ./run and ./uninstall in a throwaway home, given the built executable instead of a Release build (and a
# stand-in for the report): install, start from the menu entries, upgrade, autostart, the daily start, uninstall.
# The menu entries and the report's action are launched by GLib (as GNOME does) and the autostart entry by dex (an
# XDG autostart runner), so that their Exec lines are read as a desktop reads them; the programs they start inherit
# the faked clock. The daily start's units are checked by systemd's own parser (systemd-analyze verify); no user
# manager runs here, so one that answers is played by a stand-in for systemctl.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools desktop-file-validate gio dex systemd-analyze
ensure_display
mapfile -t clock < <(faked_clock "$E2E_TODAY")

checkout=$(cd "$(dirname "$0")/../.." && pwd)
unset XDG_DATA_HOME XDG_CONFIG_HOME VERRES_HOME
export HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" QT_QPA_PLATFORM=xcb
# Only this home's autostart entries: the machine's own (under /etc/xdg) are not ours to start.
export XDG_CONFIG_DIRS="$E2E_WORK/no-system-config"
export VERRES_PREBUILT=$1 VERRES_PREBUILT_BILAN="$E2E_WORK/verres-bilan"

# The report stands in as a script that notes how it was started: the path it was run as, then its arguments.
report_log="$E2E_WORK/report.log"
cat >"$VERRES_PREBUILT_BILAN" <<EOF
#!/bin/sh
printf '%s\n' "\$0" "\$@" >>'$report_log'
EOF
chmod +x "$VERRES_PREBUILT_BILAN"

# report_started_as PATH: the report was started, once, as PATH and with no argument.
report_started_as() {
    wait_until 10 test -s "$report_log" || fail "the report was not started"
    [ "$(cat "$report_log")" == "$1" ] || fail "the report was started as: $(cat "$report_log"), not as $1"
    rm "$report_log"
}

# launch_action ENTRY ACTION: starts the desktop action as GLib does for a desktop's menu.
launch_action() {
    /usr/bin/python3 - "$@" <<'EOF' || fail "GLib could not start the action $2 of $1"
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
entry = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
if entry is None or sys.argv[2] not in entry.list_actions():
    sys.exit(1)
entry.launch_action(sys.argv[2], None)
EOF
}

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

# action_is ENTRY EXEC: the menu entry offers the action "Bilan", whose Exec key is EXEC.
action_is() {
    grep -qx 'Actions=Bilan;' "$1" || fail "$1 offers no action Bilan"
    [ "$(sed -n '/^\[Desktop Action Bilan\]$/,/^\[/s/^Exec=//p' "$1")" == "$2" ] ||
        fail "the action Bilan of $1 does not start $2"
}

# report_entry_is FILE EXEC: the report's menu entry, valid, in French, with our icon, whose Exec key is EXEC.
report_entry_is() {
    desktop-file-validate "$1" || fail "$1 is not a valid desktop entry"
    grep -qx 'Name=Bilan de consommation' "$1" || fail "$1 has no name"
    grep -q '^Comment=Tout votre historique de verres' "$1" || fail "$1 has no French comment"
    grep -qx 'Icon=verres' "$1" || fail "$1 names no icon"
    grep -qxF "Exec=$2" "$1" || fail "$1 does not start $2: $(grep ^Exec "$1")"
}

# daily_is TIME EXECSTART: both units of the daily start are in the user's systemd folder, systemd finds nothing to
# say about them, and they start EXECSTART every day at TIME, catching up a missed time, in the graphical session.
daily_is() {
    local units=${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user
    systemd-analyze --user verify "$units/verres.timer" "$units/verres.service" >"$E2E_WORK/verify.log" 2>&1 ||
        fail "systemd rejects the daily units: $(cat "$E2E_WORK/verify.log")"
    ! grep -q verres "$E2E_WORK/verify.log" || fail "systemd warns about the daily units: $(cat "$E2E_WORK/verify.log")"
    grep -qxF "OnCalendar=*-*-* $1:00" "$units/verres.timer" || fail "the timer is not set to $1 every day"
    grep -qx 'Persistent=true' "$units/verres.timer" || fail "the timer does not catch up a missed time"
    grep -qx 'WantedBy=timers.target' "$units/verres.timer" || fail "the timer cannot be enabled"
    grep -qx 'PartOf=graphical-session.target' "$units/verres.service" || fail "the service outlives the session"
    grep -qx 'After=graphical-session.target' "$units/verres.service" || fail "the service may start before the session"
    grep -qxF "ExecStart=$2" "$units/verres.service" ||
        fail "the service does not start $2: $(grep ^ExecStart "$units/verres.service")"
}

# no_daily: neither unit of the daily start is left.
no_daily() {
    local units=${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user
    [ ! -e "$units/verres.timer" ] || fail "the timer was left"
    [ ! -e "$units/verres.service" ] || fail "the service was left"
}

# Files of the program folder other than the executables, with their checksums.
data_of() {
    (cd "$1" && find . -type f ! -name verres ! -name verres-bilan -print0 | sort -z | xargs -0 -r sha256sum)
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
report_entry="$HOME/.local/share/applications/verres-bilan.desktop"
icon="$HOME/.local/share/icons/hicolor/scalable/apps/verres.svg"
autostart="$HOME/.config/autostart/verres.desktop"
units="$HOME/.config/systemd/user"

# Install: both programs in their folder, which is private, a menu entry for each with our icon, the report also as
# an action of the daily window's entry, and neither autostart nor a daily start unless asked for.
script run --no-start
cmp -s "$1" "$folder/verres" || fail "the installed program is not the given one"
cmp -s "$VERRES_PREBUILT_BILAN" "$folder/verres-bilan" || fail "the installed report is not the given one"
[ -x "$folder/verres" ] || fail "the installed program cannot be run"
[ -x "$folder/verres-bilan" ] || fail "the installed report cannot be run"
mode_is "$folder" 700
entry_is "$menu" "\"$folder/verres\""
action_is "$menu" "\"$folder/verres-bilan\""
report_entry_is "$report_entry" "\"$folder/verres-bilan\""
grep -qx 'Icon=verres' "$menu" || fail "the menu entry names no icon"
/usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; sys.exit(E.parse(sys.argv[1]).getroot().tag != "{http://www.w3.org/2000/svg}svg")' \
    "$icon" || fail "the icon is not an SVG picture"
[ ! -e "$autostart" ] || fail "autostart was added without being asked for"
no_daily

# The menu entry starts the installed program, which keeps its data beside itself; the report's entry and the
# action start the installed report.
env "${clock[@]}" gio launch "$menu"
answer_window 2
wait_until 10 grep -q '^Wine=2' "$folder/Conso.ini" || fail "the day was not recorded in $folder"
grep -q "^Date=$(day_key "$E2E_TODAY")" "$folder/Conso.ini" || fail "the program did not get the faked clock"
gio launch "$report_entry"
report_started_as "$folder/verres-bilan"
launch_action "$menu" Bilan
report_started_as "$folder/verres-bilan"

# Upgrade: every file of the user's stays as it was, and the program is replaced (never rewritten in place). The
# folder, left open to others by an earlier version, is made private.
printf '[PARAM]\r\nTolerance=5\r\n' >>"$folder/Setup.ini"
printf '[PARAM]\r\nMonth=11\r\n' >"$folder/Conso2026-11.ini"
echo "mes notes" >"$folder/notes.txt"
chmod 755 "$folder"
data_before=$(data_of "$folder")
inode_before=$(stat -c %i "$folder/verres")
report_inode_before=$(stat -c %i "$folder/verres-bilan")
script run --no-start
[ "$(data_of "$folder")" == "$data_before" ] || fail "the upgrade changed the user's files"
[ "$(stat -c %i "$folder/verres")" != "$inode_before" ] || fail "the upgrade rewrote the running program in place"
[ "$(stat -c %i "$folder/verres-bilan")" != "$report_inode_before" ] ||
    fail "the upgrade rewrote the running report in place"
[ ! -e "$folder/.verres.new" ] || fail "the upgrade left its temporary copy"
[ ! -e "$folder/.verres-bilan.new" ] || fail "the upgrade left its temporary copy of the report"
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

# The daily start: a timer and its service that systemd takes, at the time asked for. No user manager runs here, so
# the install says that it did not enable them, and how to.
script run --no-start --daily 20:00
daily_is 20:00 ":\"$folder/verres\""
grep -q 'not enabled.*systemctl --user enable --now verres.timer' "$E2E_WORK/script.log" ||
    fail "no word on enabling the timer: $(cat "$E2E_WORK/script.log")"
# Another time replaces the first.
script run --no-start --daily=07:30
daily_is 07:30 ":\"$folder/verres\""
# An upgrade keeps the time and brings the units up to date (here, units an older install left incomplete).
cp "$units/verres.timer" "$E2E_WORK/timer.current"
cp "$units/verres.service" "$E2E_WORK/service.current"
sed -i '/^Persistent=/d' "$units/verres.timer"
sed -i '/^PartOf=/d' "$units/verres.service"
script run --no-start
daily_is 07:30 ":\"$folder/verres\""
cmp -s "$units/verres.timer" "$E2E_WORK/timer.current" || fail "the upgrade did not bring the timer up to date"
cmp -s "$units/verres.service" "$E2E_WORK/service.current" || fail "the upgrade did not bring the service up to date"

# Anything but a time as HH:MM is refused with a word on what to give, before anything is done.
units_before=$(cat "$units/verres.timer" "$units/verres.service")
inode_before=$(stat -c %i "$folder/verres")
for time in 24:00 7:30 07:60 0730 07:30:00 "" " 07:30" "07:30 " 7h30 "０７:３０" --no-start; do
    if "$checkout/run" --no-start --daily "$time" >"$E2E_WORK/script.log" 2>&1; then
        fail "./run --daily \"$time\" was taken"
    fi
    grep -q 'HH:MM' "$E2E_WORK/script.log" || fail "the refusal of \"$time\" says: $(cat "$E2E_WORK/script.log")"
done
if "$checkout/run" --no-start --daily >"$E2E_WORK/script.log" 2>&1; then
    fail "./run --daily with no time was taken"
fi
grep -q 'HH:MM' "$E2E_WORK/script.log" || fail "the refusal of no time says: $(cat "$E2E_WORK/script.log")"
[ "$(cat "$units/verres.timer" "$units/verres.service")" == "$units_before" ] || fail "a refused time changed the units"
[ "$(stat -c %i "$folder/verres")" == "$inode_before" ] || fail "a refused time still installed the program"

# Removed: both units go, and so does the manager's note of when the timer last fired. Had the timer been enabled
# in a session whose manager is not running now, its enabling link goes too.
stamp="$HOME/.local/share/systemd/timers/stamp-verres.timer"
mkdir -p "$units/timers.target.wants" "$(dirname "$stamp")"
ln -s "$units/verres.timer" "$units/timers.target.wants/verres.timer"
touch "$stamp"
script run --no-start --no-daily
no_daily
[ ! -L "$units/timers.target.wants/verres.timer" ] || fail "--no-daily left the timer's enabling link"
[ ! -e "$stamp" ] || fail "--no-daily left the timer's stamp"

# With a user manager, played by its socket and a stand-in for systemctl that notes every call and whether the timer
# was on disk then: the install reloads the units, then enables the timer; removing disables it while its unit is
# still there, then reloads.
mkdir -p "$XDG_RUNTIME_DIR/systemd" "$E2E_WORK/manager"
/usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' \
    "$XDG_RUNTIME_DIR/systemd/private"
calls="$E2E_WORK/systemctl.log"
cat >"$E2E_WORK/manager/systemctl" <<EOF
#!/bin/bash
[ -e '$units/verres.timer' ] && timer=present || timer=absent
echo "\$* (timer \$timer)" >>'$calls'
[ -z "\${MANAGER_HANGS:-}" ] || exec sleep 600
EOF
chmod +x "$E2E_WORK/manager/systemctl"
# calls_were CALL...: what systemctl was asked since the last look, questions about the manager aside.
calls_were() {
    local asked
    asked=$(grep -v '^--user show ' "$calls")
    [ "$asked" == "$(printf '%s\n' "$@")" ] || fail "systemctl was asked: $asked"
    rm "$calls"
}
PATH="$E2E_WORK/manager:$PATH" script run --no-start --daily 20:00
daily_is 20:00 ":\"$folder/verres\""
calls_were "--user daemon-reload (timer present)" "--user enable --now verres.timer (timer present)"
grep -q 'starts every day at 20:00' "$E2E_WORK/script.log" ||
    fail "no word on the daily start: $(cat "$E2E_WORK/script.log")"
PATH="$E2E_WORK/manager:$PATH" script run --no-start --no-daily
no_daily
calls_were "--user disable --now verres.timer (timer present)" "--user daemon-reload (timer absent)"
# A manager that does not answer holds nothing up: the units are written, and the install says they are not enabled.
MANAGER_HANGS=yes PATH="$E2E_WORK/manager:$PATH" timeout 60 "$checkout/run" --no-start --daily 20:00 \
    >"$E2E_WORK/script.log" 2>&1 ||
    fail "./run --daily with a manager that does not answer: $(cat "$E2E_WORK/script.log")"
daily_is 20:00 ":\"$folder/verres\""
grep -q 'not enabled' "$E2E_WORK/script.log" || fail "no word on the timer left disabled: $(cat "$E2E_WORK/script.log")"
rm "$XDG_RUNTIME_DIR/systemd/private" "$calls"

# A second installation, in a folder that exists already and is open to others: the menu entries and the daily
# start now start it, and the folder keeps its permissions (it may be shared on purpose), with a word to the user.
other="$E2E_WORK/other"
mkdir -m 755 "$other"
VERRES_HOME="$other" script run --no-start --daily 21:15
entry_is "$menu" "\"$other/verres\""
action_is "$menu" "\"$other/verres-bilan\""
report_entry_is "$report_entry" "\"$other/verres-bilan\""
daily_is 21:15 ":\"$other/verres\""
mode_is "$other" 755
grep -qF "other users can open $other" "$E2E_WORK/script.log" || fail "no word about the open folder: $(cat "$E2E_WORK/script.log")"

# Uninstall the first: its programs and its autostart entry go, the other's menu entries and daily start stay, the
# data stays.
data_before=$(data_of "$folder")
script uninstall
[ ! -e "$folder/verres" ] || fail "uninstall left the program"
[ ! -e "$folder/verres-bilan" ] || fail "uninstall left the report"
[ ! -e "$autostart" ] || fail "uninstall left the autostart entry"
entry_is "$menu" "\"$other/verres\""
report_entry_is "$report_entry" "\"$other/verres-bilan\""
daily_is 21:15 ":\"$other/verres\""
[ -f "$icon" ] || fail "uninstall took the icon of the other installation's menu entries"
[ "$(data_of "$folder")" == "$data_before" ] || fail "uninstall touched the user's files"
for kept in Conso.ini Setup.ini Conso2026-11.ini notes.txt; do
    [ -f "$folder/$kept" ] || fail "uninstall removed $kept"
done

# Uninstall the other: with no data, its folder goes too, and so do the menu entries, the icon and the daily start.
VERRES_HOME="$other" script uninstall
[ ! -e "$other" ] || fail "uninstall left an empty program folder"
[ ! -e "$menu" ] || fail "uninstall left the menu entry"
[ ! -e "$report_entry" ] || fail "uninstall left the report's menu entry"
[ ! -e "$icon" ] || fail "uninstall left the icon"
no_daily

# A relative VERRES_HOME is taken from where ./run is run. When the user has already deleted the folder by hand,
# ./uninstall, given the same folder, still finds and removes its entries and its daily start.
(cd "$E2E_WORK" && VERRES_HOME=./gone//verres/ script run --no-start --autostart --daily 06:00)
entry_is "$menu" "\"$E2E_WORK/gone/verres/verres\""
report_entry_is "$report_entry" "\"$E2E_WORK/gone/verres/verres-bilan\""
entry_is "$autostart" "\"$E2E_WORK/gone/verres/verres\""
daily_is 06:00 ":\"$E2E_WORK/gone/verres/verres\""
rm -r "$E2E_WORK/gone"
(cd "$E2E_WORK" && VERRES_HOME=./gone//verres/ script uninstall)
[ ! -e "$menu" ] || fail "uninstall left the menu entry of a folder already gone"
[ ! -e "$report_entry" ] || fail "uninstall left the report's menu entry of a folder already gone"
[ ! -e "$autostart" ] || fail "uninstall left the autostart entry of a folder already gone"
[ ! -e "$icon" ] || fail "uninstall left the icon of a folder already gone"
no_daily

# A folder whose name a shell, a desktop or systemd could misread, and XDG folders of the user's choosing: the entries
# and the daily start still start the programs there.
export XDG_DATA_HOME="$E2E_WORK/data home" XDG_CONFIG_HOME="$E2E_WORK/config home"
odd="$E2E_WORK/mes programmes/l'été \$HOME \"copie\" a\\b & c"
VERRES_HOME="$odd" script run --no-start --autostart --daily 20:00
mode_is "$odd" 700
# In the Exec key, "$", '"' and "\" take a backslash inside the quotes, and as a string value each backslash is
# written twice.
odd_exec="\"$E2E_WORK/mes programmes/l'été \\\\\$HOME \\\\\"copie\\\\\" a\\\\\\\\b & c/verres\""
odd_report_exec="${odd_exec%/verres\"}/verres-bilan\""
entry_is "$XDG_DATA_HOME/applications/verres.desktop" "$odd_exec"
action_is "$XDG_DATA_HOME/applications/verres.desktop" "$odd_report_exec"
report_entry_is "$XDG_DATA_HOME/applications/verres-bilan.desktop" "$odd_report_exec"
entry_is "$XDG_CONFIG_HOME/autostart/verres.desktop" "$odd_exec"
# systemd runs no program whose own path holds quotes or backslashes, so a shell runs it, given the path as an
# argument: in double quotes, where '"' and "\" take a backslash, and "$" stays itself after the ":" prefix.
daily_is 20:00 ":/bin/sh -c 'exec \"\$0\"' \"$E2E_WORK/mes programmes/l'été \$HOME \\\"copie\\\" a\\\\b & c/verres\""
# GLib reads such an Exec key as the desktop entry rules say (dex 0.9 does not unescape "$").
env "${clock[@]}" gio launch "$XDG_CONFIG_HOME/autostart/verres.desktop"
answer_window 3
grep -q '^Wine=3' "$odd/Conso.ini" || fail "the autostarted program did not record the day in $odd"
gio launch "$XDG_DATA_HOME/applications/verres-bilan.desktop"
report_started_as "$odd/verres-bilan"
launch_action "$XDG_DATA_HOME/applications/verres.desktop" Bilan
report_started_as "$odd/verres-bilan"
VERRES_HOME="$odd" script uninstall
[ ! -e "$XDG_CONFIG_HOME/autostart/verres.desktop" ] || fail "uninstall left the autostart entry"
[ ! -e "$XDG_DATA_HOME/applications/verres.desktop" ] || fail "uninstall left the menu entry"
[ ! -e "$XDG_DATA_HOME/applications/verres-bilan.desktop" ] || fail "uninstall left the report's menu entry"
no_daily
[ ! -e "$odd/verres-bilan" ] || fail "uninstall left the report"
{ [ -f "$odd/Conso.ini" ] && [ -f "$odd/Setup.ini" ]; } || fail "uninstall removed the data"

# The daily service's path, as systemd's own parser reads it back, for names that its quoting, its specifiers or its
# variables could change, "%" among them (which ./run refuses for the desktop's sake). systemd-analyze names the
# program it would run, as read, when no such program exists or when the path holds characters it refuses there.
source "$checkout/packaging/desktop.sh"
source "$checkout/packaging/daily.sh"
# The backslashes and dollars are meant literally.
# shellcheck disable=SC1003,SC2016
names=("l'été" '"copie"' 'a\b' 'fin\' '\x41\n' '$HOME ${HOME} $$' '100% %h %%' 'x ; y & z' ' marges ')
for name in "${names[@]}"; do
    path="$E2E_WORK/nulle part/$name/verres"
    printf '[Service]\nExecStart=:%s\n' "$(systemd_word "$path")" >"$E2E_WORK/probe.service"
    # It fails, as it must for a program that is not there.
    read_back=$({ systemd-analyze --user verify "$E2E_WORK/probe.service" 2>&1 || true; } |
        sed -n -e 's/^.*: Command \(.*\) is not executable: .*$/\1/p' \
            -e 's/^.*: Executable name contains special characters: //p')
    [ "$read_back" == "$path" ] || fail "systemd reads $(systemd_word "$path") as: $read_back"
done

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
