#!/usr/bin/env bash
# The native libFuzzer target of the skin data file's records and the frames cut from them, run for a bounded time from seeds
# written by the test-file generator.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$1/pref-skin
mkdir -p "$work/seeds"
clang++ -std=c++17 -O1 -I"$root/tests" "$here/MakeSeeds.cpp" "$root/tests/support/PrefSkinFiles.cpp" \
  "$root/tests/support/SkinFiles.cpp" -o "$work/make-seeds"
"$work/make-seeds" "$work/seeds"
exec "$root/tests/harness/libfuzzer-run.sh" "$work" "$2" "$work/seeds" \
  -I"$root/include" -I"$root/pref/skin" "$here/FuzzSkinRecords.cpp" "$root/pref/skin/SkinRecords.cpp" \
  "$root/pref/skin/SkinGeometry.cpp" "$root/pref/skin/SkinNames.cpp" \
  "$root/include/Graphics/TBitmapTbl/BmpCheck.cpp"
