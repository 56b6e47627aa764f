# shellcheck shell=bash
# shellcheck disable=SC2154 # $work, $version and $linux_build are the sourcing script's.
# Sourced by scripts/test-windows.sh after tests/windows/e2e.sh, whose helpers it uses (unix_path, visible_window): the
# report from the portable zip, unzipped into a folder whose name has a blank and accents, as a user's often has, in
# a French Wine (code page 850 for the console, as a French Windows has):
#   - what the command line prints, into a pipe (as | more and PowerShell read it) and into a file (as Notepad does);
#   - the paths in its messages, written with "\";
#   - Windows' own spellings of Verres's files refused before they exist;
#   - its export through Windows' own file dialog, Enter on the name it proposes.

# A French locale of its own, which this machine need not have generated: without it Wine would read file names with
# accents in the C locale.
mkdir -p "$work/locale"
localedef -i fr_FR -f UTF-8 "$work/locale/fr_FR.UTF-8" 2>/dev/null || [ -d "$work/locale/fr_FR.UTF-8" ] ||
    fail "localedef could not make a French locale"
french=(env LOCPATH="$work/locale" LC_ALL=fr_FR.UTF-8)
portable_zip=$(realpath "dist/windows/Verres-$version-windows-x64.zip")
drive_c=$(unix_path "C:\\")
portable="$drive_c/Hélène Dupré/Verres"
mkdir -p "$(dirname "$portable")"
(cd "$(dirname "$portable")" && unzip -q "$portable_zip" && mv "Verres-$version" Verres)
portable_windows='C:\Hélène Dupré\Verres'
backslash=\\
cp tests/fixtures/history/carried/* "$portable/"

# report ARGUMENT...: verres-bilan.exe from the portable folder, its current folder, in French; sets STATUS, and
# leaves what it printed in $work/report.out and $work/report.err, as files.
report() {
    STATUS=0
    (cd "$portable" && "${french[@]}" wine ./verres-bilan.exe "$@") >"$work/report.out" 2>"$work/report.err" ||
        STATUS=$?
}

# The usage as the Linux report prints it, with this folder, in Windows' terms: "\" in the example's path and CRLF.
# "…" has no place in code page 850, where it is written "...".
env -u DISPLAY ASAN_OPTIONS=verify_asan_link_order=0 "$linux_build/verres-bilan" --help |
    sed -e "s|^  $linux_build\$|  ${portable_windows//\\/\\\\}|" -e 's|Documents/semaines|Documents\\semaines|' \
        -e 's/$/\r/' >"$work/help.windows"
sed -e 's/…/.../' "$work/help.windows" >"$work/help.850"

# Into a pipe: in the console's code page, which more decodes the pipe with (Wine's own cmd pipes through a file, so
# the pipe here is the shell's).
(cd "$portable" && "${french[@]}" wine ./verres-bilan.exe --help 2>/dev/null) | cat >"$work/help.piped"
iconv -f CP850 -t UTF-8 "$work/help.piped" | cmp -s - "$work/help.850" ||
    fail "--help into a pipe is not the usage in code page 850: $(diff <(iconv -f CP850 -t UTF-8 "$work/help.piped" |
        cat -A) <(cat -A "$work/help.850") | head)"
grep -q $'\x82' "$work/help.piped" || fail "--help into a pipe has no é of code page 850"
echo "PASS --help into a pipe is written in the French console's code page"

# Into a file: UTF-8 with a byte order mark, which every Notepad reads as UTF-8.
report --help
[ "$STATUS" -eq 0 ] || fail "--help into a file: exit status $STATUS"
{
    printf '\xef\xbb\xbf'
    cat "$work/help.windows"
} | cmp -s - "$work/report.out" ||
    fail "--help into a file is not the usage in UTF-8 with a byte order mark: $(head -c 200 "$work/report.out" | cat -A)"
echo "PASS --help into a file is written in UTF-8 with a byte order mark"

# A refusal names both files with "\", and only when they differ; "Setup.ini." is the settings, though there are
# none yet: Windows drops the final dot, and would have made Setup.ini.
[ ! -e "$portable/Setup.ini" ] || fail "the fixture has a Setup.ini already"
report --csv 'Setup.ini.'
refusal="Écriture refusée : $portable_windows${backslash}Setup.ini. mène à $portable_windows${backslash}Setup.ini,"
refusal+=" un fichier de Verres"
refusal+=" (historique, réglages, questionnaire, archive ou programme), qu'un export ne remplace jamais. Choisissez un autre nom."
[ "$STATUS" -eq 1 ] || fail "--csv Setup.ini. with no Setup.ini: exit status $STATUS, not 1"
sed -e 's/^\xEF\xBB\xBF//' "$work/report.err" | tr -d '\r' | cmp -s - <(printf '%s\n' "$refusal") ||
    fail "--csv Setup.ini. says $(cat -A "$work/report.err"), not $refusal"
[ ! -e "$portable/Setup.ini" ] || fail "--csv Setup.ini. made Setup.ini"
report --csv 'Conso.ini'
grep -qF "Écriture refusée : $portable_windows${backslash}Conso.ini est un fichier de Verres" "$work/report.err" ||
    fail "--csv Conso.ini says $(cat "$work/report.err")"
echo "PASS refusals name their files with \\, the second only when it differs, and Setup.ini. is refused"

# A relative name with "\" reaches its folder, and a refused write names its file with "\" alone.
mkdir "$portable/sous-dossier"
report --csv 'sous-dossier\jours.csv'
{ [ "$STATUS" -eq 0 ] && [ -f "$portable/sous-dossier/jours.csv" ]; } ||
    fail "--csv sous-dossier\\jours.csv: exit status $STATUS, $(ls "$portable/sous-dossier")"
report --csv 'absent\jours.csv'
[ "$STATUS" -eq 1 ] || fail "--csv into a missing folder: exit status $STATUS, not 1"
sed -e 's/^\xEF\xBB\xBF//' "$work/report.err" | tr -d '\r' |
    cmp -s - <(printf '%s\n' "Impossible d'écrire dans $portable_windows${backslash}absent${backslash}jours.csv") ||
    fail "--csv into a missing folder says $(cat -A "$work/report.err")"
echo "PASS a relative name with \\ is a folder and a file, and a refused write names its file with \\"

# The export from the window, through Windows' own file dialog: Enter on the name it proposes writes the PDF into
# Documents. The prefix's Documents is a folder of its own, not the host's home folder Wine links it to.
documents="$(unix_path "$(wine cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')")/Documents"
if [ -L "$documents" ]; then
    rm "$documents"
fi
mkdir -p "$documents"
mkdir -p "$work/report-home"
HOME=$work/report-home openbox --sm-disable >>"$work/report-openbox.log" 2>&1 &
openbox_pid=$!
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_until 20 wm_running || fail "openbox did not start: $(cat "$work/report-openbox.log")"
(cd "$portable" && exec wine ./verres-bilan.exe) >"$work/report-window.log" 2>&1 &
report_window=$(wait_until 60 visible_window verres-bilan.exe) || fail "verres-bilan.exe showed no window"
report_focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" == "$report_window" ]
}
wait_until 30 report_focused || fail "the report's window did not get the keyboard"
export_dialog() {
    xdotool search --onlyvisible --name '^Exporter le bilan$' 2>/dev/null | head -n 1 | grep .
}
dialog_focused() {
    [ "$(xdotool getwindowfocus 2>/dev/null)" == "$(export_dialog)" ]
}
xdotool key alt+x
wait_until 30 export_dialog >/dev/null || fail "Alt+X opened no export dialog"
wait_until 30 dialog_focused || fail "the export dialog did not get the keyboard"
xdotool key Return
exported() {
    find "$documents" -maxdepth 1 -name 'bilan-*.pdf' | grep -q .
}
wait_until 30 exported ||
    fail "Enter in the export dialog wrote no bilan-….pdf into Documents (windows: $(xdotool search --onlyvisible \
--name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
pdfinfo "$(find "$documents" -maxdepth 1 -name 'bilan-*.pdf' | head -n 1)" >/dev/null ||
    fail "the exported bilan is no PDF"
echo "PASS Enter in Windows' export dialog writes the proposed bilan-….pdf into Documents"
kill "$openbox_pid" 2>/dev/null && wait "$openbox_pid" 2>/dev/null
wineserver -k 2>/dev/null || true
wineserver -w
