#!/usr/bin/env bash
# The real window under a real window manager (openbox, on an X server of its own): a fixed-size utility window
# without a title that asks for a close box only, framed at its designed place (198,122), typing into the wine field
# at once, and ending the program when its close box is clicked.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools openbox xprop import convert
# Never the suite's display: a window manager there would reframe every other test's windows.
private_display
openbox --sm-disable >"$E2E_WORK/openbox.log" 2>&1 &
E2E_PIDS+=($!)
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_until 20 wm_running || fail "openbox did not start: $(cat "$E2E_WORK/openbox.log")"

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
start_program "$folder" "$E2E_TODAY"
window=$(wait_until 30 program_window "$PROGRAM_PID") || fail "the window never appeared"

# The keyboard is on the wine field from the start: nothing is clicked or focused by hand.
active() {
    [ "$(xdotool getactivewindow 2>/dev/null)" == "$window" ]
}
wait_until 10 active || fail "the window manager did not make the window active"
xdotool type --delay 40 "5"
wait_until 10 grep -q '^Wine=5' "$folder/Conso.ini" || fail "typing did not reach the wine field"

property() {
    xprop -id "$window" "$1"
}
property _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_UTILITY' || fail "not a utility window: $(property _NET_WM_WINDOW_TYPE)"
# No title: both names the window manager may show are empty, not the program's name.
names=$(xprop -id "$window" -notype _NET_WM_NAME WM_NAME)
[ "$names" == $'_NET_WM_NAME = \nWM_NAME = ' ] || fail "the window has a title: $names"
hints=$(property WM_NORMAL_HINTS)
{ grep -q 'minimum size: 396 by 195' <<<"$hints" && grep -q 'maximum size: 396 by 195' <<<"$hints"; } ||
    fail "the size is not fixed at 396x195: $hints"

# What the program asks for (Motif hints: flags, functions, decorations): moving and closing, no minimize or
# maximize, in the functions and in the decorations alike.
read -r _ functions decorations _ <<<"$(property _MOTIF_WM_HINTS | sed 's/.*= //; s/,/ /g')"
((functions & 0x20)) || fail "the program asks for no close box (functions $functions)"
((functions & 0x18)) && fail "the program asks for minimize or maximize (functions $functions)"
((decorations & 0x60)) && fail "the program asks for minimize or maximize buttons (decorations $decorations)"
# What the window manager allows: closing, but no resizing, maximizing or full screen. (Openbox keeps minimizing for
# every window whatever it asks: "dont let mwm hints kill any buttons".)
allowed=$(property _NET_WM_ALLOWED_ACTIONS)
grep -q '_NET_WM_ACTION_CLOSE' <<<"$allowed" || fail "the window cannot be closed: $allowed"
for refused in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT FULLSCREEN; do
    grep -q "_NET_WM_ACTION_$refused\b" <<<"$allowed" && fail "the window manager allows $refused: $allowed"
done

# The frame sits at the designed place, the window inside it at its designed size.
read -r x y width height <<<"$(window_geometry "$window")"
read -r left right top bottom <<<"$(property _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')"
[ "$((x - left)),$((y - top))" == "198,122" ] ||
    fail "the frame is at ($((x - left)),$((y - top))), the window at ($x,$y) with extents $left,$right,$top,$bottom"
[ "${width}x$height" == "396x195" ] || fail "the window is ${width}x$height"

# On the screen: the black chart where the design puts it inside the window, and a title bar above the window.
shot="$E2E_WORK/screen.png"
import -window root "$shot"
[ "$(pixel "$shot" $((x + 225 + 75)) $((y + 81 + 50)))" == "rgb(0,0,0)" ] || fail "no chart at its place on the screen"
[ "$(pixel "$shot" $((x + 200)) $((y - top / 2)))" != "$(pixel "$shot" 5 5)" ] || fail "no title bar above the window"

# The close box, at the right-hand end of the title bar, ends the program, which saves the day as it closes.
xdotool mousemove $((x + width + right - 10)) $((y - top / 2)) click 1
wait_for_exit "$PROGRAM_PID"
grep -q "^Stop Date=$(day_key "$E2E_TODAY")" "$folder/Conso.ini" || fail "closing did not record the day: $(cat "$folder/Conso.ini")"
echo "PASS"
