# shellcheck shell=bash
# Sourced by ./test, the end-to-end tests and bench/startup.sh: the one way they start an X server of their own.

# start_xvfb: starts a private Xvfb (1280x1024 unless XVFB_SIZE gives another size, 24-bit, local connections only)
# as a background job of the calling shell, waits until it takes connections and exports DISPLAY for it. The server
# is the caller's to end: it is $! right after the call.
start_xvfb() {
    local display_file number
    display_file=$(mktemp)
    # -displayfd: the server picks a free display and writes its number once it listens. -noreset: left without a
    # client, a server resets itself and refuses the connections made meanwhile.
    Xvfb -displayfd 3 -screen 0 "${XVFB_SIZE:-1280x1024}x24" -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
    local server=$! deadline=$((SECONDS + 10))
    until [ -s "$display_file" ]; do
        if ! kill -0 "$server" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            kill "$server" 2>/dev/null || true
            rm -f "$display_file"
            echo "Xvfb did not start" >&2
            return 1
        fi
        sleep 0.05
    done
    number=$(<"$display_file")
    rm -f "$display_file"
    export DISPLAY=":$number"
}
