# Sourced by the harness scripts: the Wine environment of one build tree ($1).
ZARVO_BUILD_DIR=$(cd "$1" && pwd)
export WINEPREFIX="$ZARVO_BUILD_DIR/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# Code page 1251 for the program's 8-bit texts.
export LC_ALL=ru_RU.UTF-8
export ZARVO_BUILD_DIR
export ZARVO_BIN_DIR="$ZARVO_BUILD_DIR/bin"
export ZARVO_HARNESS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]:-$0}")" && pwd)
