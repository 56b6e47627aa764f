#!/usr/bin/env bash
# Times the program's start-up as a person meets it: whole processes, on a Release build, under a private Xvfb and
# a private D-Bus session (a desktop has one), with hyperfine for the wall time and /usr/bin/time -v for the peak
# memory (maximum resident set size), on logs of 31 and 3650 day sections:
#
#   - the first start of a day, up to its window being shown (mapped on the screen), then ended (this includes a
#     few milliseconds of the harness: xev started and listening);
#   - the second start of the same day, which ends at once;
#   - the floor, bench/startup_floor: a minimal Qt 6 program that shows one fixed-size tool window and quits once
#     it is painted; measured both ways, whole and up to its window being shown;
#   - the report, verres-bilan, on ten years of history (120 monthly archives as the roll-over leaves them, with
#     the days each one carried over, plus the current month's log), up to its window being shown.
#
# Goals: the second start takes at most 1.2 times the floor's wall time, and at most 1.2 times its peak memory; the
# report shows its window within 1.5 times the floor's time to its window shown, with at most 1.5 times its peak
# memory.
#
#   bench/startup.sh [BUILD-DIR]     (default build-startup: configured Release with -DVERRES_BENCHMARKS=ON)
#   RUNS=30 WARMUP=5 bench/startup.sh
set -euo pipefail

# Internal: started by hyperfine. Runs the command, waits until the X server maps a window, then ends the program
# (the command's child when the command is /usr/bin/time, which then reports).
if [ "${1:-}" == "--until-shown" ]; then
    coproc XEV { exec xev -root -event substructure -event property; }
    # xev listens once it reports a change made to the root window; a window mapped before would go unseen.
    listening=no
    for _ in $(seq 500); do
        xprop -root -f _VERRES_BENCH 8s -set _VERRES_BENCH "$$"
        while read -r -t 0.02 line <&"${XEV[0]}"; do
            [[ $line == PropertyNotify* ]] && { listening=yes; break; }
        done
        [ "$listening" == yes ] && break
    done
    [ "$listening" == yes ] || { echo "xev never listened" >&2; exit 1; }
    "${@:2}" &
    command=$!
    shown=no
    while read -r -t 30 line <&"${XEV[0]}"; do
        [[ $line == MapNotify* ]] && { shown=yes; break; }
    done
    program=$(cat "/proc/$command/task/$command/children" 2>/dev/null || true)
    read -r program _ <<<"$program"
    kill "${program:-$command}" 2>/dev/null || true
    wait "$command" 2>/dev/null || true
    kill "$XEV_PID"
    [ "$shown" == yes ] || { echo "no window was shown" >&2; exit 1; }
    exit 0
fi

# Started by hand: builds, then runs this script again with --measure (internal) on a private X server and D-Bus
# session, where the measures are taken.
if [ "${1:-}" != "--measure" ]; then
    cd "$(dirname "$0")/.."
    source scripts/packages.sh
    source scripts/xvfb.sh
    ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev hyperfine time xvfb xauth x11-utils dbus-daemon
    build=${1:-build-startup}
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVERRES_TESTS=OFF -DVERRES_BENCHMARKS=ON >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target verres verres-bilan startup_floor >/dev/null

    start_xvfb
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null; true' EXIT
    dbus-run-session -- bench/startup.sh --measure "$build" 2> >(grep -v '^dbus-daemon' >&2)
    exit
fi

cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=xcb
build=$2
runs=${RUNS:-30}
warmup=${WARMUP:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A log of DAYS day sections ending yesterday, opened last on DATE (yesterday: the next start is the first of the
# day; today: it is the second).
log() {
    local days=$1 date=$2
    printf '[PARAM]\r\nMonth=%d\r\nDate=%s\r\nStop Date=%s\r\n' "$(date +%-m)" "$date" "$(date -d '3 days ago' +%d/%m/%Y)"
    seq "$days" -1 1 | sed 's/$/ days ago/' | date -f - +%d/%m/%Y | awk '{
        printf "[%s]\r\nBeer=%d\r\nWine=%d\r\nAlcool=%d\r\n", $1, NR % 3, NR % 4, NR % 2 }'
}
# The settings as the first run leaves them, so that no start writes them back.
setup() {
    printf '[PARAM]\r\nBeerComment=Nombre de verres de bi\xe8re :\r\nBeerCc=(33cl = 1 verre)\r\n'
    printf 'WineComment=Nombre de verres de vin :\r\nWineCc=(12cl = 1 verre)\r\n'
    printf "AlcoolComment=Nombre de verres d'alcool :\r\nAlcoolCc=(5cl = 1 verre)\r\n"
    printf 'AnalyzeComment=Analyse sur les 10 derniers jours\r\n'
}
folder() {
    mkdir -p "$work/$1"
    cp "$build/verres" "$work/$1/verres"
    setup >"$work/$1/Setup.ini"
}

yesterday=$(date -d yesterday +%d/%m/%Y)
today=$(date +%d/%m/%Y)
for days in 31 3650; do
    folder "first$days"
    log "$days" "$yesterday" >"$work/first$days/Conso.first"
    cp "$work/first$days/Conso.first" "$work/first$days/Conso.ini"
    folder "second$days"
    log "$days" "$today" >"$work/second$days/Conso.ini"
done
cp "$build/bench/startup_floor" "$work/startup_floor"
echo "Logs: $(wc -c <"$work/first31/Conso.ini") bytes (31 days), $(wc -c <"$work/first3650/Conso.ini") bytes (3650 days)"

# Ten years of history up to today, every day opened, as the daily window leaves them: 120 monthly archives, each
# with the ten days its roll-over carried over, and the current month's log.
folder bilan
cp "$build/verres-bilan" "$work/bilan/verres-bilan"
python3 "$(dirname "$(realpath "$0")")/../scripts/write_history.py" --every-day "$work/bilan" \
    "$(date -d "$(date +%Y-%m-01) -120 months" +%F)" "$(date +%F)"
echo "Report: $(find "$work/bilan" -name 'Conso*-*.ini' | wc -l) archives and the log, $(cat "$work/bilan"/Conso*.ini | wc -c) bytes"

self=$(realpath "$0")
hyperfine --shell=none --warmup "$warmup" --runs "$runs" --export-json "$work/times.json" --style basic \
    --command-name "floor, whole" "$work/startup_floor" \
    --command-name "second start, 31 days" "$work/second31/verres" \
    --command-name "second start, 3650 days" "$work/second3650/verres" \
    >&2
hyperfine --shell=bash --warmup "$warmup" --runs "$runs" --export-json "$work/shown.json" --style basic \
    --prepare "cp $work/first31/Conso.first $work/first31/Conso.ini; cp $work/first3650/Conso.first $work/first3650/Conso.ini" \
    --command-name "floor, until shown" "$self --until-shown $work/startup_floor" \
    --command-name "first start, 31 days, until shown" "$self --until-shown $work/first31/verres" \
    --command-name "first start, 3650 days, until shown" "$self --until-shown $work/first3650/verres" \
    --command-name "report, ten years, until shown" "$self --until-shown $work/bilan/verres-bilan" \
    >&2

# Peak memory: the median of several runs' maximum resident set size, in KiB.
peak() {
    for _ in $(seq 9); do
        "$@" 2>&1 >/dev/null | sed -n 's/^.*Maximum resident set size (kbytes): //p'
    done | sort -n | sed -n 5p
}
first_peak() {
    cp "$work/first$1/Conso.first" "$work/first$1/Conso.ini"
    "$self" --until-shown /usr/bin/time -v "$work/first$1/verres"
}
floor_kb=$(peak /usr/bin/time -v "$work/startup_floor")
second31_kb=$(peak /usr/bin/time -v "$work/second31/verres")
second3650_kb=$(peak /usr/bin/time -v "$work/second3650/verres")
first31_kb=$(peak first_peak 31)
first3650_kb=$(peak first_peak 3650)
bilan_kb=$(peak "$self" --until-shown /usr/bin/time -v "$work/bilan/verres-bilan")

/usr/bin/python3 - "$work/times.json" "$work/shown.json" "$floor_kb" "$second31_kb" "$second3650_kb" \
    "$first31_kb" "$first3650_kb" "$bilan_kb" <<'EOF'
import json, sys
whole = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
shown = {r["command"]: r for r in json.load(open(sys.argv[2]))["results"]}
floor_kb, second31_kb, second3650_kb, first31_kb, first3650_kb, bilan_kb = map(int, sys.argv[3:9])
floor = whole["floor, whole"]["median"]
floor_shown = shown["floor, until shown"]["median"]
def ms(r):
    return f'{r["median"] * 1000:7.1f} ms (mean {r["mean"] * 1000:.1f} ± {r["stddev"] * 1000:.1f})'
print()
print("| Start | Wall time, median | vs floor | Peak memory | vs floor |")
print("|---|---|---|---|---|")
rows = [
    ("Floor: a fixed-size tool window, shown, then quit", whole["floor, whole"], floor, floor_kb),
    ("Second start of the day, 31 days", whole["second start, 31 days"], floor, second31_kb),
    ("Second start of the day, 3650 days", whole["second start, 3650 days"], floor, second3650_kb),
    ("Floor, up to its window shown", shown["floor, until shown"], floor_shown, floor_kb),
    ("First start of the day, 31 days, up to the window shown", shown["first start, 31 days, until shown"],
     floor_shown, first31_kb),
    ("First start of the day, 3650 days, up to the window shown", shown["first start, 3650 days, until shown"],
     floor_shown, first3650_kb),
    ("Report, ten years (120 archives and the log), up to the window shown",
     shown["report, ten years, until shown"], floor_shown, bilan_kb),
]
for name, result, reference, kb in rows:
    print(f"| {name} | {ms(result)} | {result['median'] / reference:.2f}x | {kb / 1024:.1f} MiB | "
          f"{kb / floor_kb:.2f}x |")
print()
ok = True
for days, kb in ((31, second31_kb), (3650, second3650_kb)):
    time_ratio = whole[f"second start, {days} days"]["median"] / floor
    memory_ratio = kb / floor_kb
    verdict = "met" if time_ratio <= 1.2 and memory_ratio <= 1.2 else "MISSED"
    ok = ok and verdict == "met"
    print(f"Goal for the second start, {days} days (at most 1.2x the floor): time {time_ratio:.2f}x, "
          f"memory {memory_ratio:.2f}x: {verdict}")
time_ratio = shown["report, ten years, until shown"]["median"] / floor_shown
memory_ratio = bilan_kb / floor_kb
verdict = "met" if time_ratio <= 1.5 and memory_ratio <= 1.5 else "MISSED"
ok = ok and verdict == "met"
print(f"Goal for the report, ten years (at most 1.5x the floor up to its window shown): time {time_ratio:.2f}x, "
      f"memory {memory_ratio:.2f}x: {verdict}")
sys.exit(0 if ok else 1)
EOF
