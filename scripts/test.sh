#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZARVO_BUILD:-$root/build}
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$build"
# The programs under Wine wait on their windows much of the time: one more than the cores.
ctest -j "$(( $(nproc) + 1 ))" --output-on-failure --timeout 900
