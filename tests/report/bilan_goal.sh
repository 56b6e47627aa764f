#!/usr/bin/env bash
# A goal of one's own, set in Setup.ini's section BILAN, in the real verres-bilan: without it every export is as it
# always was; with it the weeks' CSV gains its last column "objectif", the days' and the months' stay byte for byte,
# the PDF gives the goal, how many weeks reached it and the guideline's verdicts beside, and the window's calendar and
# chart change colours. Values worked out by hand and written here. Arguments: verres, then verres-bilan.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools pdftotext import convert
ensure_display

folder="$E2E_WORK/verres"
mkdir -p "$folder"
cp "$2" "$folder/verres-bilan"
# Two weeks and three days, as the daily window leaves its first log, today Wednesday 27/01/2010 opened; 21/01 never.
# By the default measures a beer is 1.32 standard glasses, a wine 1.152, a spirit 1.6:
#   - week 2 (11/01): 8.232 standard glasses, 3 days without alcohol, a day of 2.472: out of the guideline by its days
#     above 2, within a goal of at most 9 a week, 3 days without and 2,5 in a day;
#   - week 3 (18/01): 14.776, above the guideline and the goal's 9 and its margin of 1,8, though 21/01 is not recorded;
#   - week 4: in progress.
day() {
    printf '[%s]\r\nBeer=%s\r\nWine=%s\r\nAlcool=%s\r\n' "$1" "$2" "$3" "$4"
}
{
    printf '[PARAM]\r\nMonth=1\r\nDate=27/01/2010\r\nStop Date=27/01/2010\r\n'
    day 11/01/2010 0 0 0
    day 12/01/2010 0 1 0
    day 13/01/2010 0 2 0
    day 14/01/2010 0 0 0
    day 15/01/2010 1 1 0
    day 16/01/2010 0 2 0
    day 17/01/2010 0 0 0
    day 18/01/2010 0 1 0
    day 19/01/2010 0 1 0
    day 20/01/2010 2 1 0
    day 22/01/2010 1 2 1
    day 23/01/2010 0 3 0
    day 24/01/2010 0 0 0
    day 25/01/2010 0 0 0
    day 26/01/2010 0 1 0
    day 27/01/2010 0 1 0
} >"$folder/Conso.ini"
mapfile -t clock < <(faked_clock 2010-01-27)

# exports NAME: the three CSVs and the PDF into $E2E_WORK/NAME-*.
exports() {
    local format
    for format in csv csv-semaines csv-mois pdf; do
        (cd "$E2E_WORK" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" \
            "${clock[@]}" "$folder/verres-bilan" "--$format" "$1-$format") ||
            fail "verres-bilan --$format ended with status $?"
    done
}

# screenshot NAME: the real window on the faked clock, shot once it has drawn its calendar and chart, then closed.
screenshot() {
    env HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" QT_QPA_PLATFORM=xcb "${clock[@]}" \
        "$folder/verres-bilan" >"$E2E_WORK/output.log" 2>&1 &
    PROGRAM_PID=$!
    E2E_PIDS+=("$PROGRAM_PID")
    local window
    window=$(wait_for_window "$PROGRAM_PID")
    shot="$E2E_WORK/$1.png"
    drawn() {
        import -window root "$shot" 2>/dev/null || return 1
        # The chart's bars, red or green, and the calendar's green days: plain rectangles, never smoothed.
        local histogram
        histogram=$(convert "$shot" -format %c histogram:info:- | tr 'A-F' 'a-f')
        grep -qE '#(c83c2c|5aa046)' <<<"$histogram" && grep -q '#8fc97b' <<<"$histogram"
    }
    wait_until 20 drawn || fail "the window never drew its chart"
    xdotool windowfocus --sync "$window"
    xdotool key alt+f
    wait_for_exit "$PROGRAM_PID"
}

# pixels IMAGE COLOUR: how many pixels of the screenshot have the colour (rrggbb).
pixels() {
    convert "$1" -format %c histogram:info:- | tr 'A-F' 'a-f' | awk -v colour="#$2" '
        index($0, colour) { sub(":", "", $1); count += $1 }
        END { print count + 0 }'
}

# --- Without a goal: the weeks as before, no column, no word of a goal.
exports plain
weeks_header=$'\xEF\xBB\xBF'"semaine;lundi;total;bière;vin;alcool;jours renseignés;jours sans alcool;maximum d'un jour;repères;verres standard;jours à 6 verres standard ou plus"
expected=$(printf '%s\r\n' "$weeks_header" \
    "2010-W02;2010-01-11;7;1;6;0;7;3;2;non;8,2;0" \
    "2010-W03;2010-01-18;12;3;8;1;6;1;4;non;14,8;0" \
    "2010-W04;2010-01-25;2;0;2;0;3;1;1;incomplet;2,3;0")
[ "$(cat "$E2E_WORK/plain-csv-semaines")" == "$expected" ] ||
    fail "the weeks without a goal:"$'\n'"$(cat "$E2E_WORK/plain-csv-semaines")"
plain_text=$(pdftotext -layout "$E2E_WORK/plain-pdf" -)
! grep -qi "objectif" <<<"$plain_text" || fail "the PDF without a goal speaks of one"
screenshot plain

# --- With a goal.
printf '[BILAN]\r\nGoalWeek=9\r\nGoalDryDays=3\r\nGoalDay=2,5\r\n' >"$folder/Setup.ini"
setup_before=$(sha256sum <"$folder/Setup.ini")
exports goal
expected=$(printf '%s\r\n' "$weeks_header;objectif" \
    "2010-W02;2010-01-11;7;1;6;0;7;3;2;non;8,2;0;atteint" \
    "2010-W03;2010-01-18;12;3;8;1;6;1;4;non;14,8;0;manqué" \
    "2010-W04;2010-01-25;2;0;2;0;3;1;1;incomplet;2,3;0;en cours")
[ "$(cat "$E2E_WORK/goal-csv-semaines")" == "$expected" ] ||
    fail "the weeks with a goal:"$'\n'"$(cat "$E2E_WORK/goal-csv-semaines")"
for format in csv csv-mois; do
    cmp -s "$E2E_WORK/plain-$format" "$E2E_WORK/goal-$format" || fail "--$format changed with the goal"
done

# The PDF: the goal and the weeks that reached it on page 1, beside the guideline's share; the goal in the method box;
# both verdicts in the weeks table.
page1=$(pdftotext -layout -f 1 -l 1 "$E2E_WORK/goal-pdf" -)
for text in "Semaines dans les repères : 0 sur 2" \
    "Objectif : au plus 9 verres standard et au moins 3 jours sans alcool par semaine, au plus 2,5 verres standard" \
    "Objectif atteint : 1 semaine sur 2" "0 presque, 1 manquée, sans compter la semaine en cours" \
    "Semaines à l'objectif d'affilée : aucune en ce moment ; au plus 1 semaine (du lundi 11 au dimanche 17 janvier" \
    "Objectif personnel (réglage du bilan)"; do
    grep -qF -- "$text" <<<"$page1" || fail "page 1 does not say \"$text\":"$'\n'"$page1"
done
goal_text=$(pdftotext -layout "$E2E_WORK/goal-pdf" -)
grep -qE "^ *11 – 17 janv\. 2010 +8,2 .* non : plus de 2 verres .* atteint *$" <<<"$goal_text" ||
    fail "the weeks table lacks the week of 11/01 with both verdicts"
grep -qE "^ *18 – 24 janv\. 2010 +14,8 .* non : plus de 10 verres .* manqué *$" <<<"$goal_text" ||
    fail "the weeks table lacks the week of 18/01 with both verdicts"
grep -qF "Pointillés violets : objectif de 9." <<<"$goal_text" || fail "the chart's legend does not name the goal"

# The window: the goal's violet line appears; the week of 11/01 turns from red to green in the chart; 13/01, 15/01
# and 16/01 (2.304 and 2.472) turn from above the guideline's 2 to within GoalDay's 2,5 in the calendar.
screenshot goal
violet=$(pixels "$E2E_WORK/goal.png" 6a1b9a)
[ "$(pixels "$E2E_WORK/plain.png" 6a1b9a)" -eq 0 ] || fail "the window without a goal draws its line"
[ "$violet" -gt 100 ] || fail "the window with a goal draws no line of it ($violet pixels)"
for colour in c83c2c e36b6b; do
    [ "$(pixels "$E2E_WORK/goal.png" $colour)" -lt "$(pixels "$E2E_WORK/plain.png" $colour)" ] ||
        fail "#$colour does not give way to green with the goal"
done
for colour in 5aa046 8fc97b; do
    [ "$(pixels "$E2E_WORK/goal.png" $colour)" -gt "$(pixels "$E2E_WORK/plain.png" $colour)" ] ||
        fail "#$colour does not grow with the goal"
done
# The report only reads Setup.ini.
[ "$(sha256sum <"$folder/Setup.ini")" == "$setup_before" ] || fail "the report changed Setup.ini"
echo "PASS"
