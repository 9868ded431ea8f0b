#!/usr/bin/env bash
# The native libFuzzer target of the Preferans model's reading of server lines, run for a bounded time.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
model=$root/pref/model
sources=$(ls "$model"/*.cpp | grep -v ConventionSection.cpp)
exec "$root/tests/harness/libfuzzer-run.sh" "$1/pref-lines" "$2" "$here/corpus" \
  -I"$root" -I"$root/include" -I"$model" -I"$here/.." "$here/FuzzPrefLines.cpp" $sources \
  "$root/include/bcbAnsiString/bcbAnsiString.cpp" "$root/include/bcbAnsiString/StrUtils.cpp" "$root/include/TextScan/TextScan.cpp" \
  "$root/include/bcbAnsiString/StrFormat.cpp" "$root/vcl/AnsiString.cpp"
