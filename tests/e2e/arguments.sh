#!/usr/bin/env bash
# The program takes no arguments, and Qt takes none on its behalf: started with Qt's own options (another platform,
# a title, a style, a mirrored layout, another place and size), the real window still shows on the display, at its
# place, without a title, pixel for pixel as it shows when started without them.
source "$(dirname "$0")/lib.sh"
require_tools import convert compare xprop
ensure_display

# shoot NAME: a picture of the window once it is drawn, its chart black.
shoot() {
    import -window "$window" "$E2E_WORK/$1.png" &&
        [ "$(convert "$E2E_WORK/$1.png" -format '%[pixel:p{300,131}]' info:)" == "srgb(0,0,0)" ]
}

plain="$E2E_WORK/plain"
install_program "$1" "$plain"
start_program "$plain" "$E2E_TODAY"
window=$(wait_for_window "$PROGRAM_PID")
wait_until 10 shoot plain || fail "the window was never drawn"
xdotool key Return
wait_for_exit "$PROGRAM_PID"

options="$E2E_WORK/options"
install_program "$1" "$options"
# start_program puts the executable last; a shell in between puts the options after it.
start_program "$options" "$E2E_TODAY" sh -c 'exec "$@" -platform offscreen -qwindowtitle Titre -style windows -reverse \
    -qwindowgeometry 300x100+0+0' sh
# With "-platform offscreen" taken, the window would never reach the display.
window=$(wait_for_window "$PROGRAM_PID")

names=$(xprop -id "$window" -notype _NET_WM_NAME WM_NAME)
[ "$names" == $'_NET_WM_NAME = \nWM_NAME = ' ] || fail "the window has a title: $names"
place=$(window_geometry "$window")
[ "$place" == "198 122 396 195" ] || fail "the window's place and size (x y width height) are $place"

# The wine field's cursor blinks: the two windows match once it stands as it stood in the first.
looks_the_same() {
    shoot options && [ "$(compare -metric AE "$E2E_WORK/plain.png" "$E2E_WORK/options.png" null: 2>&1)" == "0" ]
}
wait_until 10 looks_the_same ||
    fail "the window looks different with Qt's options (screenshots kept with E2E_KEEP=1 in $E2E_WORK)"

xdotool key Return
wait_for_exit "$PROGRAM_PID"
echo "PASS"
