#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with. Does nothing when all are present.
#   scripts/install-deps.sh         what the desktop game builds with (./play)
#   scripts/install-deps.sh --web   that, and what the browser build and its tests need
#                                   (./test, ./play --web, scripts/build-web)
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
    libbox2d-dev libsqlite3-dev sqlite3
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev clang-tidy-14 python3
    xvfb xdotool python3-matplotlib
)
if [[ "${1:-}" == "--web" ]]; then
    # Emscripten builds the libraries from Debian's source packages (dpkg-dev unpacks them,
    # tclsh makes SQLite's single-file source); Chromium plays the page in the tests.
    packages+=(emscripten binaryen nodejs dpkg-dev tcl chromium)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "Missing Debian packages; as root, run: apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
