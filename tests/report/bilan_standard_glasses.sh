#!/usr/bin/env bash
# What a doctor reads, from a history typed into the real daily window on faked clocks: four weeks of November 2009,
# each the same (a beer on Monday, Tuesday closed without a key pressed, two wines on Wednesday, Thursday not opened,
# two beers, a wine and a spirit on Friday, three beers, two wines and a spirit on Saturday, zeros typed on Sunday),
# nothing in December, then January 2010 from Monday 4 (the month's roll-over), and Saturday 2 January filled in
# afterwards with verres-bilan --saisir. The three CSVs give exactly the standard glasses, the verdicts, the heavy days
# and the empty weeks and months worked out by hand below, with the default measures, with other measures in Setup.ini
# and with DayBefore=1; the PDF's first page has the period, the grams a day, the heavy days, the WHO's level, the
# AUDIT-C with its three answers and the method box, and its calendar marks the day filled in.
# Arguments: verres, then verres-bilan.
source "$(dirname "$0")/../e2e/lib.sh"
ensure_display
require_tools pdftotext pdftoppm convert

folder="$E2E_WORK/verres"
install_program "$1" "$folder"
cp "$2" "$folder/verres-bilan"

# open_day DAY [BEER WINE SPIRITS]: starts the daily window on DAY, types the counts (none: the window is closed
# without a key pressed, which records three zeros) and closes it with Enter.
open_day() {
    start_program "$folder" "$1"
    wait_for_window "$PROGRAM_PID" >/dev/null
    if [ $# -eq 4 ]; then
        # The wine field has the focus; Tab leads on to the spirits, two Shift+Tab back to the beer.
        xdotool type --delay 20 "$3"
        xdotool key --delay 20 Tab
        xdotool type --delay 20 "$4"
        xdotool key --delay 20 shift+Tab shift+Tab
        xdotool type --delay 20 "$2"
    fi
    xdotool key Return
    wait_for_exit "$PROGRAM_PID"
}

for monday in 2009-11-02 2009-11-09 2009-11-16 2009-11-23; do
    open_day "$monday" 1 0 0
    open_day "$(date -d "$monday + 1 day" +%F)"
    open_day "$(date -d "$monday + 2 days" +%F)" 0 2 0
    open_day "$(date -d "$monday + 4 days" +%F)" 2 1 1
    open_day "$(date -d "$monday + 5 days" +%F)" 3 2 1
    open_day "$(date -d "$monday + 6 days" +%F)" 0 0 0
done
open_day 2010-01-04 0 1 0
open_day 2010-01-05 0 0 2
open_day 2010-01-06
open_day 2010-01-07 0 0 0
open_day 2010-01-08 1 0 0
[ -f "$folder/Conso2009-11.ini" ] || fail "no archive of November: $(cd "$folder" && ls)"

# bilan DAY ARGUMENT...: verres-bilan on DAY's faked clock, without a display.
bilan() {
    local day=$1 clock
    shift
    mapfile -t clock < <(faked_clock "$day")
    (cd "$E2E_WORK" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" \
        "${clock[@]}" "$folder/verres-bilan" "$@") >"$E2E_WORK/out" 2>"$E2E_WORK/err" ||
        fail "verres-bilan $* ended with status $?: $(<"$E2E_WORK/err")"
}
bilan 2010-01-08 --saisir 2010-01-02 2 1 0

# csv LINE...: a CSV file as the exports write it, with its byte order mark and CRLF line endings.
csv() {
    printf '\xef\xbb\xbf'
    printf '%s\r\n' "$@"
}

# days FIRST LAST LINE...: the days' lines from FIRST, one a day, each LINE after its date; the days up to LAST past
# the LINEs are not recorded.
days() {
    local day=$1 last=$2 line
    shift 2
    for line in "$@"; do
        printf '%s;%s\n' "$day" "$line"
        day=$(date -d "$day + 1 day" +%F)
    done
    while [[ ! "$day" > "$last" ]]; do
        printf '%s;;;;;;\n' "$day"
        day=$(date -d "$day + 1 day" +%F)
    done
}

# expect_export DESCRIPTION: the three CSVs of today (Saturday 9 January 2010) are DAYS, WEEKS and MONTHS.
expect_export() {
    bilan 2010-01-09 --csv jours.csv
    bilan 2010-01-09 --csv-semaines semaines.csv
    bilan 2010-01-09 --csv-mois mois.csv
    local file expected
    for file in jours semaines mois; do
        case $file in
        jours) mapfile -t expected <<<"$DAYS" ;;
        semaines) mapfile -t expected <<<"$WEEKS" ;;
        mois) mapfile -t expected <<<"$MONTHS" ;;
        esac
        csv "${expected[@]}" >"$E2E_WORK/$file.expected"
        cmp -s "$E2E_WORK/$file.csv" "$E2E_WORK/$file.expected" ||
            fail "$1: $file.csv is not what was typed:$(diff <(tr -d '\r' <"$E2E_WORK/$file.expected") <(tr -d '\r' <"$E2E_WORK/$file.csv"))"
    done
}

days_head="date;bière;vin;alcool;total;verres standard;saisi après coup"
weeks_head="semaine;lundi;total;bière;vin;alcool;jours renseignés;jours sans alcool;maximum d'un jour;repères;verres standard;jours à 6 verres standard ou plus"
months_head="mois;total;bière;vin;alcool;jours renseignés;jours sans alcool;jours au-delà de 2;moyenne par jour renseigné;verres standard;verres standard par jour renseigné;jours à 6 verres standard ou plus"
empty_weeks="2009-W49;2009-11-30;;;;;0;;;incomplet;;
2009-W50;2009-12-07;;;;;0;;;incomplet;;
2009-W51;2009-12-14;;;;;0;;;incomplet;;
2009-W52;2009-12-21;;;;;0;;;incomplet;;"

# The default measures, worked by hand: a beer 1.32 standard glasses, a wine 1.152, a spirit 1.6. A November week is
# 1.32 + 2.304 + 5.392 + 7.864 = 16.88 standard glasses, its Saturday a heavy day; December has nothing recorded, in
# its weeks and as a month; 2 January's two beers and a wine are 3.792.
week=("1;0;0;1;1,3;" "0;0;0;0;0,0;" "0;2;0;2;2,3;" ";;;;;" "2;1;1;4;5,4;" "3;2;1;6;7,9;" "0;0;0;0;0,0;")
DAYS="$days_head
$(days 2009-11-02 2010-01-01 "${week[@]}" "${week[@]}" "${week[@]}" "${week[@]}")
$(days 2010-01-02 2010-01-09 "2;1;0;3;3,8;oui" ";;;;;" "0;1;0;1;1,2;" "0;0;2;2;3,2;" "0;0;0;0;0,0;" "0;0;0;0;0,0;" \
    "1;0;0;1;1,3;")"
WEEKS="$weeks_head
2009-W45;2009-11-02;13;6;5;2;6;2;6;non;16,9;1
2009-W46;2009-11-09;13;6;5;2;6;2;6;non;16,9;1
2009-W47;2009-11-16;13;6;5;2;6;2;6;non;16,9;1
2009-W48;2009-11-23;13;6;5;2;6;2;6;non;16,9;1
$empty_weeks
2009-W53;2009-12-28;3;2;1;0;1;0;3;non;3,8;0
2010-W01;2010-01-04;4;1;1;2;5;2;2;non;5,7;0"
MONTHS="$months_head
2009-11;52;24;20;8;24;8;12;2,2;67,5;2,8;4
2009-12;;;;;0;;;;;;
2010-01;7;3;2;2;6;2;2;1,2;9,5;1,6;0"
expect_export "the default measures"

# The PDF's first page, of its own period, the last 3 months: from the first recorded day, 30 days recorded, 76.984
# standard glasses, 25.66 g a day (medium for a woman, low for a man), 4 heavy days, 10 without alcohol. The AUDIT-C
# over those 30 days: 20 drinking days, four a week or more (4); a median of (2.304 + 3.2) / 2 = 2.752 (0); 4 heavy
# days, once a month or more (2): 6 of 12.
bilan 2010-01-09 --pdf bilan.pdf
# Read as running text, its lines joined, for a sentence may wrap anywhere.
pdf=$(pdftotext -f 1 -l 1 "$E2E_WORK/bilan.pdf" - | tr '\n' ' ')
for text in "Résumé : 3 derniers mois" \
    "Du lundi 2 novembre 2009 au samedi 9 janvier 2010 : 69 jours, dont 30 renseignés (dont 1 jour saisi après coup)." \
    "Verres standard : 18,0 par semaine, 2,6 par jour" "Alcool pur : 25,7 g par jour" \
    "Jours sans alcool : 2,3 par semaine (10 jours)" "Jours à 6 verres standard ou plus : 4, soit 4,1 par mois" \
    "Jour le plus chargé : 7,9 verres standard, le samedi 28 novembre 2009" \
    "Semaines dans les repères : 0 sur 6 (0 %), sans compter 4 semaines incomplètes" \
    "Niveau de risque de l'OMS à 25,7 g par jour : moyen pour une femme, faible pour un homme" \
    "Pas de comparaison : l'historique ne commence que le lundi 2 novembre 2009 ; il ne contient pas les 13 semaines" \
    "AUDIT-C d'après le journal : 6 sur 12" \
    "L'historique ne couvre que 2 mois (depuis le lundi 2 novembre 2009) : sur ses 30 jours renseignés." \
    "1. Fréquence de consommation : 4 fois par semaine ou plus, 4 points (4,7 jours avec alcool par semaine)" \
    "2. Verres standard un jour de consommation ordinaire : 1 ou 2, 0 point (médiane : 2,8)" \
    "3. Jours à 6 verres standard ou plus : une fois par mois ou plus, 2 points (4,1 par mois)" \
    "Ici : mésusage suggéré, pour une femme comme pour un homme." "ce n'est pas un diagnostic" \
    "Méthode" "un verre de bière : 33 cl à 5 %, soit 13,2 g d'alcool pur, 1,3 verre standard" \
    "un verre de vin : 12 cl à 12 %, soit 11,5 g d'alcool pur, 1,2 verre standard" \
    "un verre d'alcool : 5 cl à 40 %, soit 16,0 g d'alcool pur, 1,6 verre standard" \
    "Les verres notés un jour sont ceux de ce jour-là." "compte 0 verre" \
    "Saisis après coup, depuis le bilan, plutôt que le jour même : 1 jour sur les 30 renseignés de la période"; do
    grep -qF -- "$text" <<<"$pdf" || fail "the PDF's first page does not say \"$text\":$pdf"
done

# The calendar on page 2 marks 2 January with a black corner, the one black shape besides the legend's: erased again,
# the day leaves fewer black pixels on the page.
black_pixels() {
    pdftoppm -png -r 100 -f 2 -l 2 "$E2E_WORK/$1" "$E2E_WORK/page"
    convert "$E2E_WORK"/page-*2.png -fill white +opaque black -format '%[fx:round(w*h*(1-mean))]' info:
    rm -f "$E2E_WORK"/page-*2.png
}
marked=$(black_pixels bilan.pdf)
bilan 2010-01-09 --effacer 2010-01-02
bilan 2010-01-09 --pdf effacé.pdf
unmarked=$(black_pixels effacé.pdf)
if [ "$unmarked" -eq 0 ] || [ "$marked" -le $((unmarked + 10)) ]; then
    fail "the calendar does not mark the day filled in: $marked black pixels with it, $unmarked without"
fi
bilan 2010-01-09 --saisir 2010-01-02 2 1 0
grep -qF "FilledIn=09/01/2010" "$folder/Conso.ini" || fail "the day was not filled in again"

# Other measures: half a pint of beer at 4.5 % (0.9), 10 cl of wine at 12.5 % (exactly 1), 4 cl at 40 % (1.28).
# Wednesday's two wines are exactly 2 standard glasses, within the guideline; Saturday's 5.98 reads 6,0 but is no
# heavy day; a November week is 12.96.
printf '[BILAN]\r\nBeerCl=25\r\nBeerDegree=4,5\r\nWineCl=10\r\nWineDegree=12.5\r\nAlcoolCl=4\r\nAlcoolDegree=40\r\n' \
    >>"$folder/Setup.ini"
week=("1;0;0;1;0,9;" "0;0;0;0;0,0;" "0;2;0;2;2,0;" ";;;;;" "2;1;1;4;4,1;" "3;2;1;6;6,0;" "0;0;0;0;0,0;")
DAYS="$days_head
$(days 2009-11-02 2010-01-01 "${week[@]}" "${week[@]}" "${week[@]}" "${week[@]}")
$(days 2010-01-02 2010-01-09 "2;1;0;3;2,8;oui" ";;;;;" "0;1;0;1;1,0;" "0;0;2;2;2,6;" "0;0;0;0;0,0;" "0;0;0;0;0,0;" \
    "1;0;0;1;0,9;")"
WEEKS="$weeks_head
2009-W45;2009-11-02;13;6;5;2;6;2;6;non;13,0;0
2009-W46;2009-11-09;13;6;5;2;6;2;6;non;13,0;0
2009-W47;2009-11-16;13;6;5;2;6;2;6;non;13,0;0
2009-W48;2009-11-23;13;6;5;2;6;2;6;non;13,0;0
$empty_weeks
2009-W53;2009-12-28;3;2;1;0;1;0;3;non;2,8;0
2010-W01;2010-01-04;4;1;1;2;5;2;2;non;4,5;0"
MONTHS="$months_head
2009-11;52;24;20;8;24;8;8;2,2;51,8;2,2;0
2009-12;;;;;0;;;;;;
2010-01;7;3;2;2;6;2;2;1,2;7,3;1,2;0"
expect_export "other measures"

# DayBefore=1, the default measures: every section's counts are the day before's. The history starts on Sunday 1
# November, its first week that one day, within the guideline; the last November week loses its Sunday, whose glasses
# would have been typed on 30 November; 2 January's fill-in is 1 January's.
printf '[BILAN]\r\nDayBefore=1\r\n' >"$folder/Setup.ini"
week=("0;0;0;0;0,0;" "0;2;0;2;2,3;" ";;;;;" "2;1;1;4;5,4;" "3;2;1;6;7,9;" "0;0;0;0;0,0;" "1;0;0;1;1,3;")
DAYS="$days_head
$(days 2009-11-01 2009-12-31 "1;0;0;1;1,3;" "${week[@]}" "${week[@]}" "${week[@]}" "${week[@]:0:6}")
$(days 2010-01-01 2010-01-09 "2;1;0;3;3,8;oui" ";;;;;" "0;1;0;1;1,2;" "0;0;2;2;3,2;" "0;0;0;0;0,0;" "0;0;0;0;0,0;" \
    "1;0;0;1;1,3;")"
WEEKS="$weeks_head
2009-W44;2009-10-26;1;1;0;0;1;0;1;oui;1,3;0
2009-W45;2009-11-02;13;6;5;2;6;2;6;non;16,9;1
2009-W46;2009-11-09;13;6;5;2;6;2;6;non;16,9;1
2009-W47;2009-11-16;13;6;5;2;6;2;6;non;16,9;1
2009-W48;2009-11-23;12;5;5;2;5;2;6;non;15,6;1
$empty_weeks
2009-W53;2009-12-28;4;2;2;0;2;0;3;non;4,9;0
2010-W01;2010-01-04;3;1;0;2;4;2;2;non;4,5;0"
MONTHS="$months_head
2009-11;52;24;20;8;24;8;12;2,2;67,5;2,8;4
2009-12;;;;;0;;;;;;
2010-01;7;3;2;2;6;2;2;1,2;9,5;1,6;0"
expect_export "DayBefore=1"
# The PDF says which day the glasses belong to.
bilan 2010-01-09 --pdf veille.pdf
pdftotext -f 1 -l 1 "$E2E_WORK/veille.pdf" - | tr '\n' ' ' | grep -qF "sont ceux de la veille (réglage DayBefore=1)" ||
    fail "the PDF does not say the glasses are those of the day before"
echo "PASS"
