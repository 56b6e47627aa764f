# shellcheck shell=bash
# Sourced by ./run, ./test and bench/startup.sh: installs the Debian packages they need, when they are missing.

# ensure_packages PACKAGE...
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing missing packages: ${missing[*]}"
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            echo "(this needs root: sudo will ask for your password)"
            as_root=(sudo)
        else
            echo "These packages are missing and installing them needs root. Run, as root:" >&2
            echo "    apt-get install ${missing[*]}" >&2
            return 1
        fi
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends "${missing[@]}"
}

# The lists the sourcing scripts hand to ensure_packages (hence unused here). What building the program needs (the
# window's icon is drawn from its SVG by rsvg-convert), and Qt's own French words (its file dialog's, its menus') that
# both programs load at start:
# shellcheck disable=SC2034
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev libgl-dev libxcb1-dev fonts-liberation qt6-translations-l10n
    librsvg2-bin)
# What scripts/lint.sh needs; it lists the checkout's files with git:
# shellcheck disable=SC2034
LINT_PACKAGES=(clang-format shellcheck git)
