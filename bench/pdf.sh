#!/usr/bin/env bash
# Times the real verres-bilan --pdf on ten years of history, every day opened (120 monthly archives as the roll-over
# leaves them and the current month's log, up to the day it runs), with hyperfine: wall time, median of 10 runs, from
# the start of the process to the file in place. The goal is at most 1 s. It needs no display.
#
#   bench/pdf.sh [BUILD-FOLDER]   (default build-bench, configured and built here as a Release)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh

build=${1:-build-bench}
if [ -z "${1:-}" ]; then
    ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev hyperfine
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVERRES_TESTS=OFF -DVERRES_BENCHMARKS=ON >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target verres-bilan >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
cp "$build/verres-bilan" "$work/"
python3 scripts/write_history.py --every-day "$work" "$(date -d '10 years ago' +%F)" "$(date +%F)"
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/run" ./verres-bilan --pdf bilan.pdf)
pdfinfo "$work/bilan.pdf" 2>/dev/null | grep -E '^Pages:' || true
hyperfine --warmup 2 --runs 10 --style basic \
    "cd $work && env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=$work/run ./verres-bilan --pdf bilan.pdf"
