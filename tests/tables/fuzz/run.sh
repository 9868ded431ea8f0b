#!/usr/bin/env bash
# Builds the native libFuzzer target of the tables browser's line handling (clang,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it for a bounded time from the seed
# corpus kept beside this script. A crash, a leak or a sanitizer report fails the run.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$1/tables-lines
seconds=$2
base=$root/panelmods/base
page=$root/panelmods/Kel_TBL
mkdir -p "$work/corpus" "$work/artifacts"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/include" -I"$base" -I"$page" "$here/FuzzTableLines.cpp" \
  "$base/stdString.cpp" "$base/stdStringUtils.cpp" "$page/PageLine.cpp" "$page/TTableData.cpp" \
  -o "$work/fuzz-lines"
# Server lines are at most a few kilobytes. New inputs go to the work folder; the seeds stay.
exec "$work/fuzz-lines" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  "$work/corpus" "$here/corpus"
