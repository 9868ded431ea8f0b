#!/usr/bin/env bash
# Builds the tables browser's line benchmark natively and runs it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${ZARVO_BUILD:-$root/build}/table_line_benchmark_native
mkdir -p "$(dirname "$out")"
base=$root/panelmods/base
page=$root/panelmods/Kel_TBL
g++ -std=c++17 -O2 -I"$root/include" -I"$base" -I"$page" "$here/TableLineBenchmark.cpp" "$page/TTableData.cpp" \
  "$base/stdString.cpp" "$base/stdStringUtils.cpp" "$root/include/TextScan/TextScan.cpp" -o "$out"
exec "$out"
