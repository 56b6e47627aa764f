#!/usr/bin/env bash
# Makes the screenshots of the README and the user's guide from a build of both programs: the daily window on a
# morning after months of use, its three counts typed (docs/images/verres.png), the report of that history
# (verres-bilan.png) and its dialog that fills in a forgotten day (saisir.png). Both run in a private Xvfb on a faked
# clock with a home folder of their own, so the pictures depend neither on the day nor on the machine's files.
#
#   scripts/screenshots.sh [BUILD-FOLDER]   (build-release when not given, as ./run builds it)
#
# Needs Xvfb, xdotool, ImageMagick, pngquant, optipng, libfaketime and python3 (apt-get install xvfb xdotool
# imagemagick pngquant optipng faketime python3).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh
source scripts/poll.sh

build=${1:-build-release}
for program in verres verres-bilan; do
    [ -x "$build/$program" ] || fail "$build/$program is not built (cmake --build $build --target verres verres-bilan)"
done
for tool in Xvfb xdotool import compare pngquant optipng python3; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
faketime_libraries=(/usr/lib/*/faketime/libfaketime.so.1)
[ -e "${faketime_libraries[0]}" ] || fail "libfaketime is not installed"

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

XVFB_SIZE=1280x1024 start_xvfb
pids+=($!)

# A program folder as months of use leave it: the history up to yesterday, the daily window not yet opened today.
today=2010-03-30
folder="$work/verres"
mkdir -p "$folder" "$work/home" "$work/run"
chmod 700 "$work/run"
cp "$build/verres" "$build/verres-bilan" "$folder/"
python3 scripts/write_history.py "$folder" 2009-01-05 "$(date -d "$today 1 day ago" +%F)"

# The environment that runs a program at 08:00 on the faked today, its clock running on from there, with a home of
# its own.
on_today=(env HOME="$work/home" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb LD_PRELOAD="${faketime_libraries[0]}"
    FAKETIME="@$today 08:00:00" NO_FAKE_STAT=1)

# The writer's pattern has a day above 2 standard glasses in every week. A person who cut down for four weeks (and corrected
# those days afterwards), then had a heavy weekend, shows every colour of both windows: the weeks within the
# guideline, those a forgotten day leaves incomplete, and the days above the tolerance in the daily window's chart.
"${on_today[@]}" "$folder/verres-bilan" --csv "$work/days.csv"
# Days above 2 standard glasses (the day's sixth field, "2,3"), corrected to a glass of wine.
while IFS=';' read -r day _ _ _ _ standard _; do
    if [[ "$day" > 2010-02-21 && "$day" < 2010-03-20 ]] && [ "$((10#${standard/,/}))" -gt 20 ]; then
        "${on_today[@]}" "$folder/verres-bilan" --saisir "$day" 0 1 0 >/dev/null
    fi
done < <(tail -n +2 "$work/days.csv" | grep -v ';;;;')

# start PROGRAM: starts it on the faked today; prints its process id.
start() {
    "${on_today[@]}" "$folder/$1" >>"$work/output.log" 2>&1 &
    echo $!
}

# ended PID: the process is gone or a zombie.
ended() {
    local state
    state=$(grep '^State:' "/proc/$1/status" 2>/dev/null) || return 0
    [[ "$state" == *Z* ]]
}

visible_window() {
    local windows
    windows=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null) || return 1
    printf '%s\n' "${windows%%$'\n'*}"
}

# shoot WINDOW FILE: the window alone, once it has stopped changing, small.
shoot() {
    local previous="$work/previous.png" current="$work/current.png"
    same_twice() {
        import -window "$1" "$current" 2>/dev/null || return 1
        if [ -e "$previous" ] && compare -metric AE "$previous" "$current" null: 2>/dev/null; then
            return 0
        fi
        mv "$current" "$previous"
        sleep 0.3
        return 1
    }
    rm -f "$previous"
    wait_until 20 same_twice "$1" || fail "window $1 kept changing"
    # A palette of 256 colours loses nothing one sees in a window of flat colours and anti-aliased text.
    pngquant --force --strip --speed 1 --output "$2" -- "$current"
    optipng -quiet -o5 "$2"
}

# The daily window: typing goes to the wine field first; then the beer and the spirits fields.
daily=$(start verres)
pids+=("$daily")
window=$(wait_until 30 visible_window "$daily") || fail "the daily window never appeared"
xdotool windowfocus --sync "$window"
xdotool type --delay 60 1
xdotool key --delay 60 shift+Tab
xdotool type --delay 60 0
xdotool key --delay 60 Tab Tab
xdotool type --delay 60 0
mkdir -p docs/images
shoot "$window" docs/images/verres.png
xdotool key Return
wait_until 20 ended "$daily" || fail "the daily window did not close"

report=$(start verres-bilan)
pids+=("$report")
window=$(wait_until 30 visible_window "$report") || fail "the report's window never appeared"
shoot "$window" docs/images/verres-bilan.png

# The forgotten Friday four days back, filled in through its dialog, which is left with Escape: nothing is written.
xdotool windowfocus --sync "$window"
xdotool key --delay 100 Left Left Left Left alt+j
dialog=$(wait_until 30 xdotool search --onlyvisible --name '^Saisir le ') || fail "the fill-in dialog never appeared"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 60 0
xdotool key --delay 60 Tab
xdotool type --delay 60 2
xdotool key --delay 60 Tab
xdotool type --delay 60 0
shoot "$dialog" docs/images/saisir.png
xdotool key Escape
wait_until 20 eval '! xdotool search --onlyvisible --name "^Saisir le " >/dev/null' ||
    fail "the fill-in dialog did not close"
xdotool windowfocus --sync "$window"
xdotool key alt+f
wait_until 20 ended "$report" || fail "the report did not close"

ls -l docs/images/verres.png docs/images/verres-bilan.png docs/images/saisir.png
