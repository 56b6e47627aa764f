# shellcheck shell=bash
# Sourced by ./run and ./uninstall: where the programs, their menu entries, the icon and the autostart entry live on a
# freedesktop.org desktop, and how they are written and removed.

PACKAGING_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
CONFIG_HOME=${XDG_CONFIG_HOME:-$HOME/.config}
MENU_ENTRY="$DATA_HOME/applications/verres.desktop"
REPORT_ENTRY="$DATA_HOME/applications/verres-bilan.desktop"
ICON_FILE="$DATA_HOME/icons/hicolor/scalable/apps/verres.svg"
AUTOSTART_ENTRY="$CONFIG_HOME/autostart/verres.desktop"

# verres_home BASE: the program folder, $VERRES_HOME (when relative, taken from the folder BASE) or
# ~/.local/opt/verres, as an absolute path without "." or ".." components, followed by a NUL byte so that a trailing
# line break survives: read it with IFS= read -r -d ''. The folder need not exist, so that ./uninstall finds the
# entries of a folder already gone. The program keeps its data there, beside itself.
verres_home() {
    local folder=${VERRES_HOME:-$HOME/.local/opt/verres}
    [[ $folder == /* ]] || folder=$1/$folder
    realpath --canonicalize-missing --no-symlinks --zero -- "$folder"
}

# desktop_exec PATH: PATH as the one quoted argument of an Exec key. Inside the quotes ", `, $ and \ take a
# backslash; then, as for every string value, each backslash is doubled; and % is doubled for the field codes.
desktop_exec() {
    local arg=$1 b=\\
    arg=${arg//"$b"/"$b$b"}
    arg=${arg//'"'/"$b\""}
    arg=${arg//'`'/"$b\`"}
    arg=${arg//'$'/"$b\$"}
    arg="\"$arg\""
    arg=${arg//"$b"/"$b$b"}
    arg=${arg//'%'/'%%'}
    printf '%s' "$arg"
}

# desktop_string TEXT: TEXT as a string value.
desktop_string() {
    local text=$1 b=\\
    printf '%s' "${text//"$b"/"$b$b"}"
}

# write_filled TEMPLATE DESTINATION [PLACEHOLDER VALUE]...: the template with every placeholder replaced by its value,
# replaced atomically.
write_filled() {
    local content destination=$2
    content=$(<"$1")
    shift 2
    while [ $# -ge 2 ]; do
        # Quoted, so that an "&" in the value stays itself (bash 5.2 otherwise puts the placeholder there).
        content=${content//"$1"/"$2"}
        shift 2
    done
    mkdir -p "$(dirname "$destination")"
    printf '%s\n' "$content" >"$destination.verres-new"
    mv -f "$destination.verres-new" "$destination"
}

# write_entry TEMPLATE DESTINATION EXECUTABLE [PLACEHOLDER VALUE]...: a desktop entry that starts the executable.
write_entry() {
    write_filled "$1" "$2" @EXEC@ "$(desktop_exec "$3")" @TRYEXEC@ "$(desktop_string "$3")" "${@:4}"
}

# entry_starts ENTRY EXECUTABLE: the entry exists and starts that executable.
entry_starts() {
    [ -f "$1" ] && grep -qxF "Exec=$(desktop_exec "$2")" "$1"
}

# install_menu_entries FOLDER: the applications menu entries of the daily window, whose action "Bilan" starts the
# report, and of the report, with their icon.
install_menu_entries() {
    mkdir -p "$(dirname "$ICON_FILE")"
    install -m 0644 "$PACKAGING_DIR/verres.svg" "$ICON_FILE.verres-new"
    mv -f "$ICON_FILE.verres-new" "$ICON_FILE"
    write_entry "$PACKAGING_DIR/verres.desktop.in" "$MENU_ENTRY" "$1/verres" \
        @BILAN_EXEC@ "$(desktop_exec "$1/verres-bilan")"
    write_entry "$PACKAGING_DIR/verres-bilan.desktop.in" "$REPORT_ENTRY" "$1/verres-bilan"
}

install_autostart_entry() {
    write_entry "$PACKAGING_DIR/verres-autostart.desktop.in" "$AUTOSTART_ENTRY" "$1"
}

# remove_entry ENTRY EXECUTABLE: removes the entry if it starts this executable; an entry that starts another
# installation of the program stays. Answers whether the entry is gone.
remove_entry() {
    if entry_starts "$1" "$2"; then
        rm -f "$1"
    fi
    [ ! -e "$1" ]
}
