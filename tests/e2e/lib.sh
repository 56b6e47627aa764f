# shellcheck shell=bash
# Sourced by the end-to-end tests: they run the real executable in a real X server, on a faked clock, and drive it
# with xdotool. Helpers that find something print it (window=$(wait_for_window "$pid")); start_program is the one
# that sets a variable, PROGRAM_PID, because the program must be a child of the test's own shell to be waited for.
set -euo pipefail
# A helper that fails inside $(...) fails the assignment, and with it the test.
shopt -s inherit_errexit
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/poll.sh"

# require_tools TOOL...: the test cannot run here without them (exit code 77: skipped).
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}
require_tools Xvfb xdotool xwininfo
faketime_libraries=(/usr/lib/*/faketime/libfaketime.so.1)
[ -e "${faketime_libraries[0]}" ] || { echo "SKIP: libfaketime is not installed"; exit 77; }

# libfaketime names a semaphore and a shared memory file in /dev/shm after the process that makes them, hands the names
# to that process's children, and removes them when it exits: a program killed with SIGKILL leaves them behind. A
# later process given the same number cannot make its own then, and if the process that started it has already gone
# (gio launch, dex) it exits at once: "sem_open failed and recreation attempts failed". The names of processes that no
# longer exist are removed before the test and after it.
remove_faketime_leftovers() {
    local file pid
    for file in /dev/shm/sem.faketime_sem_* /dev/shm/faketime_shm_*; do
        pid=${file##*_}
        [[ "$pid" =~ ^[0-9]+$ ]] || continue
        [ -d "/proc/$pid" ] || rm -f "$file" 2>/dev/null || true
    done
}
remove_faketime_leftovers

E2E_WORK=$(mktemp -d)
E2E_PIDS=()
e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        # One started with setsid leads a process group of its own, which goes with it: the session bus that
        # dbus-run-session starts, and what that bus starts in turn, would outlive the test otherwise.
        kill -9 -- "-$pid" 2>/dev/null || true
        kill -9 "$pid" 2>/dev/null || true
    done
    # Reaped, so that none lingers as a zombie (the traced program is not a child: wait skips it).
    for pid in "${E2E_PIDS[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    remove_faketime_leftovers
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT
mkdir -p "$E2E_WORK/home" "$E2E_WORK/run"
chmod 700 "$E2E_WORK/run"
# The sanitizer build's library that keeps what a program loads (see faked_clock), copied out of the build folder,
# which a program run as nobody may not be able to read.
E2E_KEEP_LOADED=
if [ -n "${VERRES_KEEP_LOADED:-}" ]; then
    E2E_KEEP_LOADED=$E2E_WORK/keeploaded.so
    cp "$VERRES_KEEP_LOADED" "$E2E_KEEP_LOADED"
fi

# private_display [WIDTHxHEIGHT]: an X server of the test's own, for a test that must not share the suite's.
private_display() {
    XVFB_SIZE=${1:-1280x1024} start_xvfb
    E2E_PIDS+=($!)
}

# ensure_display: the suite's X server, or a private one when there is none.
ensure_display() {
    if [ -n "${DISPLAY:-}" ] && xdotool getmouselocation >/dev/null 2>&1; then
        return
    fi
    private_display 1280x1024
}

# The day the programs start on, unless a test picks another: a fixed one, so that no run depends on the date it is
# run on, nor changes day halfway when it runs across midnight. (Unused here, hence the directive.)
# shellcheck disable=SC2034
E2E_TODAY=2009-01-20

# day_key DATE: the day key (dd/mm/yyyy) of DATE, any date that date -d reads ("$E2E_TODAY 3 days ago").
day_key() {
    date -d "$1" +%d/%m/%Y
}

# faked_clock DAY: the environment, one VAR=VALUE a line, that starts a program at 08:00 on DAY (YYYY-MM-DD), its
# clock running on from there: mapfile -t clock < <(faked_clock "$E2E_TODAY"); env "${clock[@]}" COMMAND. The
# sanitizer must accept a library loaded before it. File times stay true: faked ones make fontconfig rebuild its
# system-wide caches at every start. In the sanitizer build the program also keeps the libraries it loads until it
# ends, so that the leak check still sees a graphics driver's memory (tests/KeepLoaded_posix.cpp).
faked_clock() {
    printf '%s\n' "LD_PRELOAD=${faketime_libraries[0]}${E2E_KEEP_LOADED:+:$E2E_KEEP_LOADED}" \
        "FAKETIME=@$1 08:00:00" NO_FAKE_STAT=1 "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
}

# install_program EXECUTABLE FOLDER: a fresh program folder holding a copy of the executable.
install_program() {
    mkdir -p "$2"
    cp "$1" "$2/verres"
}

# start_program FOLDER DAY [ENV=VALUE...] [COMMAND...]: starts the copy in FOLDER on DAY's faked clock, through
# COMMAND when given (a tracer); sets PROGRAM_PID. Its output goes to FOLDER/output.log.
start_program() {
    local folder=$1 clock
    mapfile -t clock < <(faked_clock "$2")
    shift 2
    env HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" QT_QPA_PLATFORM=xcb "${clock[@]}" "$@" \
        "$folder/verres" >"$folder/output.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}

# program_window PID: the process's visible window; fails while it shows none.
program_window() {
    local windows
    windows=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null) || return 1
    printf '%s\n' "${windows%%$'\n'*}"
}

# wait_for_window PID: waits for the program's visible window, gives it the keyboard and prints it.
wait_for_window() {
    local window
    window=$(wait_until 30 program_window "$1") || fail "the window of process $1 never appeared"
    xdotool windowfocus --sync "$window"
    printf '%s\n' "$window"
}

# window_geometry WINDOW: "x y width height" of the window on the screen, inside its frame if it has one.
window_geometry() {
    xwininfo -id "$1" | awk '
        /^ *Absolute upper-left X:/ { x = $NF }
        /^ *Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { width = $NF }
        /^ *Height:/ { height = $NF }
        END { if (height == "") exit 1; print x, y, width, height }'
}

# pixel IMAGE X Y: the colour of one pixel of a screenshot, as rgb(R,G,B).
pixel() {
    local colour
    colour=$(convert "$1" -format "%[pixel:p{$2,$3}]" info:)
    printf '%s\n' "${colour/#srgb/rgb}"
}

# running PID: alive, and neither a zombie nor reaped. One reading of the process's status answers both: bash reaps
# its children whenever it likes, so a process seen as a zombie may be gone by the next look, and gone must never
# read as alive.
running() {
    local state
    state=$(grep '^State:' "/proc/$1/status" 2>/dev/null) || return 1
    [[ "$state" != *Z* ]]
}

# ended PID: the process is a zombie or gone.
ended() {
    ! running "$1"
}

# forget_pid PID: a process already waited for. Its number may now go to another process, which the clean-up must
# not kill.
forget_pid() {
    local kept=() pid
    for pid in "${E2E_PIDS[@]}"; do
        [ "$pid" == "$1" ] || kept+=("$pid")
    done
    E2E_PIDS=("${kept[@]}")
}

# wait_for_exit PID: the process must end by itself, with status 0.
wait_for_exit() {
    wait_until 30 ended "$1" || fail "process $1 did not end"
    local status=0
    wait "$1" || status=$?
    forget_pid "$1"
    [ "$status" -eq 0 ] || fail "process $1 ended with status $status"
}
