#!/usr/bin/env bash
# verres-bilan --pdf, the real executable with no display at all, on two and a half years of history as the daily
# window leaves it: an A4 document with its fonts embedded and its chart in lines rather than a picture; the summary,
# the trend, the runs, the chart and the caveat on page 1, the year's calendar with its legend in words on page 2,
# then the months and the weeks, each row whole on one page, the head of the table repeated on every page, every month
# and every week there once, and "page n / N" at the foot of each page. Arguments: verres, then verres-bilan.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools pdftotext pdfinfo pdffonts pdfimages

folder="$E2E_WORK/verres"
mkdir -p "$folder"
cp "$2" "$folder/verres-bilan"
python3 "$(dirname "$0")/../../scripts/write_history.py" "$folder" 2007-08-20 2010-02-06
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
    "Résumé : 4 dernières semaines" "Du lundi 11 janvier 2010 au samedi 6 février 2010 : 27 jours" \
    "Moyenne par jour :" "Par rapport aux 4 semaines précédentes (du lundi 14 décembre 2009 au dimanche 10 janvier" \
    "Par jour :" "Jours sans alcool par semaine :" "Jours sans alcool d'affilée :" \
    "Semaines dans les repères d'affilée :" "Un jour non renseigné interrompt une série" \
    "Total par semaine, sur les 52 dernières semaines" "Source : Santé publique France, 2017."
expect_text 2 "Calendrier, de mars 2009 à février 2010" "mars 2009" "décembre 2009" "février 2010" "Sans alcool" \
    "Non renseigné" "Aujourd'hui (cadre)" "Hors de l'historique" "hachurée est un jour non renseigné"

# The tables: each page from the third holds the head of the table it continues, and each row begins on the page
# where it ends. A row's first line carries its numbers; a line of words alone would be the end of a row cut off.
month_row='^ *(janvier|février|mars|avril|mai|juin|juillet|août|septembre|octobre|novembre|décembre) [0-9]{4}( \([^)]*\))? +-?[0-9]+ +(–|-?[0-9]+,[0-9]) +[0-9]+ sur [0-9]+ '
# A count, or the dash of a week with nothing recorded.
n='(-?[0-9]+|—)'
week_row="^ *[0-9]{1,2}(er)? .+ +$n +$n +$n +$n +$n +[0-9]+ +[0-9]+ +(oui|non|incomplet)"
months=0
weeks=0
for ((number = 3; number <= pages; ++number)); do
    text=$(page "$number")
    head=$(grep -m1 -E '^(Mois|Semaines), d' <<<"$text") || fail "page $number has no table's title:$text"
    case $head in
    Mois*) caption="^Mois +Total +Par jour" ;;
    *) caption="^Semaine +Total +Bière +Vin +Alcool" ;;
    esac
    grep -qE "$caption" <<<"$text" || fail "page $number does not repeat the table's head:$text"
    if [[ $head == Mois* && $number -gt 3 ]]; then
        grep -q "(suite)$" <<<"$head" || fail "page $number does not say the months go on: $head"
    fi
    # The first line under the head's captions is a whole row's first.
    first=$(awk -v caption="$caption" '$0 ~ caption { found = 1; next }
        found && /^ *[[:alnum:]]/ && !/^ +(renseigné|renseignés|d.+un jour|alcool|de 2|repères)/ { print; exit }' <<<"$text")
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
