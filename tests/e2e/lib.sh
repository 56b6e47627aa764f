# Sourced by the end-to-end tests: they run the real executable in a real X server and drive it with xdotool.
set -euo pipefail

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

E2E_WORK=$(mktemp -d)
E2E_PIDS=()
e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
    done
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds, or fails the test after SECONDS.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Uses the suite's X server, or starts a private one.
ensure_display() {
    if [ -n "${DISPLAY:-}" ] && xdotool getmouselocation >/dev/null 2>&1; then
        return
    fi
    local display_file="$E2E_WORK/display"
    # -noreset: a server that resets when its last client leaves drops the connections made meanwhile.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
    E2E_PIDS+=($!)
    wait_until 10 test -s "$display_file" || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$display_file")"
}

# install_program EXECUTABLE FOLDER: a fresh program folder holding a copy of the executable.
install_program() {
    mkdir -p "$2"
    cp "$1" "$2/verres"
}

# start_program FOLDER [ENV=VALUE...]: starts the copy in FOLDER; sets PROGRAM_PID.
start_program() {
    local folder=$1
    shift
    env HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" QT_QPA_PLATFORM=xcb "$@" "$folder/verres" \
        >"$folder/output.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
}

window_shown() {
    PROGRAM_WINDOW=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    [ -n "$PROGRAM_WINDOW" ]
}

# wait_for_window PID: sets PROGRAM_WINDOW to the program's visible window and gives it the keyboard.
wait_for_window() {
    wait_until 30 window_shown "$1" || fail "the window of process $1 never appeared"
    xdotool windowfocus --sync "$PROGRAM_WINDOW"
}

# running PID: alive, and neither a zombie nor reaped. One reading of the process's status answers both: bash reaps
# its children whenever it likes, so a process seen as a zombie may be gone by the next look, and gone must never
# read as alive.
running() {
    local state
    state=$(grep '^State:' "/proc/$1/status" 2>/dev/null) || return 1
    [[ "$state" != *Z* ]]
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

# wait_for_exit PID: the process must end by itself.
wait_for_exit() {
    wait_until 30 eval '! running '"$1" || fail "process $1 did not end"
    local status=0
    wait "$1" || status=$?
    forget_pid "$1"
    [ "$status" -eq 0 ] || fail "process $1 ended with status $status"
}

mkdir -p "$E2E_WORK/home" "$E2E_WORK/run"
chmod 700 "$E2E_WORK/run"
