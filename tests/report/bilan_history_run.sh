#!/usr/bin/env bash
# Three months of the real daily window, on faked clocks: days opened with counts typed, a day closed without a key
# pressed, days skipped, a gap over a change of month and another over New Year, so that every roll-over carries
# zeros of days nobody opened. verres-bilan --csv then gives back exactly what was typed on each opened day, and
# nothing on the others; --csv-mois sums them month by month, and the PDF's summary and months table say the same.
# Arguments: verres, then verres-bilan.
source "$(dirname "$0")/../e2e/lib.sh"
ensure_display
require_tools pdftotext

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
cp "$2" "$folder/verres-bilan"

# The expected line of each opened day, by date: "beer;wine;spirits;total".
declare -A typed

# open_day DAY [BEER WINE SPIRITS]: starts the daily window on DAY, types the counts (none: the window is closed
# without a key pressed, which records three zeros) and closes it with Enter.
open_day() {
    local day=$1
    start_program "$folder" "$day"
    wait_for_window "$PROGRAM_PID" >/dev/null
    if [ $# -eq 4 ]; then
        # The wine field has the focus; Tab leads on to the spirits, two Shift+Tab back to the beer.
        xdotool type --delay 20 "$3"
        xdotool key --delay 20 Tab
        xdotool type --delay 20 "$4"
        xdotool key --delay 20 shift+Tab shift+Tab
        xdotool type --delay 20 "$2"
        typed[$day]="$2;$3;$4;$(($2 + $3 + $4))"
    else
        typed[$day]="0;0;0;0"
    fi
    xdotool key Return
    wait_for_exit "$PROGRAM_PID"
}

open_day 2009-11-24 1 2 0
open_day 2009-11-25
open_day 2009-11-27 0 1 0
open_day 2009-11-28 12 0 1
open_day 2009-12-04 0 3 0 # a gap over the change of month
open_day 2009-12-05 2 0 1
open_day 2009-12-07 0 0 0
open_day 2009-12-08 1 1 1
open_day 2009-12-23 0 2 0
open_day 2010-01-04 3 0 0 # away over New Year
open_day 2010-01-05
open_day 2010-01-09 0 1 2
open_day 2010-01-30 1 0 0
open_day 2010-02-02 0 0 1 # a gap over the change of month
open_day 2010-02-03 0 2 0
# A second start on a day already opened ends at once, before any window.
start_program "$folder" 2010-02-03
wait_for_exit "$PROGRAM_PID"

entries=$(cd "$folder" && ls)
[ "$entries" == $'Conso.ini\nConso2009-11.ini\nConso2009-12.ini\nConso2010-1.ini\nSetup.ini\noutput.log\nverres\nverres-bilan' ] ||
    fail "the program's folder holds $entries"
# The roll-overs did carry zeros of days nobody opened: what the report has to see through.
for pair in "Conso.ini 01/02/2010" "Conso2010-1.ini 01/01/2010" "Conso2009-12.ini 02/12/2009"; do
    read -r file day <<<"$pair"
    tr -d '\r' <"$folder/$file" | grep -qxF "[$day]" || fail "$file holds no carried section for $day"
done

mapfile -t clock < <(faked_clock 2010-02-06)
env -u DISPLAY HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" "${clock[@]}" "$folder/verres-bilan" \
    --csv "$E2E_WORK/jours.csv" || fail "verres-bilan --csv ended with status $?"

{
    printf '\xef\xbb\xbfdate;bière;vin;alcool;total\r\n'
    day=2009-11-24
    while [[ "$day" < 2010-02-07 ]]; do
        printf '%s;%s\r\n' "$day" "${typed[$day]:-;;;}"
        day=$(date -d "$day + 1 day" +%F)
    done
} >"$E2E_WORK/expected.csv"
cmp -s "$E2E_WORK/jours.csv" "$E2E_WORK/expected.csv" ||
    fail "the export is not what was typed:$(diff <(tr -d '\r' <"$E2E_WORK/expected.csv") <(tr -d '\r' <"$E2E_WORK/jours.csv"))"

# The months, worked out from what was typed: a day closed without a key is recorded with 0, a day not opened is not
# recorded; the average is rounded half up to a tenth.
env -u DISPLAY HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" "${clock[@]}" "$folder/verres-bilan" \
    --csv-mois "$E2E_WORK/mois.csv" || fail "verres-bilan --csv-mois ended with status $?"
env -u DISPLAY HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" "${clock[@]}" "$folder/verres-bilan" \
    --pdf "$E2E_WORK/bilan.pdf" || fail "verres-bilan --pdf ended with status $?"
pdf=$(pdftotext -layout "$E2E_WORK/bilan.pdf" -)
declare -A names=([2009-11]="novembre 2009 \\(depuis le 24\\)" [2009-12]="décembre 2009" [2010-01]="janvier 2010"
    [2010-02]="février 2010 \\(jusqu'au 6\\)")
declare -A counted=([2009-11]=7 [2009-12]=31 [2010-01]=31 [2010-02]=6)
printf '\xef\xbb\xbfmois;total;bière;vin;alcool;jours renseignés;jours sans alcool;jours au-delà de 2;moyenne par jour renseigné\r\n' \
    >"$E2E_WORK/expected-mois.csv"
for month in 2009-11 2009-12 2010-01 2010-02; do
    total=0 beer=0 wine=0 spirits=0 recorded=0 without=0 above=0
    for day in "${!typed[@]}"; do
        [[ $day == "$month"-* ]] || continue
        IFS=';' read -r b w s t <<<"${typed[$day]}"
        total=$((total + t)) beer=$((beer + b)) wine=$((wine + w)) spirits=$((spirits + s)) recorded=$((recorded + 1))
        [ "$t" -gt 0 ] || without=$((without + 1))
        [ "$t" -le 2 ] || above=$((above + 1))
    done
    tenths=$(((20 * total + recorded) / (2 * recorded)))
    average="$((tenths / 10)),$((tenths % 10))"
    printf '%s;%s;%s;%s;%s;%s;%s;%s;%s\r\n' "$month" "$total" "$beer" "$wine" "$spirits" "$recorded" "$without" "$above" \
        "$average" >>"$E2E_WORK/expected-mois.csv"
    grep -qE "^${names[$month]} +$total +$average +$recorded sur ${counted[$month]} +$without +$above " <<<"$pdf" ||
        fail "the PDF's months table does not give $month as typed ($total, $average, $recorded days, $without without, $above above):$pdf"
done
cmp -s "$E2E_WORK/mois.csv" "$E2E_WORK/expected-mois.csv" ||
    fail "the months' export is not what was typed:$(diff <(tr -d '\r' <"$E2E_WORK/expected-mois.csv") <(tr -d '\r' <"$E2E_WORK/mois.csv"))"
# The last 4 weeks, from Monday 11/01: three days opened in the window.
grep -qF "Du lundi 11 janvier 2010 au samedi 6 février 2010 : 27 jours, dont 3 renseignés." <<<"$pdf" ||
    fail "the PDF's summary does not count the days opened:$pdf"
grep -qF "Jours non renseignés : 24" <<<"$pdf" || fail "the PDF's summary does not count the days not opened"
echo "PASS"
