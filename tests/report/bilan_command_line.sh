#!/usr/bin/env bash
# verres-bilan's command line, the real executable with no display at all (a program that asked Qt for one would
# die here): the usage, the three CSV exports byte for byte, the PDF's period, a day filled in, and every refusal with
# its French message, its exit status and not a byte changed. Arguments: verres, then verres-bilan.
source "$(dirname "$0")/../e2e/lib.sh"
require_tools pdftotext

# December's log, started on 03/12/2009 by a roll-over from November's archive, read on 05/12/2009.
folder="$E2E_WORK/verres"
mkdir -p "$folder"
cp "$2" "$folder/verres-bilan"
cp "$(dirname "$0")/../fixtures/history/carried/"* "$folder"
mkdir "$folder/sauvegardes"
elsewhere="$E2E_WORK/elsewhere"
mkdir -p "$elsewhere"
mapfile -t clock < <(faked_clock 2009-12-05)

# bilan FOLDER ARGUMENT...: runs verres-bilan from FOLDER (its current folder), on the faked clock, without a
# display; sets STATUS, OUT and ERR.
bilan() {
    local cwd=$1
    shift
    STATUS=0
    # BILAN_AS comes first, so that the faked clock's library is loaded by the program alone.
    (cd "$cwd" && "${BILAN_AS[@]}" env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb HOME="$E2E_WORK/home" \
        XDG_RUNTIME_DIR="$E2E_WORK/run" "${clock[@]}" "${BILAN_ENV[@]}" "$folder/verres-bilan" "$@") \
        >"$E2E_WORK/out" 2>"$E2E_WORK/err" || STATUS=$?
    OUT=$(<"$E2E_WORK/out")
    ERR=$(<"$E2E_WORK/err")
}
BILAN_AS=()
BILAN_ENV=()

# expect WHAT STATUS OUT ERR: the last run ended with STATUS and printed exactly OUT and ERR.
expect() {
    [ "$STATUS" -eq "$2" ] || fail "$1: exit status $STATUS, not $2 (stderr: $ERR)"
    [ "$OUT" == "$3" ] || fail "$1: standard output is \"$OUT\", not \"$3\""
    [ "$ERR" == "$4" ] || fail "$1: standard error is \"$ERR\", not \"$4\""
}

# snapshot FOLDER: every entry, hidden ones too, with its type, mode and contents.
snapshot() {
    (cd "$1" && find . -mindepth 1 -printf '%P %y %m %l\n' | sort && find . -type f -exec sha256sum {} + | sort)
}

# csv LINE...: a CSV file as the exports write it, with its byte order mark and CRLF line endings.
csv() {
    printf '\xef\xbb\xbf'
    printf '%s\r\n' "$@"
}

# same_bytes FILE EXPECTED-FILE WHAT
same_bytes() {
    cmp -s "$1" "$2" || fail "$3 differs from what was expected:$(diff <(cat -A "$2") <(cat -A "$1"))"
}

# Worked by hand from the default measures: a beer is 1.32 standard glasses, a wine 1.152, a spirit 1.6. The week of
# 30/11, "incomplet" by the glasses typed, is out of the guideline by its 30/11 (2.752 standard glasses).
days=(
    "date;bière;vin;alcool;total;verres standard;saisi après coup"
    "2009-11-20;1;0;0;1;1,3;" "2009-11-21;;;;;;" "2009-11-22;1;2;0;3;3,6;" "2009-11-23;0;0;0;0;0,0;"
    "2009-11-24;;;;;;" "2009-11-25;0;3;0;3;3,5;" "2009-11-26;0;1;0;1;1,2;" "2009-11-27;;;;;;" "2009-11-28;2;0;0;2;2,6;"
    "2009-11-29;0;0;1;1;1,6;" "2009-11-30;0;1;1;2;2,8;" "2009-12-01;1;0;0;1;1,3;" "2009-12-02;;;;;;"
    "2009-12-03;0;2;0;2;2,3;" "2009-12-04;;;;;;" "2009-12-05;;;;;;"
)
csv "${days[@]}" >"$E2E_WORK/days.expected"
csv "semaine;lundi;total;bière;vin;alcool;jours renseignés;jours sans alcool;maximum d'un jour;repères;verres standard;jours à 6 verres standard ou plus" \
    "2009-W47;2009-11-16;4;2;2;0;2;0;3;non;4,9;0" \
    "2009-W48;2009-11-23;7;2;4;1;5;1;3;non;8,8;0" \
    "2009-W49;2009-11-30;5;1;3;1;3;0;2;non;6,4;0" >"$E2E_WORK/weeks.expected"
csv "mois;total;bière;vin;alcool;jours renseignés;jours sans alcool;jours au-delà de 2;moyenne par jour renseigné;verres standard;verres standard par jour renseigné;jours à 6 verres standard ou plus" \
    "2009-11;13;4;7;2;8;1;4;1,6;16,5;2,1;0" \
    "2009-12;3;1;2;0;2;0;1;1,5;3,6;1,8;0" >"$E2E_WORK/months.expected"

# The usage, on standard output.
bilan "$elsewhere" --help
{ [ "$STATUS" -eq 0 ] && [ -z "$ERR" ]; } || fail "--help: status $STATUS, stderr \"$ERR\""
[[ "$OUT" == "Usage : verres-bilan [OPTION]"* ]] || fail "--help does not start with the usage: $OUT"
for line in "--csv FICHIER" "--csv-semaines FICHIER" "--csv-mois FICHIER" "--pdf FICHIER [--periode PÉRIODE]" \
    "4-semaines, 3-mois, 12-mois ou tout" "--saisir AAAA-MM-JJ BIÈRE VIN ALCOOL" "--effacer AAAA-MM-JJ" \
    $'\n'"  $folder"$'\n'; do
    [[ "$OUT" == *"$line"* ]] || fail "--help does not mention $line: $OUT"
done
# Within an 80-column terminal or console, where a line of 80 characters leaves a blank line in Windows' console
# (wc counts the end of the line too).
while IFS= read -r line; do
    [ "$(LC_ALL=C.UTF-8 wc -m <<<"$line")" -le 80 ] || fail "--help has a line of more than 79 characters: $line"
done <<<"$OUT"

# The exports, a relative FILE taken from the current folder; an export already there is replaced whole.
before=$(snapshot "$folder")
bilan "$elsewhere" --csv jours.csv
expect "--csv" 0 "" ""
same_bytes "$elsewhere/jours.csv" "$E2E_WORK/days.expected" "--csv jours.csv"
printf 'an older, longer export that must not survive in part\n%.0s' {1..50} >"$elsewhere/semaines.csv"
bilan "$elsewhere" --csv-semaines semaines.csv
expect "--csv-semaines" 0 "" ""
same_bytes "$elsewhere/semaines.csv" "$E2E_WORK/weeks.expected" "--csv-semaines semaines.csv"
bilan "$elsewhere" --csv-mois mois.csv
expect "--csv-mois" 0 "" ""
same_bytes "$elsewhere/mois.csv" "$E2E_WORK/months.expected" "--csv-mois mois.csv"
# The PDF's summary: the last 3 months unless --periode names another period.
bilan "$elsewhere" --pdf bilan.pdf
expect "--pdf" 0 "" ""
pdftotext -f 1 -l 1 "$elsewhere/bilan.pdf" - | grep -qF "Résumé : 3 derniers mois" || fail "--pdf does not sum up 3 months"
for pair in "4-semaines:4 dernières semaines" "12-mois:12 derniers mois" "tout:Tout l'historique" "3-mois:3 derniers mois"; do
    bilan "$elsewhere" --pdf bilan.pdf --periode "${pair%%:*}"
    expect "--pdf --periode ${pair%%:*}" 0 "" ""
    pdftotext -f 1 -l 1 "$elsewhere/bilan.pdf" - | grep -qF "Résumé : ${pair#*:}" ||
        fail "--pdf --periode ${pair%%:*} does not sum up ${pair#*:}"
done
rm "$elsewhere/bilan.pdf"
[ "$(ls -A "$elsewhere")" == $'jours.csv\nmois.csv\nsemaines.csv' ] ||
    fail "files left beside the exports: $(ls -A "$elsewhere")"
# A file of another name in the program's own folder is no file of the program's.
bilan "$folder" --csv export.csv
expect "--csv into the program's folder" 0 "" ""
same_bytes "$folder/export.csv" "$E2E_WORK/days.expected" "--csv export.csv"
rm "$folder/export.csv"
[ "$(snapshot "$folder")" == "$before" ] || fail "an export changed the program's files"

# refused WHAT FOLDER STATUS MESSAGE ARGUMENT...: refused with that message on standard error, and nothing changed
# in the program's folder nor in the current one.
refused() {
    local what=$1 cwd=$2 status=$3 message=$4 program current
    shift 4
    program=$(snapshot "$folder")
    current=$(snapshot "$cwd")
    bilan "$cwd" "$@"
    expect "$what" "$status" "" "$message"
    [ "$(snapshot "$folder")" == "$program" ] || fail "$what changed the program's folder"
    [ "$(snapshot "$cwd")" == "$current" ] || fail "$what changed the current folder"
}

# Never over the program's own files, by whatever name they are reached.
ln -s "$folder/Conso.ini" "$elsewhere/lien.csv"
ln -s "$folder/Conso2009-12.ini" "$elsewhere/decembre.csv"
ln -s "$folder/sauvegardes" "$elsewhere/sauvegardes"
ownfile() {
    local text="Écriture refusée : $1 un fichier de Verres (historique, réglages, questionnaire, archive ou programme), "
    printf '%s' "${text}qu'un export ne remplace jamais. Choisissez un autre nom."
}
refused "--csv over the log" "$elsewhere" 1 "$(ownfile "$folder/Conso.ini est")" --csv "$folder/Conso.ini"
refused "--csv over the log, relative" "$folder" 1 "$(ownfile "$folder/Conso.ini est")" --csv Conso.ini
refused "--csv-semaines over an archive" "$folder" 1 "$(ownfile "$folder/Conso2009-11.ini est")" \
    --csv-semaines Conso2009-11.ini
refused "--csv over the settings" "$folder" 1 "$(ownfile "$folder/./Setup.ini est")" --csv ./Setup.ini
refused "--csv over the program" "$elsewhere" 1 "$(ownfile "$folder/../verres/verres-bilan est")" \
    --csv "$folder/../verres/verres-bilan"
refused "--csv through a link to the log" "$elsewhere" 1 \
    "$(ownfile "$elsewhere/lien.csv mène à $folder/Conso.ini,")" --csv lien.csv
refused "--csv through a link to this month's archive, not written yet" "$elsewhere" 1 \
    "$(ownfile "$elsewhere/decembre.csv mène à $folder/Conso2009-12.ini,")" --csv decembre.csv
# The system takes ".." after a link from where the link leads, not from where it stands.
refused "--csv to the log's name beside a linked folder" "$elsewhere" 1 \
    "$(ownfile "$elsewhere/sauvegardes/../Conso.ini est")" --csv sauvegardes/../Conso.ini
rm "$elsewhere/lien.csv" "$elsewhere/decembre.csv" "$elsewhere/sauvegardes"

# A write the system refuses names the file and leaves nothing behind.
refused "--csv into a missing folder" "$elsewhere" 1 "Impossible d'écrire dans $elsewhere/absent/jours.csv" \
    --csv absent/jours.csv
mkdir "$elsewhere/dossier"
refused "--csv over a folder" "$elsewhere" 1 "Impossible d'écrire dans $elsewhere/dossier" --csv dossier
rmdir "$elsewhere/dossier"
# A read-only folder refuses root nothing, so root runs the program as nobody, to whom a folder of root's is one.
readonly_folder="$E2E_WORK/lecture-seule"
mkdir -m 0755 "$readonly_folder"
if [ "$(id -u)" -eq 0 ]; then
    require_tools setpriv
    chmod 0755 "$E2E_WORK"
    BILAN_AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    # The leak checker's suppressions lie in the checkout, which nobody may not be able to read.
    BILAN_ENV=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0:detect_leaks=0")
else
    chmod 0555 "$readonly_folder" "$folder"
fi
refused "--csv-semaines into a read-only folder" "$readonly_folder" 1 \
    "Impossible d'écrire dans $readonly_folder/semaines.csv" --csv-semaines semaines.csv
refused "--saisir in a read-only program folder" "$readonly_folder" 1 "Impossible d'écrire dans $folder/Conso.ini" \
    --saisir 2009-12-02 1 0 2
# A program folder that may be searched but not listed hides its archives: an export of the log alone would pass
# for the whole history.
if [ "$(id -u)" -eq 0 ]; then
    chmod 0711 "$folder"
    refused "--csv with a program folder that cannot be listed" "$elsewhere" 1 \
        "Impossible de lister le dossier $folder : ses archives mensuelles ne peuvent pas être lues, l'export serait incomplet. Rien n'est écrit." \
        --csv jours.csv
fi
BILAN_AS=()
BILAN_ENV=()
chmod 0700 "$E2E_WORK"
chmod 0755 "$folder"

# Arguments that are wrong, and days that cannot be filled in: status 2, the French reason, nothing written.
see_help=$'\nVoir « verres-bilan --help ».'
count_message() {
    printf 'Le nombre de verres %s doit être un nombre entier de 0 à 99, et non « %s ».%s' "$1" "$2" "$see_help"
}
refused "an unknown option" "$elsewhere" 2 "Option inconnue : « --bilan ».$see_help" --bilan
refused "Qt's own option" "$elsewhere" 2 "Option inconnue : « -platform ».$see_help" -platform offscreen
refused "--csv without its file" "$elsewhere" 2 "--csv attend le nom du fichier à écrire.$see_help" --csv
refused "--csv followed by an option" "$elsewhere" 2 \
    "--csv attend le nom du fichier à écrire, pas « --help » (pour un fichier dont le nom commence par « - », écrivez ./--help).$see_help" \
    --csv --help
refused "two options at once" "$elsewhere" 2 \
    "Argument en trop : « --csv-semaines » (une seule option à la fois).$see_help" \
    --csv jours.csv --csv-semaines semaines.csv
refused "--periode of no known period" "$elsewhere" 2 \
    "Période inconnue : « 2-mois » (4-semaines, 3-mois, 12-mois, tout).$see_help" --pdf bilan.pdf --periode 2-mois
refused "--periode without its period" "$elsewhere" 2 \
    "--periode attend la période du résumé : 4-semaines, 3-mois, 12-mois, tout.$see_help" --pdf bilan.pdf --periode
refused "--periode before --pdf" "$elsewhere" 2 \
    "--periode ne va qu'après --pdf FICHIER : verres-bilan --pdf FICHIER --periode PÉRIODE.$see_help" \
    --periode 3-mois --pdf bilan.pdf
refused "--periode with a CSV" "$elsewhere" 2 \
    "Argument en trop : « --periode » (une seule option à la fois).$see_help" --csv jours.csv --periode 3-mois
refused "--pdf with another option" "$elsewhere" 2 \
    "Argument en trop : « --csv » (une seule option à la fois, et --pdf ne prend que --periode).$see_help" \
    --pdf bilan.pdf --csv jours.csv
refused "--pdf --periode with more after it" "$elsewhere" 2 "Argument en trop : « tout ».$see_help" \
    --pdf bilan.pdf --periode 3-mois tout
refused "--saisir with a count missing" "$elsewhere" 2 \
    "--saisir attend le jour et ses trois nombres de verres : --saisir AAAA-MM-JJ BIÈRE VIN ALCOOL.$see_help" \
    --saisir 2009-12-02 1 0
refused "--saisir with a count too many" "$elsewhere" 2 \
    "Argument en trop : « 4 ».$see_help" --saisir 2009-12-02 1 0 2 4
refused "--saisir on a day that does not exist" "$elsewhere" 2 \
    "Le 2009-02-29 n'existe pas dans le calendrier.$see_help" --saisir 2009-02-29 1 0 2
refused "--saisir with the date written the French way" "$elsewhere" 2 \
    "« 02/12/2009 » n'est pas une date écrite AAAA-MM-JJ (par exemple 2009-01-19).$see_help" \
    --saisir 02/12/2009 1 0 2
refused "--saisir today" "$elsewhere" 2 \
    "Le 05/12/2009 est aujourd'hui : c'est la fenêtre du jour qui l'enregistre, pas le bilan." \
    --saisir 2009-12-05 1 0 2
refused "--saisir tomorrow" "$elsewhere" 2 \
    "Le 06/12/2009 n'est pas encore passé : seul un jour passé peut être saisi." --saisir 2009-12-06 0 0 0
refused "--saisir a hundred glasses" "$elsewhere" 2 "$(count_message "de bière" 100)" --saisir 2009-12-02 100 0 2
refused "--saisir a negative count" "$elsewhere" 2 "$(count_message "de vin" -1)" --saisir 2009-12-02 1 -1 2
refused "--saisir half a glass" "$elsewhere" 2 "$(count_message "d'alcool" 0.5)" --saisir 2009-12-02 1 0 0.5
refused "--saisir a count in words" "$elsewhere" 2 "$(count_message "de bière" deux)" --saisir 2009-12-02 deux 0 2
refused "--saisir an empty count" "$elsewhere" 2 "$(count_message "de vin" "")" --saisir 2009-12-02 1 "" 2
refused "--saisir a count with a blank" "$elsewhere" 2 "$(count_message "d'alcool" " 2")" --saisir 2009-12-02 1 0 " 2"
refused "--saisir a count in hexadecimal" "$elsewhere" 2 "$(count_message "de bière" 0x1)" --saisir 2009-12-02 0x1 0 2
refused "--saisir with a mistyped year" "$elsewhere" 2 \
    "Le 02/12/0209 est plus d'un an avant le premier jour enregistré, le 20/11/2009 : vérifiez l'année." \
    --saisir 0209-12-02 1 0 2
refused "--effacer without its day" "$elsewhere" 2 "--effacer attend le jour à effacer : --effacer AAAA-MM-JJ.$see_help" \
    --effacer
refused "--effacer a day the daily window recorded" "$elsewhere" 2 \
    "Le 03/12/2009 n'a pas été saisi après coup depuis le bilan : seul un jour saisi ainsi peut être effacé." \
    --effacer 2009-12-03
refused "--effacer today" "$elsewhere" 2 \
    "Le 05/12/2009 est aujourd'hui : c'est la fenêtre du jour qui l'enregistre, pas le bilan." --effacer 2009-12-05

# A day no file recorded, filled in: the log holds it with its mark, and the export shows it.
bilan "$elsewhere" --saisir 2009-12-02 1 0 02
expect "--saisir" 0 "Le 02/12/2009 est enregistré : 1 bière, 0 vin, 2 alcools." ""
section=$(tr -d '\r' <"$folder/Conso.ini" | sed -n '/^\[02\/12\/2009\]$/,/^\[/p' | head -n 5)
[ "$section" == $'[02/12/2009]\nBeer=1\nWine=0\nAlcool=2\nFilledIn=05/12/2009' ] ||
    fail "the filled-in day's section is $section"
bilan "$elsewhere" --csv jours.csv
expect "--csv after --saisir" 0 "" ""
days[13]="2009-12-02;1;0;2;3;4,5;oui"
csv "${days[@]}" >"$E2E_WORK/days.expected"
same_bytes "$elsewhere/jours.csv" "$E2E_WORK/days.expected" "--csv after --saisir"

# The filled-in day erased again: its section leaves the log, which is then what it was before, and the day is
# not recorded again.
bilan "$elsewhere" --effacer 2009-12-02
expect "--effacer" 0 "Le 02/12/2009 est effacé du journal." ""
same_bytes "$folder/Conso.ini" "$(dirname "$0")/../fixtures/history/carried/Conso.ini" "the log after --effacer"
bilan "$elsewhere" --csv jours.csv
days[13]="2009-12-02;;;;;;"
csv "${days[@]}" >"$E2E_WORK/days.expected"
same_bytes "$elsewhere/jours.csv" "$E2E_WORK/days.expected" "--csv after --effacer"
echo "PASS"
