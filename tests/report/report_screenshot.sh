#!/usr/bin/env bash
# The real report on a real X server, on fourteen months of history as the daily window leaves them (write_history.py):
# its window appears with its title, fits the 1280x1024 screen, shows every colour of the calendar and the chart,
# closes with the keyboard and writes nothing. VERRES_SCREENSHOTS=FOLDER keeps the screenshot there, to look at.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools import convert python3
ensure_display

report=$2
folder="$E2E_WORK/verres"
mkdir -p "$folder"
cp "$report" "$folder/verres-bilan"
python3 "$(dirname "$0")/../../scripts/write_history.py" "$folder" 2009-01-05 2010-03-17
files_before=$(cd "$folder" && sha256sum -- Conso*.ini)

mapfile -t clock < <(faked_clock 2010-03-17)
env HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" QT_QPA_PLATFORM=xcb "${clock[@]}" \
    "$folder/verres-bilan" >"$E2E_WORK/output.log" 2>&1 &
PROGRAM_PID=$!
E2E_PIDS+=("$PROGRAM_PID")
window=$(wait_for_window "$PROGRAM_PID")

title=$(xdotool getwindowname "$window")
[ "$title" == "Bilan de consommation" ] || fail "the window is titled '$title'"
read -r x y width height <<<"$(window_geometry "$window")"
read -r screen_width screen_height <<<"$(xdotool getdisplaygeometry)"
if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + width)) -gt "$screen_width" ] || [ $((y + height)) -gt "$screen_height" ]; then
    fail "the window (${width}x$height at $x,$y) does not fit the ${screen_width}x$screen_height screen"
fi

# The calendar's five looks (no alcohol, 1 or 2 glasses, more than 2, not recorded with its hatching, today's frame),
# the chart's red bars of the weeks out of the guideline (the history holds no week within it among the last 52: every
# week has a day of 3) and its moving average, in the colours the window draws them with.
colours=(c9dff2 8fc97b e36b6b eeeeee c4c4c4 6a3d9a c83c2c 1f4e9c)
shot="$E2E_WORK/report.png"
all_colours_shown() {
    import -window root "$shot" 2>/dev/null || return 1
    local histogram colour
    histogram=$(convert "$shot" -format %c histogram:info:- | tr 'A-F' 'a-f')
    for colour in "${colours[@]}"; do
        grep -q "#$colour" <<<"$histogram" || return 1
    done
}
wait_until 20 all_colours_shown || fail "the screenshot lacks one of the colours ${colours[*]}"
if [ -n "${VERRES_SCREENSHOTS:-}" ]; then
    cp "$shot" "$VERRES_SCREENSHOTS/report.png"
fi

# Alt+F is "Fermer".
xdotool windowfocus --sync "$window"
xdotool key alt+f
wait_for_exit "$PROGRAM_PID"
[ "$(cd "$folder" && sha256sum -- Conso*.ini)" == "$files_before" ] || fail "the report changed the program's files"
[ ! -e "$folder/Setup.ini" ] || fail "the report wrote a Setup.ini"
echo "PASS"
