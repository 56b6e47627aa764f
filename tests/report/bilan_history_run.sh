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

# The expected line of each opened day, by date: "beer;wine;spirits;total;standard glasses;" (not filled in).
declare -A typed
# And its pure alcohol, in micrograms: by the default measures a beer is 13.2 g, a wine 11.52 g, a spirit 16 g.
declare -A micrograms

# tenths MICROGRAMS [DAYS]: the standard glasses (10 g) of MICROGRAMS over DAYS, one decimal with a comma, rounded
# half up, as the report writes them.
tenths() {
    local days=${2:-1} t
    t=$(((2 * $1 + 1000000 * days) / (2000000 * days)))
    printf '%s,%s' $((t / 10)) $((t % 10))
}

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
        micrograms[$day]=$(($2 * 13200000 + $3 * 11520000 + $4 * 16000000))
        typed[$day]="$2;$3;$4;$(($2 + $3 + $4));$(tenths "${micrograms[$day]}");"
    else
        micrograms[$day]=0
        typed[$day]="0;0;0;0;0,0;"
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
    printf '\xef\xbb\xbfdate;bière;vin;alcool;total;verres standard;saisi après coup\r\n'
    day=2009-11-24
    while [[ "$day" < 2010-02-07 ]]; do
        printf '%s;%s\r\n' "$day" "${typed[$day]:-;;;;;}"
        day=$(date -d "$day + 1 day" +%F)
    done
} >"$E2E_WORK/expected.csv"
cmp -s "$E2E_WORK/jours.csv" "$E2E_WORK/expected.csv" ||
    fail "the export is not what was typed:$(diff <(tr -d '\r' <"$E2E_WORK/expected.csv") <(tr -d '\r' <"$E2E_WORK/jours.csv"))"

# The months, worked out from what was typed: a day closed without a key is recorded with 0, a day not opened is not
# recorded; the averages are rounded half up to a tenth; days above 2 standard glasses, and of 6 or more.
env -u DISPLAY HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" "${clock[@]}" "$folder/verres-bilan" \
    --csv-mois "$E2E_WORK/mois.csv" || fail "verres-bilan --csv-mois ended with status $?"
env -u DISPLAY HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" "${clock[@]}" "$folder/verres-bilan" \
    --pdf "$E2E_WORK/bilan.pdf" || fail "verres-bilan --pdf ended with status $?"
pdf=$(pdftotext -layout "$E2E_WORK/bilan.pdf" -)
declare -A names=([2009-11]="novembre 2009 \\(depuis le 24\\)" [2009-12]="décembre 2009" [2010-01]="janvier 2010"
    [2010-02]="février 2010 \\(jusqu'au 6\\)")
declare -A counted=([2009-11]=7 [2009-12]=31 [2010-01]=31 [2010-02]=6)
printf '\xef\xbb\xbfmois;total;bière;vin;alcool;jours renseignés;jours sans alcool;jours au-delà de 2;moyenne par jour renseigné;verres standard;verres standard par jour renseigné;jours à 6 verres standard ou plus\r\n' \
    >"$E2E_WORK/expected-mois.csv"
for month in 2009-11 2009-12 2010-01 2010-02; do
    total=0 beer=0 wine=0 spirits=0 recorded=0 without=0 above=0 heavy=0 alcohol=0
    for day in "${!typed[@]}"; do
        [[ $day == "$month"-* ]] || continue
        IFS=';' read -r b w s t _ <<<"${typed[$day]}"
        total=$((total + t)) beer=$((beer + b)) wine=$((wine + w)) spirits=$((spirits + s)) recorded=$((recorded + 1))
        alcohol=$((alcohol + micrograms[$day]))
        [ "${micrograms[$day]}" -gt 0 ] || without=$((without + 1))
        [ "${micrograms[$day]}" -le 20000000 ] || above=$((above + 1))
        [ "${micrograms[$day]}" -lt 60000000 ] || heavy=$((heavy + 1))
    done
    t=$(((20 * total + recorded) / (2 * recorded)))
    average="$((t / 10)),$((t % 10))"
    standard=$(tenths "$alcohol")
    per_day=$(tenths "$alcohol" "$recorded")
    printf '%s;%s;%s;%s;%s;%s;%s;%s;%s;%s;%s;%s\r\n' "$month" "$total" "$beer" "$wine" "$spirits" "$recorded" "$without" \
        "$above" "$average" "$standard" "$per_day" "$heavy" >>"$E2E_WORK/expected-mois.csv"
    grep -qE "^${names[$month]} +$standard +$per_day +$total +$recorded sur ${counted[$month]} +$without +$above +$heavy " <<<"$pdf" ||
        fail "the PDF's months table does not give $month as typed ($standard, $per_day, $total, $recorded days, $without without, $above above, $heavy heavy):$pdf"
done
cmp -s "$E2E_WORK/mois.csv" "$E2E_WORK/expected-mois.csv" ||
    fail "the months' export is not what was typed:$(diff <(tr -d '\r' <"$E2E_WORK/expected-mois.csv") <(tr -d '\r' <"$E2E_WORK/mois.csv"))"
# The last 3 months, the PDF's own period, from the first recorded day: the fifteen days opened in the window.
grep -qF "Du mardi 24 novembre 2009 au samedi 6 février 2010 : 75 jours, dont 15 renseignés." <<<"$pdf" ||
    fail "the PDF's summary does not count the days opened:$pdf"
echo "PASS"
