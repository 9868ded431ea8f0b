#!/usr/bin/env bash
# Builds the native libFuzzer target of the panel modules' text utilities and level path (clang,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it for a bounded time from the seed corpus
# kept beside this script. A crash, a leak or a sanitizer report fails the run.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$1/panelmods-text
seconds=$2
base=$root/panelmods/base
mkdir -p "$work/corpus" "$work/artifacts"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/include" -I"$base" "$here/FuzzText.cpp" "$base/stdString.cpp" "$base/stdStringUtils.cpp" \
  "$base/LevelPath.cpp" -o "$work/fuzz-text"
# Server lines are at most a few kilobytes. New inputs go to the work folder; the seeds stay.
exec "$work/fuzz-text" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=4096 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  "$work/corpus" "$here/corpus"
