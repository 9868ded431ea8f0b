#!/usr/bin/env bash
# The native libFuzzer target of the tables browser's line handling, run for a bounded time.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
base=$root/panelmods/base
page=$root/panelmods/Kel_TBL
exec "$root/tests/harness/libfuzzer-run.sh" "$1/tables-lines" "$2" "$here/corpus" \
  -I"$root/include" -I"$base" -I"$page" "$here/FuzzTableLines.cpp" \
  "$base/stdString.cpp" "$base/stdStringUtils.cpp" "$root/include/TextScan/TextScan.cpp" "$page/PageLine.cpp" "$page/TTableData.cpp"
