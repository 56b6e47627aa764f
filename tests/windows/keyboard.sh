# shellcheck shell=bash
# shellcheck disable=SC2154 # $work and $setup are the sourcing script's.
# Sourced by scripts/test-windows.sh after tests/windows/e2e.sh, whose helpers it uses (unix_path, visible_window), on
# the same Wine prefix and X server: the daily window takes the keyboard as it opens, while another program
# (Notepad) has it, however the window is started: from the installer's last page ("Lancer Verres"), the Startup
# folder, the Start menu or a command prompt. Nothing clicks the window: the digits are typed into the X server that
# Wine draws on, as a user types them, and must land in the wine field. Tried under a window manager (Openbox) and in
# Wine's own virtual desktop, which draws every window itself.

keyboard_log=$work/keyboard.log
keyboard_home=$work/keyboard-home
mkdir -p "$keyboard_home"

# focused_window: the X window that has the keyboard.
focused_window() {
    xdotool getwindowfocus 2>/dev/null
}

# has_focus WINDOW: the X keyboard focus is on WINDOW.
has_focus() {
    [ "$(focused_window)" == "$1" ]
}

# day_typed LOG COUNT: the log holds COUNT glasses of wine for a day, as typing COUNT into the window at once writes.
day_typed() {
    tr -d '\r' <"$1" 2>/dev/null | grep -qx "Wine=$2"
}

# window_up and window_gone: verres.exe shows its window, or no longer (under a window manager, where each Windows
# window is an X window of its own).
window_up() {
    visible_window verres.exe
}
window_gone() {
    ! visible_window verres.exe >/dev/null
}

# pixel_at X Y: the colour of that pixel of the screen, as "red green blue" from 0 to 255.
pixel_at() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^0,0: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# The daily window's form at its designed place (198,122): a pixel of its face, left of the beer field's label, is the
# light grey of a button's face, where Notepad's page beneath is white.
form_shown() {
    local red green blue
    read -r red green blue <<<"$(pixel_at 205 200)"
    [ -n "$blue" ] && [ "$red" -ge 200 ] && [ "$red" -lt 255 ] && [ "$red" == "$green" ] && [ "$green" == "$blue" ]
}

# fresh_day FOLDER: no log yet, so that the next start opens the day and shows the window.
fresh_day() {
    rm -f "$1/Conso.ini" "$1/Setup.ini"
}

# type_wine COUNT LOG WHEN: types COUNT and Enter with nothing clicked first, then waits for the log to hold the day
# with COUNT glasses of wine.
type_wine() {
    xdotool type --delay 60 "$1"
    xdotool key --delay 60 Return
    wait_until 30 day_typed "$2" "$1" ||
        fail "the digits typed at once did not reach the wine field ($3): $(tr -d '\r' <"$2" 2>/dev/null | tail -n 4)"
}

# ---- Under Openbox, over Notepad.
HOME=$keyboard_home openbox --sm-disable >"$keyboard_log" 2>&1 &
openbox_pid=$!
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_until 20 wm_running || fail "openbox did not start: $(cat "$keyboard_log")"

wine notepad >>"$keyboard_log" 2>&1 &
notepad=$(wait_until 60 visible_window notepad.exe) || fail "Notepad showed no window"
wait_until 20 has_focus "$notepad" || fail "Notepad, just started, did not get the keyboard"

# launched_over HOLDER NAME HOW COUNT LOG COMMAND...: with the X window HOLDER (of the program NAME) focused, starts
# the daily window by COMMAND, waits until the window has the keyboard (a user waits for the window to appear), types
# COUNT without a click and checks the log.
launched_over() {
    local holder=$1 name=$2 how=$3 count=$4 log=$5 window
    shift 5
    wait_until 20 has_focus "$holder" || fail "$name did not have the keyboard before the start $how"
    "$@" >>"$keyboard_log" 2>&1 &
    window=$(wait_until 60 window_up) || fail "verres.exe showed no window when started $how"
    wait_until 20 has_focus "$window" ||
        fail "the daily window started $how did not take the keyboard from $name (it has $(focused_window))"
    type_wine "$count" "$log" "started $how"
    wait_until 30 window_gone || fail "the daily window started $how did not close"
    echo "PASS the daily window started $how takes the keyboard from $name"
}

# The installer, run by hand over Notepad: Enter on each page (welcome, components, folder), then on its last page,
# once the files are in, Enter on "Fermer" with "Lancer Verres" ticked, as it is by default.
wine "$setup" >>"$keyboard_log" 2>&1 &
installer=$(wait_until 60 xdotool search --onlyvisible --name '^Installation de Verres$') ||
    fail "the installer showed no window"
installer=${installer%%$'\n'*}
wait_until 20 has_focus "$installer" || fail "the installer did not get the keyboard"
local_app_data=$(unix_path "$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")
installed=$local_app_data/Programs/Verres
app_data=$(unix_path "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')")
programs_menu="$app_data/Microsoft/Windows/Start Menu/Programs"
# The welcome and last pages show the installer's picture on their left, the others a white page: its dark blue
# tells the pages apart.
installer_picture_shown() {
    local X Y red green blue
    eval "$(xdotool getwindowgeometry --shell "$installer")"
    read -r red green blue <<<"$(pixel_at $((X + 40)) $((Y + 150)))"
    [ -n "$blue" ] && [ "$blue" -gt 100 ] && [ "$red" -lt 60 ] && [ "$green" -lt 60 ]
}
installer_pages_between() {
    ! installer_picture_shown
}
wait_until 30 installer_picture_shown || fail "the installer's welcome page did not show"
xdotool key Return
wait_until 30 installer_pages_between || fail "the installer did not leave its welcome page"
# The components page, then the folder page, whose Enter installs: keys wait in the installer's queue while it turns
# a page.
xdotool key --delay 500 Return Return
installed_files() {
    [ -f "$installed/verres.exe" ] && [ -f "$installed/Désinstaller Verres.exe" ] &&
        find "$programs_menu" -maxdepth 2 -iname Verres.lnk | grep -qi startup
}
wait_until 120 installed_files || fail "the installer did not install verres.exe, its uninstaller and the shortcuts"
wait_until 60 installer_picture_shown || fail "the installer did not reach its last page"
fresh_day "$installed"
launched_over "$installer" "the installer, over Notepad," 'from the installer'"'"'s "Lancer Verres"' 4 \
    "$installed/Conso.ini" xdotool key Return
installer_gone() {
    ! xdotool search --onlyvisible --name '^Installation de Verres$' >/dev/null 2>&1
}
wait_until 30 installer_gone || fail "the installer did not end"

startup=$(find "$programs_menu" -maxdepth 1 -iname startup | head -n 1)
fresh_day "$installed"
launched_over "$notepad" Notepad "from the Startup folder" 5 "$installed/Conso.ini" wine start /unix "$startup/Verres.lnk"
fresh_day "$installed"
launched_over "$notepad" Notepad "from the Start menu" 6 "$installed/Conso.ini" wine start /unix "$programs_menu/Verres.lnk"
fresh_day "$installed"
launched_over "$notepad" Notepad "from a command prompt" 7 "$installed/Conso.ini" \
    env --chdir="$installed" wine cmd /c verres.exe

kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
wineserver -k 2>/dev/null || true
wineserver -w

# ---- Wine's own virtual desktop, with no window manager: Wine draws every window in one X window and decides the
# focus itself, where no X property tells it. Notepad opens first and takes the keyboard; the daily window, started
# from a command prompt in the same desktop, must take it from Notepad as it appears.
fresh_day "$installed"
desktop=verres-test,1024x768
wine explorer /desktop="$desktop" notepad >>"$keyboard_log" 2>&1 &
wait_until 60 visible_window explorer.exe >/dev/null || fail "Wine's virtual desktop did not open"
notepad_shown() {
    # Notepad's page, white, where the daily window will stand.
    [ "$(pixel_at 205 200)" == "255 255 255" ]
}
wait_until 60 notepad_shown || fail "Notepad did not open in Wine's virtual desktop"
# Notepad has the keyboard: letters typed now appear on its page's first line.
notepad_typed_into() {
    [ "$(import -window root -crop 14x8+16+50 -format '%[min]' info: 2>/dev/null)" == 0 ]
}
xdotool type --delay 60 xxx
wait_until 30 notepad_typed_into || fail "Notepad did not have the keyboard in Wine's virtual desktop"
env --chdir="$installed" wine explorer /desktop="$desktop" cmd /c verres.exe >>"$keyboard_log" 2>&1 &
wait_until 60 form_shown || fail "the daily window did not open in Wine's virtual desktop"
type_wine 8 "$installed/Conso.ini" "in Wine's virtual desktop"
echo "PASS the daily window takes the keyboard from Notepad in Wine's virtual desktop"
wineserver -k 2>/dev/null || true
wineserver -w

# Leaves the prefix as e2e.sh left it: nothing installed.
fresh_day "$installed"
wine "$installed/Désinstaller Verres.exe" /S
wineserver -w
