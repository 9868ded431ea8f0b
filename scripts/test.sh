#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARVO_BUILD:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$build"
ctest -j "$(nproc)" --output-on-failure --timeout 900
