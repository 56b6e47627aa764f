#!/usr/bin/env bash
# Checks, without building anything, that the C++ follows the repository's .clang-format, that the shell scripts
# pass shellcheck (.shellcheckrc holds its settings) and that every include in src points down the layers
# (scripts/layers.sh). Prints every finding and fails if there is one.
#
#   scripts/lint.sh        (./test runs it before its build)
set -euo pipefail
cd "$(dirname "$0")/.."

# The checkout's own files: a build folder may hold generated C++.
files() {
    git ls-files -- "$@"
}

status=0
mapfile -t sources < <(files '*.cpp' '*.h')
[ "${#sources[@]}" -gt 0 ] || { echo "lint: no C++ files found: is this a git checkout?" >&2; exit 1; }
clang-format --dry-run --Werror "${sources[@]}" || status=1

mapfile -t scripts < <(files '*.sh' run test uninstall .ci/run)
shellcheck "${scripts[@]}" || status=1

# Every include points down the layers.
scripts/layers.sh || status=1

if [ "$status" -ne 0 ]; then
    echo "lint: fix the findings above (clang-format -i FILE rewrites a C++ file in the repository's style)" >&2
fi
exit "$status"
