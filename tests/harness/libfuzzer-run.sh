#!/usr/bin/env bash
# Builds one native libFuzzer target (clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# it for a bounded time from its seed corpus. A crash, a leak or a sanitizer report fails the run.
#   libfuzzer-run.sh <work folder> <seconds> <seed folder> <clang arguments: includes and sources>
set -eu
work=$1
seconds=$2
seeds=$3
shift 3
mkdir -p "$work/corpus" "$work/artifacts"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "$@" -o "$work/fuzz"
# Server lines are mostly a few kilobytes; FUZZ_MAX_LEN lets a target reach longer ones. New inputs
# go to the work folder; the seeds stay.
exec "$work/fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len="${FUZZ_MAX_LEN:-4096}" -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  "$work/corpus" "$seeds"
