#!/usr/bin/env bash
# The daily window on a desktop people use, started as autostart starts it: with no QT_QPA_PLATFORM, no user action,
# and an ordinary window of another program holding the focus. It must come up mapped, on top and focused, take the
# typed counts and save them on Enter. Then the report must open with its frame inside the work area.
#
#   desktop_focus.sh VERRES VERRES-BILAN DESKTOP
#
# DESKTOP: openbox, mutter-x11 (GNOME on Xorg), mutter-xwayland (GNOME on Wayland, the program through XWayland),
# both with GNOME's look for Qt (its GTK theme and Cantarell 11),
# xfwm4 (Xfce), kwin-x11 (KDE on X11), weston-xwayland (Weston, the program through its XWayland). Everything is read through the X server, which needs no help from the window
# manager. The screen is 1024x768, the smallest the report must fit.
source "$(dirname "$0")/../e2e/lib.sh"
desktop=$3
case "$desktop" in
openbox) require_tools openbox ;;
mutter-x11 | mutter-xwayland) require_tools mutter dbus-run-session ;;
xfwm4) require_tools xfwm4 ;;
kwin-x11) require_tools kwin_x11 dbus-run-session ;;
weston-xwayland) require_tools weston ;;
*) fail "unknown desktop $desktop" ;;
esac
require_tools xmessage xprop
[[ "$desktop" != *-xwayland ]] || require_tools Xwayland

# Never the suite's display: a window manager there would reframe every other test's windows.
private_display 1024x768
host_display=$DISPLAY
wm_log="$E2E_WORK/wm.log"
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
# A window manager on a session bus of its own leads a process group (setsid), which the clean-up ends whole.
case "$desktop" in
openbox) openbox --sm-disable >"$wm_log" 2>&1 & ;;
mutter-x11) setsid dbus-run-session -- mutter --x11 --replace >"$wm_log" 2>&1 & ;;
xfwm4) setsid dbus-run-session -- xfwm4 --replace >"$wm_log" 2>&1 & ;;
kwin-x11) setsid dbus-run-session -- kwin_x11 --replace >"$wm_log" 2>&1 & ;;
mutter-xwayland)
    # Mutter in its own window on the Xvfb, as a Wayland compositor; X11 programs reach it through the XWayland it
    # starts, whose display and key it names in its log and run folder. Its window fills the Xvfb.
    MUTTER_DEBUG_DUMMY_MODE_SPECS=1024x768 XDG_RUNTIME_DIR="$E2E_WORK/run" setsid dbus-run-session -- mutter --nested \
        --wayland --wayland-display=verres-test >"$wm_log" 2>&1 &
    ;;
weston-xwayland)
    # Weston's x11 backend: its headless one has no seat, hence no keyboard.
    printf '[core]\nxwayland=true\n[shell]\npanel-position=none\n' >"$E2E_WORK/weston.ini"
    XDG_RUNTIME_DIR="$E2E_WORK/run" weston --config="$E2E_WORK/weston.ini" --backend=x11-backend.so --xwayland \
        --socket=verres-test --width=1024 --height=768 >"$wm_log" 2>&1 &
    ;;
esac
E2E_PIDS+=($!)
if [ "$desktop" == mutter-xwayland ]; then
    xwayland_display() {
        sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$wm_log" | grep .
    }
    display=$(wait_until 30 xwayland_display) || fail "Mutter started no XWayland: $(cat "$wm_log")"
    export DISPLAY=$display WAYLAND_DISPLAY=verres-test
    XAUTHORITY=$(find "$E2E_WORK/run" -maxdepth 1 -name '.mutter-Xwaylandauth*' | head -n 1)
    export XAUTHORITY
elif [ "$desktop" == weston-xwayland ]; then
    xwayland_display() {
        sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$wm_log" | grep .
    }
    display=$(wait_until 30 xwayland_display) || fail "Weston started no XWayland: $(cat "$wm_log")"
    export DISPLAY=$display WAYLAND_DISPLAY=verres-test
fi
wait_until 30 wm_running || fail "$desktop did not start: $(cat "$wm_log")"

# Another program's ordinary window, active and on top, where the daily window will open.
xmessage -geometry 700x420+120+80 "Un autre programme" >/dev/null 2>&1 &
E2E_PIDS+=($!)
# The topmost client, last in the window manager's stacking list; xfwm4 keeps none, and there it is the newest.
# Weston keeps neither: there the screen alone shows what is on top.
topmost() {
    if xprop -root _NET_CLIENT_LIST_STACKING | grep -q 'window id'; then
        xprop -root _NET_CLIENT_LIST_STACKING
    else
        xprop -root _NET_CLIENT_LIST
    fi | sed -n 's/.*, \(0x[0-9a-f]*\)$/\1/p; s/.*# \(0x[0-9a-f]*\)$/\1/p' | grep .
}
other_window() {
    xdotool search --onlyvisible --class xmessage 2>/dev/null | head -n 1 | grep .
}
other=$(wait_until 20 other_window) || fail "the other program's window never appeared"
active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" == "$(($1))" ]
}
xdotool windowactivate "$other" 2>/dev/null || true
wait_until 10 active "$other" || fail "the other program never got the focus"

# GNOME's own look for Qt programs: its desktop name, which makes Qt load its GTK theme, and GNOME's font, which that
# theme reads from GTK's settings.
desktop_env=()
if [[ "$desktop" == mutter-* ]]; then
    desktop_env=(XDG_CURRENT_DESKTOP=GNOME)
    mkdir -p "$E2E_WORK/home/.config/gtk-3.0"
    printf '[Settings]\ngtk-font-name=Cantarell 11\n' >"$E2E_WORK/home/.config/gtk-3.0/settings.ini"
fi

# Started as autostart or the daily timer starts it: the desktop's environment, no platform chosen for it.
folder="$E2E_WORK/verres"
install_program "$1" "$folder"
cp "$2" "$folder/verres-bilan"
mapfile -t clock < <(faked_clock "$E2E_TODAY")
env -u QT_QPA_PLATFORM HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" "${desktop_env[@]}" "${clock[@]}" \
    "$folder/verres" >"$folder/output.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=("$PROGRAM_PID")
window=$(wait_until 30 program_window "$PROGRAM_PID") || fail "the window never appeared: $(cat "$folder/output.log")"

wait_until 10 active "$window" ||
    fail "the window did not get the focus: $(xdotool getactivewindow) is active, the window is $window"
on_top() {
    local top
    top=$(topmost) || [ "$desktop" == weston-xwayland ] || return 1
    [ -z "$top" ] || [ "$((top))" == "$window" ]
}
wait_until 10 on_top || fail "the window is not on top: $(xprop -root _NET_CLIENT_LIST_STACKING)"
# And seen on top: the chart, black, where the other window lies beneath it. (XWayland's root has no picture of its
# own: the screen is the Xvfb's, where Mutter's output fills the screen from its corner.)
read -r x y _ <<<"$(window_geometry "$window")"
shot="$E2E_WORK/screen.png"
chart_shown() {
    DISPLAY=$host_display XAUTHORITY='' import -window root "$shot" &&
        [ "$(pixel "$shot" $((x + 300)) $((y + 131)))" == "rgb(0,0,0)" ]
}
wait_until 10 chart_shown || fail "the window is hidden on the screen (colour $(pixel "$shot" $((x + 300)) $((y + 131))))"
if [ -n "${E2E_SCREENSHOT:-}" ]; then
    cp "$shot" "$E2E_SCREENSHOT"
fi
# The look the design asks for, whatever type the window manager needed: fixed size, no title.
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
{ grep -q 'minimum size: 396 by 195' <<<"$hints" && grep -q 'maximum size: 396 by 195' <<<"$hints"; } ||
    fail "the size is not fixed at 396x195: $hints"
# A utility window where the window manager focuses one, an ordinary one elsewhere.
case "$desktop" in
openbox | xfwm4) type=UTILITY ;;
*) type=NORMAL ;;
esac
xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -q "= _NET_WM_WINDOW_TYPE_$type\b" ||
    fail "not a window of type $type: $(xprop -id "$window" _NET_WM_WINDOW_TYPE)"
names=$(xprop -id "$window" -notype _NET_WM_NAME WM_NAME)
[ "$names" == $'_NET_WM_NAME = \nWM_NAME = ' ] || fail "the window has a title: $names"
# Typed at once, with no click: the wine field first, then the spirits field, and Enter closes and saves.
xdotool type --delay 40 "3"
xdotool key --delay 40 Tab
xdotool type --delay 40 "1"
xdotool key Return
wait_for_exit "$PROGRAM_PID"
log=$(tr -d '\r' <"$folder/Conso.ini")
day="$(day_key "$E2E_TODAY")"
grep -qzF "[$day]"$'\nBeer=0\nWine=3\nAlcool=1\n' <<<"$log" || fail "the typed counts were not saved: $log"
grep -q "^Stop Date=$day" <<<"$log" || fail "Enter did not close the day: $log"

# The report: its frame inside the work area of the 1024x768 screen, whether the window manager maximised it or not.
env -u QT_QPA_PLATFORM HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" "${desktop_env[@]}" "${clock[@]}" \
    "$folder/verres-bilan" >"$folder/bilan.log" 2>&1 &
bilan=$!
E2E_PIDS+=("$bilan")
report=$(wait_until 30 program_window "$bilan") || fail "the report never appeared: $(cat "$folder/bilan.log")"
if [ "${#desktop_env[@]}" -gt 0 ]; then
    grep -q '/libqgtk3\.so' "/proc/$bilan/maps" || fail "the report did not take GNOME's look (Qt's GTK theme)"
fi
# Its own icon, the glass, for the window managers that show a window's icon rather than its menu entry's (xfwm4):
# the sizes their title bars and task lists take.
icon=$(xprop -id "$report" _NET_WM_ICON)
for size in 16 32 48; do
    grep -q "Icon ($size x $size):" <<<"$icon" || fail "the report's window has no $size px icon: $(head -c 300 <<<"$icon")"
done
read -r area_x area_y area_width area_height _ <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g')"
if ! [[ "${area_height:-}" =~ ^[0-9]+$ ]]; then
    read -r area_x area_y area_width area_height <<<"0 0 1024 768"
fi
# The frame as it settles: the window manager frames, places and maximises it in steps.
frame_inside() {
    local x y width height left right top bottom
    read -r x y width height <<<"$(window_geometry "$report")" || return 1
    read -r left right top bottom <<<"$(xprop -id "$report" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')"
    [[ "${bottom:-}" =~ ^[0-9]+$ ]] || { left=0 right=0 top=0 bottom=0; }
    echo "frame ($((x - left)),$((y - top))) $((width + left + right))x$((height + top + bottom))" \
        "in work area ($area_x,$area_y) ${area_width}x$area_height"
    ((x - left >= area_x && y - top >= area_y && x + width + right <= area_x + area_width &&
        y + height + bottom <= area_y + area_height))
}
sleep_until_settled() {
    local last="" now same=0
    for _ in $(seq 100); do
        now=$(frame_inside || true)
        if [ "$now" == "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge 10 ] && return 0
        else
            same=0 last=$now
        fi
        sleep 0.05
    done
}
sleep_until_settled
where=$(frame_inside) || fail "the report's frame leaves the work area: $where"
echo "report: $where"
echo "PASS"
