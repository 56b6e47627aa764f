#!/usr/bin/env bash
# The chart as it reaches the screen: four glasses today with the default tolerance of 3 draw one red bar, 82 of
# the chart's 103 pixels high, at the right-hand end of a black chart.
source "$(dirname "$0")/lib.sh"
require_tools import convert
ensure_display

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
start_program "$folder" "$E2E_TODAY"
window=$(wait_for_window "$PROGRAM_PID")
xdotool type --delay 40 "4"

read -r x y _ <<<"$(window_geometry "$window")"
# The chart sits at (225, 81) in the window: its panel's place plus the panel's one-pixel bevel.
chart_x=$((x + 225))
chart_y=$((y + 81))
shot="$E2E_WORK/chart.png"

chart_drawn() {
    import -window root "$shot" 2>/dev/null && [ "$(pixel "$shot" $((chart_x + 140)) $((chart_y + 60)))" == "rgb(255,0,0)" ]
}
wait_until 20 chart_drawn || fail "no red bar where today's bar belongs"

expect() {
    local colour
    colour=$(pixel "$shot" $((chart_x + $1)) $((chart_y + $2)))
    [ "$colour" == "$3" ] || fail "chart pixel ($1, $2) is $colour, not $3"
}
# Today's bar: columns 136 to 149, rows 21 to 102.
expect 136 21 "rgb(255,0,0)"
expect 149 102 "rgb(255,0,0)"
expect 136 20 "rgb(0,0,0)"
expect 150 60 "rgb(0,0,0)"
expect 135 60 "rgb(0,0,0)"
# The nine other days drew nothing.
for column in 1 16 31 46 61 76 91 106 121; do
    expect "$column" 102 "rgb(0,0,0)"
done
grep -q "Wine=4" "$folder/Conso.ini" || fail "the glasses were not recorded"
echo "PASS"
