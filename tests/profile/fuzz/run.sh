#!/usr/bin/env bash
# The native libFuzzer target of the profile table's line handling, run for a bounded time.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
base=$root/panelmods/base
page=$root/panelmods/profilepane
exec "$root/tests/harness/libfuzzer-run.sh" "$1/profile-lines" "$2" "$here/corpus" \
  -I"$here/native" -I"$root/include" -I"$base" -I"$page" "$here/FuzzProfileLines.cpp" \
  "$page/TProfileRows.cpp" "$page/ProfileFormat.cpp" "$base/PageDrawing/CStringAttr.cpp" \
  "$base/stdString.cpp" "$base/stdStringUtils.cpp" "$root/include/TextScan/TextScan.cpp"
