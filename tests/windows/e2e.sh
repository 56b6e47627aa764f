# shellcheck shell=bash
# shellcheck disable=SC2154 # $work, $setup, $linux_build, $tests_build and $runtime_path are the sourcing script's.
# Sourced by scripts/test-windows.sh once its Wine prefix, its X server, $setup, $linux_build and $work are ready:
# the Windows build end to end, compared with the Linux build doing the same things. Both run on the real clock, one
# right after the other, so they see the same day.

# windows_path UNIX-PATH and unix_path WINDOWS-PATH, through Wine's own drive mapping.
unix_path() {
    winepath -u "$1" 2>/dev/null | tr -d '\r'
}

# The keys typed into the daily window, the same for both builds: two beers, one wine, three spirits, then Enter.
type_day() {
    xdotool type --delay 60 "2"
    xdotool key --delay 60 Tab
    xdotool type --delay 60 "1"
    xdotool key --delay 60 Tab
    xdotool type --delay 60 "3"
    xdotool key --delay 60 Return
}

# visible_window CLASS: the first visible window of that X class; fails while there is none.
visible_window() {
    local windows
    windows=$(xdotool search --onlyvisible --class "$1" 2>/dev/null) || return 1
    printf '%s\n' "${windows%%$'\n'*}"
}

# gone PID: the process has ended.
gone() {
    ! kill -0 "$1" 2>/dev/null
}

# The log of a day last month, written by the Linux build on a faked clock: the next start rolls it over into its
# archive.
last_month_day=$(date -d "$(date +%Y-%m-01) 10 days ago" +%Y-%m-%d)
seed=$work/seed
mkdir -p "$seed"
cp "$linux_build/verres" "$seed/verres"
faketime_library=$(echo /usr/lib/*/faketime/libfaketime.so.1)
[ -e "$faketime_library" ] || fail "libfaketime is not installed"
env LD_PRELOAD="$faketime_library" FAKETIME="@$last_month_day 08:00:00" NO_FAKE_STAT=1 \
    ASAN_OPTIONS=verify_asan_link_order=0 HOME="$work/home" QT_QPA_PLATFORM=xcb "$seed/verres" \
    >"$seed/output.log" 2>&1 &
pid=$!
visible_window verres >/dev/null || wait_until 30 visible_window verres >/dev/null || fail "no Linux window"
xdotool windowfocus --sync "$(visible_window verres)"
type_day
wait_until 30 gone "$pid" || fail "the Linux build did not end after Enter"
wait "$pid" || true
rm "$seed/verres" "$seed/output.log"
[ -f "$seed/Conso.ini" ] || fail "the Linux build wrote no Conso.ini on $last_month_day"

# The Linux build, today, from that log.
linux=$work/linux
mkdir -p "$linux"
cp "$seed"/* "$linux/"
cp "$linux_build/verres" "$linux/verres"
env HOME="$work/home" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=verify_asan_link_order=0 "$linux/verres" \
    >"$work/linux-output.log" 2>&1 &
pid=$!
wait_until 30 visible_window verres >/dev/null || fail "no Linux window today"
xdotool windowfocus --sync "$(visible_window verres)"
type_day
wait_until 30 gone "$pid" || fail "the Linux build did not end after Enter today"
wait "$pid" || true
rm "$linux/verres"

# The installer, silently, for this user alone.
started=$SECONDS
wine "$setup" /S
wineserver -w
echo "installed silently in $((SECONDS - started)) s"
local_app_data=$(unix_path "$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')")
app_data=$(unix_path "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')")
installed=$local_app_data/Programs/Verres
programs_menu="$app_data/Microsoft/Windows/Start Menu/Programs"
# "Startup" on Windows, "StartUp" in a Wine prefix.
startup=$(find "$programs_menu" -maxdepth 1 -iname startup | head -n 1)
for file in verres.exe verres-bilan.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    libstdc++-6.dll "Désinstaller Verres.exe"; do
    [ -f "$installed/$file" ] || fail "the installer did not install $file into $installed"
done
for shortcut in "$programs_menu/Verres.lnk" "$programs_menu/Bilan de consommation.lnk" \
    "$startup/Verres.lnk"; do
    [ -f "$shortcut" ] || fail "no shortcut $shortcut"
done
# The settings find the installer's Startup shortcut their own, remove it and make it again with the same properties,
# and the uninstaller removes that one (below).
shortcut_suite=$(find "$tests_build/tests" -name tst_startupshortcut.exe | head -n 1)
WINEPATH="$runtime_path" WINEQT_FORCE_STDERR_LOGGING=1 VERRES_INSTALLED="$(winepath -w "$installed" | tr -d '\r')" \
    VERRES_STARTUP="$(winepath -w "$startup" | tr -d '\r')" \
    wine "$shortcut_suite" installersShortcutIsThisInstallation >"$work/startup-shortcut.log" 2>&1 ||
    fail "the settings and the installer's Startup shortcut: $(grep -E '^(FAIL|   )' "$work/startup-shortcut.log")"
grep -q '^PASS   : TestStartupShortcut::installersShortcutIsThisInstallation' "$work/startup-shortcut.log" ||
    fail "the settings' test of the installer's shortcut did not run: $(cat "$work/startup-shortcut.log")"
echo "PASS the settings read, remove and remake the installer's Startup shortcut"

# verres.exe from its installed folder, with the same log of last month.
cp "$seed"/* "$installed/"
(cd "$installed" && exec wine ./verres.exe) >"$work/windows-output.log" 2>&1 &
pid=$!
window=$(wait_until 60 visible_window verres.exe) || fail "verres.exe showed no window"
# Without a window manager Wine gives a new window the keyboard on a click. This one lands on the caption, or on the
# form's empty corner, and moves the focus nowhere: the keys then go where they went on Linux.
xdotool mousemove --sync --window "$window" 40 10 click 1
type_day
wait_until 60 gone "$pid" || fail "verres.exe did not end after Enter"
wait "$pid" || true

archive=$(cd "$linux" && ls Conso[0-9]*-[0-9]*.ini) || fail "the Linux build made no archive"
for file in Conso.ini "$archive"; do
    [ -f "$installed/$file" ] || fail "verres.exe did not write $file"
    cmp -s "$linux/$file" "$installed/$file" ||
        fail "$file differs from the Linux build's: $(diff <(cat -A "$linux/$file") <(cat -A "$installed/$file"))"
done
echo "PASS verres.exe writes the same Conso.ini and archive ($archive) as the Linux build"

# A second start the same day ends at once and leaves the log as it was.
before=$(sha256sum "$installed/Conso.ini")
(cd "$installed" && exec wine ./verres.exe) >>"$work/windows-output.log" 2>&1 &
pid=$!
wait_until 30 gone "$pid" || fail "the second start of the day did not end by itself"
wait "$pid" || true
[ "$before" == "$(sha256sum "$installed/Conso.ini")" ] || fail "the second start of the day changed the log"
echo "PASS a second start the same day ends at once"

# An upgrade, the same installer run again over the installed version, keeps the data.
data_before=$(cd "$installed" && sha256sum ./*.ini)
wine "$setup" /S
wineserver -w
[ "$data_before" == "$(cd "$installed" && sha256sum ./*.ini)" ] || fail "the upgrade touched the data"
[ -f "$installed/verres.exe" ] || fail "the upgrade lost verres.exe"
echo "PASS an upgrade keeps the data"

# The report's CSV on the history the Linux build wrote, and a refusal with its message and status.
cp "$linux"/*.ini "$installed/"
cp "$linux_build/verres-bilan" "$linux/verres-bilan"
(cd "$linux" && env -u DISPLAY HOME="$work/home" ASAN_OPTIONS=verify_asan_link_order=0 ./verres-bilan --csv jours.csv)
(cd "$installed" && wine ./verres-bilan.exe --csv jours.csv) >"$work/bilan.out" 2>"$work/bilan.err" ||
    fail "verres-bilan.exe --csv failed: $(cat "$work/bilan.err")"
cmp -s "$linux/jours.csv" "$installed/jours.csv" ||
    fail "the CSV differs: $(diff <(cat -A "$linux/jours.csv") <(cat -A "$installed/jours.csv") | head)"
status=0
(cd "$linux" && env -u DISPLAY HOME="$work/home" ASAN_OPTIONS=verify_asan_link_order=0 ./verres-bilan --csv) \
    >/dev/null 2>"$work/linux.err" || status=$?
windows_status=0
(cd "$installed" && wine ./verres-bilan.exe --csv) >/dev/null 2>"$work/windows.err" || windows_status=$?
if [ "$status" -ne 2 ] || [ "$windows_status" -ne 2 ]; then
    fail "--csv alone: exit $windows_status under Wine, $status on Linux"
fi
# Wine's own complaints on stderr, if any, start with a hex thread id and a colon; the program's do not.
grep -v '^[0-9a-f]\{4\}:' "$work/windows.err" | tr -d '\r' | cmp -s - "$work/linux.err" ||
    fail "--csv alone writes $(cat -A "$work/windows.err"), not $(cat -A "$work/linux.err")"
echo "PASS verres-bilan.exe --csv writes the same bytes as the Linux report, and refuses the same way"

# The PDF, drawn with Windows' own fonts and no window: the same months as the Linux report's, fonts embedded, A4.
(cd "$linux" && env -u DISPLAY HOME="$work/home" ASAN_OPTIONS=verify_asan_link_order=0 ./verres-bilan --pdf bilan.pdf)
(cd "$installed" && wine ./verres-bilan.exe --pdf bilan.pdf) >"$work/pdf.out" 2>"$work/pdf.err" ||
    fail "verres-bilan.exe --pdf failed: $(cat "$work/pdf.err")"
pdfinfo "$installed/bilan.pdf" | grep -q '^Page size: *595.* x 842' || fail "the Windows PDF is not A4"
if pdffonts "$installed/bilan.pdf" | tail -n +3 | awk '{ print $(NF-4) }' | grep -qv yes; then
    fail "the Windows PDF leaves a font out: $(pdffonts "$installed/bilan.pdf")"
fi
# The months' rows: each starts with a month and its year, whatever line the fonts wrap the sentences on.
months() {
    pdftotext -layout "$1" - | tr -s ' ' |
        grep -E '^ ?(janvier|février|mars|avril|mai|juin|juillet|août|septembre|octobre|novembre|décembre) [0-9]{4}( \([^)]*\))? [0-9]+ '
}
[ -n "$(months "$linux/bilan.pdf")" ] || fail "the Linux PDF shows no month"
cmp -s <(months "$linux/bilan.pdf") <(months "$installed/bilan.pdf") ||
    fail "the PDFs' months differ: $(diff <(months "$linux/bilan.pdf") <(months "$installed/bilan.pdf") | head)"
echo "PASS verres-bilan.exe --pdf writes an A4 PDF with its fonts and the Linux report's months"
rm "$linux/verres-bilan"

# The uninstaller removes the programs and the shortcuts, and leaves the data.
data_before=$(cd "$installed" && sha256sum ./*.ini)
# It copies itself out of the folder to delete itself too: wineserver -w waits for that copy.
wine "$installed/Désinstaller Verres.exe" /S
wineserver -w
for file in verres.exe verres-bilan.exe Qt6Core.dll platforms/qwindows.dll "Désinstaller Verres.exe"; do
    [ ! -e "$installed/$file" ] || fail "the uninstaller left $file"
done
for shortcut in "$programs_menu/Verres.lnk" "$programs_menu/Bilan de consommation.lnk" \
    "$startup/Verres.lnk"; do
    [ ! -e "$shortcut" ] || fail "the uninstaller left the shortcut $shortcut"
done
[ "$data_before" == "$(cd "$installed" && sha256sum ./*.ini)" ] || fail "the uninstaller touched the data"
echo "PASS the uninstaller removes the programs and the shortcuts and keeps the data"
