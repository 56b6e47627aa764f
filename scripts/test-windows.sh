#!/usr/bin/env bash
# Tests the Windows build under Wine, in a throwaway Wine prefix and a private Xvfb:
#   - the QtTest suites that need no X server, built for Windows and run with wine on the offscreen platform;
#   - end to end: the installer run silently (its Startup shortcut read, removed and made again by the settings'
#     library), verres.exe started from its installed folder and typed into with
#     xdotool, its Conso.ini and its roll-over archive compared byte for byte with what the Linux build writes for the
#     same typing, a second start the same day ending at once, verres-bilan.exe --csv giving the same bytes as the
#     Linux report on the same history, and the uninstaller leaving the data.
#
#   scripts/test-windows.sh [LINUX BUILD FOLDER]    the Linux build to compare with (default build-test)
#
# It runs ./package-windows first, which builds Qt for Windows when it is not cached (35 to 60 minutes).
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/xvfb.sh
source scripts/poll.sh

linux_build=$(realpath "${1:-build-test}")
ensure_packages wine xvfb xauth xdotool x11-utils poppler-utils

./package-windows
qt_prefix=$(./package-windows --qt | tail -n 1)
version=$(sed -n -e 's/^project(verres VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup=$(realpath "dist/windows/Verres-$version-setup.exe")

# The QtTest suites, for Windows.
tests_build=build-windows-tests
SUITES=(tst_integertext tst_datetext tst_inidocument tst_inifile tst_daycycle tst_review tst_rollover tst_guideline
    tst_goal tst_export tst_fillin tst_historymodel tst_historyrun tst_progress tst_startupshortcut)
cmake -S . -B "$tests_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVERRES_TESTS=ON >/dev/null
cmake --build "$tests_build" --parallel "$(nproc)" --target "${SUITES[@]}" verres_holdlock

work=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "${WINEPREFIX:-}" ]; then
        wineserver -k 2>/dev/null || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    fi
    [ -n "${VERRES_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

start_xvfb
xvfb=$!
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
# No Mono and no Gecko: the prefix is made offline, and nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The host's time zone, the one the Linux build's tests and runs use.
export TZ=Europe/Paris
mkdir -p "$work/home"
started=$SECONDS
wine wineboot -i >/dev/null 2>&1
wineserver -w
echo "Wine prefix made in $((SECONDS - started)) s"

# Wine hands a program the variables starting WINE with that start taken off: QT_* of the host would be Linux Qt's.
runtime_path="Z:$qt_prefix/bin"
for dir in "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")" \
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"; do
    runtime_path+=";Z:$dir"
done

failed=()
for suite in "${SUITES[@]}"; do
    exe=$(find "$tests_build/tests" -name "$suite.exe" | head -n 1)
    started=$SECONDS
    if WINEPATH="$runtime_path" WINEQT_QPA_PLATFORM=offscreen WINEQT_QPA_FONTDIR="Z:/usr/share/fonts/truetype" \
        WINEQT_PLUGIN_PATH="Z:$qt_prefix/plugins" WINEQT_FORCE_STDERR_LOGGING=1 \
        wine "$exe" -silent >"$work/$suite.log" 2>&1; then
        echo "PASS $suite ($((SECONDS - started)) s)"
    else
        echo "FAIL $suite ($((SECONDS - started)) s)"
        grep -E "^(FAIL|QWARN|QFATAL|   Loc|   Actual|   Expected)" "$work/$suite.log" | head -n 40 || true
        failed+=("$suite")
    fi
done

source tests/windows/e2e.sh
source tests/windows/double_start.sh

if [ ${#failed[@]} -gt 0 ]; then
    fail "under Wine: ${failed[*]}"
fi
echo "PASS: the Windows build under Wine"
