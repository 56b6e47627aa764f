#!/usr/bin/env bash
# Checks, without building anything, that every include in src points down the layers of the program, never up nor
# sideways: each folder includes its own headers and those of the folders the table below lets it use, nothing else.
# The same picture as the libraries' links in the CMakeLists (and docs/architecture.md); prints every include that
# breaks it and fails if there is one.
#
#   scripts/layers.sh      (scripts/lint.sh runs it)
set -euo pipefail
cd "$(dirname "$0")/.."

# What each folder of src may include besides itself. The daily window's folders are one library, whose window class
# is declared in window and defined across day, review and window: they use one another.
declare -A uses=(
    [store]=""
    [platform]=""
    [dialogs]="platform"
    [history]="store"
    [starts]="store"
    [day]="store dialogs platform window review"
    [review]="store dialogs platform window day"
    [window]="store dialogs platform day review"
    [report/text]="history store"
    [report/drawing]="report/text history store"
    [report/pdf]="report/drawing report/text history store"
    [report/cli]="report/pdf report/drawing report/text history store"
    [report/panes]="report/drawing report/text history store"
    [report/window]="report/panes report/pdf report/drawing report/text history starts store dialogs platform"
    [report]="report/window report/cli report/panes report/pdf report/drawing report/text history starts store dialogs platform"
)

status=0
while IFS= read -r file; do
    folder=$(dirname "${file#src/}")
    if [ -z "${uses[$folder]+set}" ]; then
        echo "layers: $file is in $folder, which the table in scripts/layers.sh does not know" >&2
        status=1
        continue
    fi
    while IFS=: read -r line header; do
        if [[ $header != */* ]]; then
            # Its own folder's header, by its name alone, or the moc's code of its own classes.
            [ -f "$(dirname "$file")/$header" ] || [[ $header == *.moc ]] && continue
            echo "$file:$line: \"$header\" is not in $folder" >&2
            status=1
            continue
        fi
        target=$(dirname "$header")
        [ "$target" == "$folder" ] && continue
        if [[ " ${uses[$folder]} " != *" $target "* ]]; then
            echo "$file:$line: $folder includes \"$header\" from $target, which is not below it" >&2
            status=1
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^([0-9]+):[^"]*"([^"]*)".*/\1:\2/')
done < <(git ls-files --cached --others --exclude-standard -- 'src/*.cpp' 'src/*.h')
exit "$status"
