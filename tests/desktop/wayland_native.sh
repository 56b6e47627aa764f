#!/usr/bin/env bash
# The daily window on Wayland alone (no X display), inside Weston nested in an Xvfb: Qt runs on its Wayland plugin,
# the keyboard reaches the wine field at once, and a click where a frame's maximize button would be cannot end the
# program unsaved (Weston ends a fixed-size window that it maximises with a protocol error). Keys and clicks go to
# the Xvfb, which hands them to Weston; what is on the screen is read from the Xvfb.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools weston import convert
plugins=(/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so)
[ -e "${plugins[0]}" ] || { echo "SKIP: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 77; }

private_display 1024x768
printf '[core]\nxwayland=false\n[shell]\npanel-position=none\n' >"$E2E_WORK/weston.ini"
XDG_RUNTIME_DIR="$E2E_WORK/run" weston --config="$E2E_WORK/weston.ini" --backend=x11-backend.so \
    --socket=verres-test --width=1024 --height=768 >"$E2E_WORK/weston.log" 2>&1 &
E2E_PIDS+=($!)
wait_until 30 test -S "$E2E_WORK/run/verres-test" || fail "Weston did not start: $(cat "$E2E_WORK/weston.log")"

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
# Qt's Wayland plugin starts EGL, whose Mesa driver leaks at exit from a library unloaded by then: only a full unwind
# of each allocation names libEGL_mesa for the leak's suppression.
mapfile -t clock < <(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" faked_clock "$E2E_TODAY")
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=verres-test HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" \
    "${clock[@]}" "$folder/verres" >"$folder/output.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=("$PROGRAM_PID")

# The window is on the screen once its chart is: the only black area there, once the thin black of the captions is
# worn away (three pixels off every edge), and its box gives the window's place.
shot="$E2E_WORK/screen.png"
chart_box() {
    running "$PROGRAM_PID" || return 1
    import -window root "$shot" || return 1
    local box
    box=$(convert "$shot" -fill white +opaque black -morphology Dilate Square:3 -trim -format '%w %h %X %Y' info: 2>/dev/null) ||
        return 1
    read -r width height x y <<<"${box//+/}"
    [ "$width" -ge 140 ] && [ "$height" -ge 90 ] && echo "$((x - 3)) $((y - 3))"
}
read -r chart_x chart_y <<<"$(wait_until 30 chart_box)" || fail "the window never showed: $(cat "$folder/output.log")"
# The window's corner, from the chart's place in it (225,81).
x=$((chart_x - 225)) y=$((chart_y - 81))
[ "$(pixel "$shot" $((x + 3)) $((y + 3)))" != "rgb(0,0,0)" ] || fail "the chart is not where the design puts it"

# Where Qt's own frame puts its maximize button, above the window's right-hand end: nothing there may end it.
xdotool mousemove $((x + 358)) $((y - 15)) click 1
xdotool mousemove $((x + 300)) $((y - 15)) click --repeat 2 1
# Typed at once: the keyboard is the window's without a click in it.
xdotool type --delay 40 "2"
day="$(day_key "$E2E_TODAY")"
typed() {
    tr -d '\r' <"$folder/Conso.ini" | grep -qzF "[$day]"$'\nBeer=0\nWine=2\n'
}
wait_until 10 typed || fail "typing did not reach the wine field: $(cat "$folder/Conso.ini") $(cat "$folder/output.log")"
running "$PROGRAM_PID" || fail "the program ended: $(cat "$folder/output.log")"
xdotool key --delay 40 Tab
xdotool type --delay 40 "4"
xdotool key Return
wait_for_exit "$PROGRAM_PID"
log=$(tr -d '\r' <"$folder/Conso.ini")
grep -qzF "[$day]"$'\nBeer=0\nWine=2\nAlcool=4\n' <<<"$log" || fail "the typed counts were not saved: $log"
grep -q "^Stop Date=$day" <<<"$log" || fail "Enter did not close the day: $log"
echo "PASS"
