#!/usr/bin/env bash
# verres-bilan --pdf, the real executable with no display at all, on two and a half years of history as the daily
# window leaves it: an A4 document with its fonts embedded and its chart in lines rather than a picture; the summary of
# the last 3 months (the default), the comparison, the AUDIT-C from the diary with the person's last two answers to the
# questionnaire, the runs, the method box and the chart on page 1, the
# year's calendar with its legend in words on page 2,
# then the months and the weeks, each row whole on one page, the head of the table repeated on every page, every month
# and every week there once, and "page n / N" at the foot of each page. Arguments: verres, then verres-bilan.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools pdftotext pdfinfo pdffonts pdfimages

folder="$E2E_WORK/verres"
mkdir -p "$folder"
cp "$2" "$folder/verres-bilan"
python3 "$(dirname "$0")/../../scripts/write_history.py" "$folder" 2007-08-20 2010-02-06
# Three sets of answers to the questionnaire, not in the order of their days, and a section of the user's own.
printf '%s\r\n' '[2010-01-09]' Q1=3 Q2=2 Q3=1 '[2009-11-20]' Q1=4 Q2=1 Q3=1 '[notes]' Q1=4 \
    '[2009-12-12]' Q1=4 Q2=2 Q3=2 >"$folder/Questionnaire.ini"
mapfile -t clock < <(faked_clock 2010-02-06)

bilan() {
    (cd "$E2E_WORK" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" \
        "${clock[@]}" "$folder/verres-bilan" "$@")
}
bilan --pdf bilan.pdf || fail "verres-bilan --pdf ended with status $?"
bilan --csv-semaines semaines.csv || fail "verres-bilan --csv-semaines ended with status $?"
bilan --csv-mois mois.csv || fail "verres-bilan --csv-mois ended with status $?"
pdf="$E2E_WORK/bilan.pdf"

info=$(pdfinfo "$pdf")
grep -qE '^Page size: +595(\.[0-9]+)? x 842(\.[0-9]+)? pts \(A4\)' <<<"$info" || fail "not A4: $info"
pages=$(awk '/^Pages:/ { print $2 }' <<<"$info")
[ "$pages" -ge 5 ] || fail "$pages pages for two and a half years"

# Every font embedded: the "emb" column, the third from the right, says "yes" on every line after the head.
fonts=$(pdffonts "$pdf" | tail -n +3)
[ -n "$fonts" ] || fail "no font in the document"
awk '{ if ($(NF - 4) != "yes") exit 1 }' <<<"$fonts" || fail "a font is not embedded: $fonts"
# The chart is drawn, not pasted in as a picture: there is no image at all.
images=$(pdfimages -list "$pdf" | tail -n +3)
[ -z "$images" ] || fail "the document holds images: $images"

# page N: the text of page N, laid out as printed.
page() {
    pdftotext -layout -f "$1" -l "$1" "$pdf" -
}
# expect_text N TEXT...: page N holds each TEXT.
expect_text() {
    local number=$1 text printed
    shift
    printed=$(page "$number")
    for text in "$@"; do
        grep -qF -- "$text" <<<"$printed" || fail "page $number does not say \"$text\":$printed"
    done
}

for ((number = 1; number <= pages; ++number)); do
    expect_text "$number" "Bilan de consommation, établi le 6 février 2010" "page $number / $pages"
done
expect_text 1 "Bilan de consommation" "Établi le samedi 6 février 2010, d'après les jours du lundi 20 août 2007 au" \
    "Résumé : 3 derniers mois" "Du lundi 9 novembre 2009 au samedi 6 février 2010 : 90 jours" \
    "Verres standard :" "Alcool pur :" "g par jour" "Jours à 6 verres standard ou plus :" "Jour le plus chargé :" \
    "Niveau de risque de l'OMS" "Par rapport aux 13 semaines précédentes (10 août – 8 nov. 2009) :" \
    "Verres standard par jour :" "Jours sans alcool par semaine :" "AUDIT-C d'après le journal :" \
    "1. Fréquence de consommation :" "2. Verres standard un jour de consommation ordinaire :" \
    "3. Jours à 6 verres standard ou plus :" "ce n'est pas un diagnostic" "Jours sans alcool d'affilée :" \
    "Semaines dans les repères d'affilée :" "Un jour non renseigné interrompt une série" "Méthode" \
    "33 cl à 5" "Santé publique France (2017)" "Verres standard par semaine, sur les 52 dernières semaines" \
    "Tirets bleus : moyenne sur 4 semaines"
# The person's last two answers, newest first, under the diary's own.
# The sentence as one line, wherever the page wraps it.
tr -s ' \n' '  ' <<<"$(pdftotext -f 1 -l 1 "$pdf" -)" | grep -qF "Réponses de la personne au questionnaire AUDIT-C : le 9 \
janvier 2010, 6 sur 12 (3, 2 et 1 points aux questions 1, 2 et 3) ; le 12 décembre 2009, 8 sur 12 (4, 2 et 2)." ||
    fail "page 1 does not give the person's last two answers:$(page 1)"
! grep -qF "20 novembre 2009" <<<"$(page 1)" || fail "page 1 gives more than the last two answers"
diary=$(grep -nF "3. Jours à 6 verres standard ou plus :" <<<"$(page 1)" | cut -d: -f1)
answered=$(grep -nF "Réponses de la personne" <<<"$(page 1)" | cut -d: -f1)
[ "$answered" -gt "$diary" ] || fail "the person's answers are not under the diary's"
# The weeks are in the weeks table, not in a paragraph on page 1.
! grep -qF "Hors des repères : semaine du" <<<"$(page 1)" || fail "page 1 lists the weeks in prose"
expect_text 2 "Calendrier, de mars 2009 à février 2010" "mars 2009" "décembre 2009" "février 2010" "Sans alcool" \
    "Non renseigné" "Aujourd'hui (cadre)" "Saisi après coup (coin noir)" "Hors de l'historique" \
    "hachurée est un jour non renseigné"

# The tables: each page from the third holds the head of the table it continues, and each row begins on the page
# where it ends. A row's first line carries its numbers; a line of words alone would be the end of a row cut off.
# Standard glasses with one decimal, or the dash of a month or a week with nothing recorded.
d='(-?[0-9]+,[0-9]|–|—)'
month_row="^ *(janvier|février|mars|avril|mai|juin|juillet|août|septembre|octobre|novembre|décembre) [0-9]{4}( \\([^)]*\\))? +$d +$d +(–|-?[0-9]+) +[0-9]+ sur [0-9]+ "
# A count, or the dash of a week with nothing recorded.
n='(-?[0-9]+|—)'
week_row="^ *[0-9]{1,2}(er)? .+ +$d +$n +$n +$n +$n +$d +[0-9]+ +[0-9]+ +(oui|non|incomplet)"
months=0
weeks=0
for ((number = 3; number <= pages; ++number)); do
    text=$(page "$number")
    head=$(grep -m1 -E '^(Mois|Semaines), d' <<<"$text") || fail "page $number has no table's title:$text"
    case $head in
    Mois*) caption="^Mois +Verres +Par jour +Verres" ;;
    *) caption="^Semaine +Verres +Verres +Bière +Vin +Alcool" ;;
    esac
    grep -qE "$caption" <<<"$text" || fail "page $number does not repeat the table's head:$text"
    if [[ $head == Mois* && $number -gt 3 ]]; then
        grep -q "(suite)$" <<<"$head" || fail "page $number does not say the months go on: $head"
    fi
    # The first line under the head's captions is a whole row's first.
    first=$(awk -v caption="$caption" '$0 ~ caption { found = 1; next }
        found && /^ *[[:alnum:]]/ && !/^ +(standard|notés|renseigné|renseignés|d.+un|jour|alcool|sans|delà|ou plus|les repères|repères)/ { print; exit }' <<<"$text")
    grep -qE "$month_row|$week_row" <<<"$first" || fail "page $number begins with part of a row: \"$first\""
    months=$((months + $(grep -cE "$month_row" <<<"$text" || true)))
    weeks=$((weeks + $(grep -cE "$week_row" <<<"$text" || true)))
done
expected_months=$(($(wc -l <"$E2E_WORK/mois.csv") - 1))
expected_weeks=$(($(wc -l <"$E2E_WORK/semaines.csv") - 1))
[ "$months" -eq "$expected_months" ] || fail "$months months in the table, not $expected_months"
[ "$weeks" -eq "$expected_weeks" ] || fail "$weeks weeks in the table, not $expected_weeks"
# The newest first: this month, begun on the 1st, up to today.
expect_text 3 "février 2010 (jusqu'au 6)"

# An empty history still makes a document, which says so.
rm "$folder"/Conso*.ini
bilan --pdf vide.pdf 2>"$E2E_WORK/err" || fail "verres-bilan --pdf of nothing ended with status $?"
grep -qF "Aucun jour enregistré" "$E2E_WORK/err" || fail "nothing said of an empty history: $(<"$E2E_WORK/err")"
empty=$(pdftotext "$E2E_WORK/vide.pdf" -)
grep -qF "Aucune consommation n'est encore enregistrée" <<<"$empty" || fail "the empty document does not say so: $empty"
echo "PASS"
