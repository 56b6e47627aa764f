#!/usr/bin/env bash
# With no display at all (a terminal over ssh, a timer outside the session) and no QT_QPA_PLATFORM: the second start
# of a day does its work and ends with status 0; a first start cannot ask its question, says so on its error output
# and leaves the day unopened for the next start that has a screen; the report's window says so and fails.
source "$(dirname "$0")/lib.sh"

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
cp "$2" "$folder/verres-bilan"
mapfile -t clock < <(faked_clock "$E2E_TODAY")
headless() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" \
        "${clock[@]}" "$@"
}
day=$(day_key "$E2E_TODAY")
yesterday=$(day_key "$E2E_TODAY 1 day ago")

printf '[PARAM]\r\nMonth=01\r\nDate=%s\r\nStop Date=%s\r\n' "$day" "$yesterday" >"$folder/Conso.ini"
headless "$folder/verres" >"$E2E_WORK/second.log" 2>&1 || fail "the second start failed: $(cat "$E2E_WORK/second.log")"
expected=$(printf '[PARAM]\r\nMonth=1\r\nDate=%s\r\nStop Date=%s\r\n' "$day" "$yesterday")
[ "$(cat "$folder/Conso.ini")" == "$expected" ] || fail "the second start did not write the month: $(cat -A "$folder/Conso.ini")"

printf '[PARAM]\r\nMonth=1\r\nDate=%s\r\nStop Date=%s\r\n' "$yesterday" "$yesterday" >"$folder/Conso.ini"
before=$(cat "$folder/Conso.ini")
headless "$folder/verres" >"$E2E_WORK/first.log" 2>&1 || fail "the first start failed: $(cat "$E2E_WORK/first.log")"
grep -qF "verres : Aucun écran n'est disponible : les verres du jour seront demandés au prochain lancement avec un écran." \
    "$E2E_WORK/first.log" || fail "the first start did not say why: $(cat "$E2E_WORK/first.log")"
[ "$(cat "$folder/Conso.ini")" == "$before" ] || fail "the first start opened the day: $(cat -A "$folder/Conso.ini")"

status=0
headless "$folder/verres-bilan" >"$E2E_WORK/bilan.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "the report's window ended with status $status: $(cat "$E2E_WORK/bilan.log")"
grep -qF "verres-bilan : aucun écran n'est disponible pour ouvrir la fenêtre du bilan." "$E2E_WORK/bilan.log" ||
    fail "the report did not say why: $(cat "$E2E_WORK/bilan.log")"
echo "PASS"
