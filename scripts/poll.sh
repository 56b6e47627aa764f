# shellcheck shell=bash
# Sourced by the end-to-end tests and scripts/test-windows.sh: failing with a reason, and waiting for a condition
# with a deadline.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds, and prints what it printed then; fails (status 1)
# after SECONDS.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
