#!/usr/bin/env bash
# The native libFuzzer target of the panel modules' text utilities and level path, run for a
# bounded time.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
base=$root/panelmods/base
exec "$root/tests/harness/libfuzzer-run.sh" "$1/panelmods-text" "$2" "$here/corpus" \
  -I"$root/include" -I"$base" "$here/FuzzText.cpp" "$base/stdString.cpp" "$base/stdStringUtils.cpp" "$root/include/TextScan/TextScan.cpp" \
  "$base/LevelPath.cpp"
