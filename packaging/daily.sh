# shellcheck shell=bash
# Sourced by ./run and ./uninstall, after desktop.sh: the daily start, a systemd user timer (verres.timer) that starts
# the installed program through a service (verres.service) every day at the chosen time, and how they are written,
# enabled and removed. Another start on a day already opened ends at once, so a start too many is harmless.

UNIT_DIR=${XDG_CONFIG_HOME:-$HOME/.config}/systemd/user
DAILY_TIMER=$UNIT_DIR/verres.timer
DAILY_SERVICE=$UNIT_DIR/verres.service
# Where the user manager notes when the timer last fired, so that a missed time is caught up.
DAILY_STAMP=${XDG_DATA_HOME:-$HOME/.local/share}/systemd/timers/stamp-verres.timer

# daily_time_valid TEXT: TEXT is a time of day as HH:MM, 00:00 to 23:59, with two digits each. The digits are spelled
# out, so that no locale's collation lets another character through a range.
daily_time_valid() {
    local digit='[0123456789]' minutes='[012345]'
    [[ $1 == [01]$digit:$minutes$digit || $1 == 2[0123]:$minutes$digit ]]
}

# systemd_word TEXT: TEXT as one item of a systemd command line whose program is prefixed with ":" (so that no "$" is
# ever taken for a variable): in double quotes, with C-style escapes for '"' and "\", and "%" doubled for the
# specifiers.
systemd_word() {
    local text=$1 b=\\
    text=${text//"$b"/"$b$b"}
    text=${text//'"'/"$b\""}
    text=${text//'%'/'%%'}
    printf '"%s"' "$text"
}

# systemd_exec PATH: the value of an ExecStart= key that starts the program PATH. systemd refuses quotes, backslashes
# and control characters in the path of the program it runs, though not in its arguments: such a path is handed to
# a shell that runs it in its stead.
systemd_exec() {
    if [[ $1 == *[\'\"\\[:cntrl:]]* ]]; then
        printf ":/bin/sh -c 'exec \"\$0\"' %s" "$(systemd_word "$1")"
    else
        printf ':%s' "$(systemd_word "$1")"
    fi
}

# daily_starts EXECUTABLE: the daily service exists and starts that executable.
daily_starts() {
    [ -f "$DAILY_SERVICE" ] && grep -qxF "ExecStart=$(systemd_exec "$1")" "$DAILY_SERVICE"
}

# daily_time: the time the timer is set to, as HH:MM; fails when it does not read as written by install_daily.
daily_time() {
    local time
    time=$(sed -n 's/^OnCalendar=\*-\*-\* \(.*\):00$/\1/p' "$DAILY_TIMER" 2>/dev/null)
    daily_time_valid "$time" && printf '%s\n' "$time"
}

# user_manager_running: this user's systemd manager answers. Its socket is looked for first, so that a session
# without one costs nothing, and the question is given a deadline, so that a manager that does not answer never
# holds up the install.
user_manager_running() {
    local socket=${XDG_RUNTIME_DIR:-/nonexistent}/systemd/private
    [ -S "$socket" ] && [ -O "$socket" ] && command -v systemctl >/dev/null &&
        timeout 5 systemctl --user show --property=Version >/dev/null 2>&1
}

# user_systemctl ARGUMENT...: systemctl for the user's manager, with a deadline.
user_systemctl() {
    timeout 30 systemctl --user "$@"
}

# install_daily EXECUTABLE TIME: writes the timer and the service, and enables the timer when a user manager runs.
# Fails, saying so, when the manager does not take them.
install_daily() {
    write_filled "$PACKAGING_DIR/verres.service.in" "$DAILY_SERVICE" @EXECSTART@ "$(systemd_exec "$1")"
    write_filled "$PACKAGING_DIR/verres.timer.in" "$DAILY_TIMER" @TIME@ "$2"
    if ! user_manager_running; then
        echo "No systemd user manager answers here, so the daily start at $2 is written but not enabled: from" \
            "your desktop session, run ./run again or systemctl --user enable --now verres.timer"
        return 0
    fi
    if ! user_systemctl daemon-reload || ! user_systemctl enable --now verres.timer; then
        echo "The systemd user manager did not enable $DAILY_TIMER: try systemctl --user enable --now verres.timer" >&2
        return 1
    fi
    echo "It starts every day at $2 ($DAILY_TIMER)."
}

# remove_daily EXECUTABLE: when the daily service starts this executable, disables the timer first (when a user
# manager runs, so that it never fires with its units gone), then removes both units. Daily units of another
# installation stay, with a word. Fails, changing nothing, when the manager does not disable the timer.
remove_daily() {
    [ -e "$DAILY_SERVICE" ] || return 0
    if ! daily_starts "$1"; then
        echo "$DAILY_SERVICE starts another copy of Verres: left as it is"
        return 0
    fi
    local manager=no
    if user_manager_running; then
        manager=yes
        if ! user_systemctl disable --now verres.timer; then
            echo "The systemd user manager did not disable verres.timer: nothing is removed" >&2
            return 1
        fi
    fi
    # The stamp goes too: a timer added again later starts afresh instead of catching up a time from long ago.
    rm -f "$DAILY_TIMER" "$DAILY_SERVICE" "$DAILY_STAMP"
    # The timer may have been enabled in a session whose manager is not running now: its link goes too.
    local link=$UNIT_DIR/timers.target.wants/verres.timer
    if [ -L "$link" ]; then
        rm -f "$link"
    fi
    if [ "$manager" == yes ]; then
        user_systemctl daemon-reload || echo "The systemd user manager still knows verres.timer until its next reload."
    fi
}
