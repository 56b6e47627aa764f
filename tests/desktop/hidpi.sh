#!/usr/bin/env bash
# The window at QT_SCALE_FACTOR=2 is the window at scale 1 twice as large, at the same place on the screen: its size,
# every control and captions that are never cut; its chart is drawn on the pixels it really has (hidpi_compare.py
# compares the two screenshots). At every scale, 1.25 and 1.5 as on a 120 or 144 dpi screen too, the window stands at
# its designed place in the screen's own pixels.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools import convert
ensure_display

# Nine days before today, oldest first; yesterday's 6 glasses are the tallest bar, drawn red.
log() {
    printf '[PARAM]\r\nMonth=%d\r\nDate=%s\r\n' "$(date -d "$E2E_TODAY" +%-m)" "$(day_key "$E2E_TODAY 1 day ago")"
    local totals=(0 1 2 3 4 5 0 0 6) i
    for i in "${!totals[@]}"; do
        printf '[%s]\r\nBeer=0\r\nWine=%d\r\nAlcool=0\r\n' "$(day_key "$E2E_TODAY $((9 - i)) days ago")" "${totals[$i]}"
    done
}

# The chart's pixel in yesterday's bar, 60 pixels down: red once the window is drawn.
bar_drawn() {
    import -window root "$shot" 2>/dev/null &&
        [ "$(pixel "$shot" $((x + (225 + 127) * scale)) $((y + (81 + 60) * scale)))" == "rgb(255,0,0)" ]
}

for scale in 1 2; do
    folder="$E2E_WORK/scale$scale"
    install_program "$1" "$folder"
    log >"$folder/Conso.ini"
    start_program "$folder" "$E2E_TODAY" QT_SCALE_FACTOR=$scale
    window=$(wait_for_window "$PROGRAM_PID")

    read -r x y width height <<<"$(window_geometry "$window")"
    [ "$x,$y" == "198,122" ] || fail "at scale $scale the window is at ($x,$y)"
    [ "${width}x$height" == "$((396 * scale))x$((195 * scale))" ] ||
        fail "at scale $scale the window is ${width}x$height"

    shot="$E2E_WORK/screen$scale.png"
    wait_until 20 bar_drawn || fail "at scale $scale the chart was never drawn"
    convert "$shot" -crop "${width}x$height+$x+$y" +repage "$E2E_WORK/window$scale.png"

    xdotool key Return
    wait_for_exit "$PROGRAM_PID"
done

for scale in 1.25 1.5; do
    folder="$E2E_WORK/scale$scale"
    install_program "$1" "$folder"
    start_program "$folder" "$E2E_TODAY" QT_SCALE_FACTOR=$scale
    window=$(wait_for_window "$PROGRAM_PID")
    read -r x y _ <<<"$(window_geometry "$window")"
    [ "$x,$y" == "198,122" ] || fail "at scale $scale the window is at ($x,$y)"
    xdotool key Return
    wait_for_exit "$PROGRAM_PID"
done

/usr/bin/python3 "$(dirname "$0")/hidpi_compare.py" "$E2E_WORK/window1.png" "$E2E_WORK/window2.png" ||
    fail "the window does not scale in proportion (screenshots kept with E2E_KEEP=1 in $E2E_WORK)"
echo "PASS"
