#!/usr/bin/env bash
# The real report's export dialog, in French, under Openbox, as a screen reader reads it:
#
#   report_export_dialog.sh VERRES VERRES-BILAN qt|gtk
#
# qt: Qt's own dialog (no desktop asks for another), in the C locale: Qt's words come from its French translation,
# which the program loads whatever the system's language. gtk: GNOME's dialog, which Qt's GTK theme puts in its place
# where XDG_CURRENT_DESKTOP is GNOME, in a French session: GTK's words follow the session's language, and the
# report's own words its buttons. Either way every button, label, column and place is French, and the accept button
# says "Exporter" (atspi_export_dialog.py).
if [ -z "${VERRES_EXPORT_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
    VERRES_EXPORT_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../e2e/lib.sh"
require_tools dbus-run-session openbox
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
kind=$3

private_display 1024x768
openbox --sm-disable >"$E2E_WORK/wm.log" 2>&1 &
E2E_PIDS+=($!)
wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_until 20 wm_running || fail "Openbox did not start: $(cat "$E2E_WORK/wm.log")"

folder="$E2E_WORK/verres"
mkdir -p "$folder"
cp "$2" "$folder/verres-bilan"
python3 "$(dirname "$0")/../../scripts/write_history.py" "$folder" 2009-09-01 2010-01-20

settings=()
case $kind in
    qt) settings=(LANG=C.UTF-8 LC_ALL=) ;;
    gtk)
        require_tools localedef
        [ -e "$(qtpaths6 --plugin-dir 2>/dev/null)/platformthemes/libqgtk3.so" ] ||
            { echo "SKIP: qt6-gtk-platformtheme is not installed"; exit 77; }
        # A French session without changing the system's locales: glibc reads a locale of the test's own.
        mkdir -p "$E2E_WORK/locale"
        localedef -i fr_FR -f UTF-8 "$E2E_WORK/locale/fr_FR.UTF-8" 2>/dev/null ||
            [ -e "$E2E_WORK/locale/fr_FR.UTF-8/LC_MESSAGES" ] || { echo "SKIP: the fr_FR locale cannot be made"; exit 77; }
        settings=(XDG_CURRENT_DESKTOP=GNOME LOCPATH="$E2E_WORK/locale" LANG=fr_FR.UTF-8 LC_ALL=)
        ;;
    *) fail "unknown dialog $kind" ;;
esac
mapfile -t clock < <(faked_clock 2010-01-20)
HOME="$E2E_WORK/home" XDG_RUNTIME_DIR="$E2E_WORK/run" /usr/bin/python3 "$(dirname "$0")/atspi_export_dialog.py" \
    "$folder/verres-bilan" "$folder" "$kind" "${settings[@]}" "${clock[@]}" ||
    fail "the $kind dialog: $(grep -v dconf "$folder/output.log" | head -n 20)"
echo "PASS"
