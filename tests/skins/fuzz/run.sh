#!/usr/bin/env bash
# Builds one native libFuzzer target (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for a bounded time from the seed corpus kept beside this script. A crash, a
# leak or a sanitizer report fails the run.
#   run.sh <work folder> <inflate|png|gfu|bmp> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$1
target=$2
seconds=$3
case $target in
  inflate) main=FuzzInflate.cpp ;;
  png) main=FuzzPng.cpp ;;
  gfu) main=FuzzGfu.cpp ;;
  bmp) main=FuzzBmp.cpp ;;
  *) echo "unknown target $target" >&2; exit 2 ;;
esac
sources="$root/include/Graphics/PNGDecoder/Checksums.cpp $root/include/Graphics/PNGDecoder/HuffmanTable.cpp
  $root/include/Graphics/PNGDecoder/Inflate.cpp $root/include/Graphics/PNGDecoder/PNGDecoder.cpp
  $root/include/Graphics/TCustomSkin/GfuFormat.cpp $root/include/Graphics/TBitmapTbl/BmpCheck.cpp"
mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/include" "$here/$main" $sources -o "$work/$target/fuzz-$target"
# New inputs go to the work folder; the seeds stay as they are.
exec "$work/$target/fuzz-$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/$target/artifacts/" \
  "$work/$target/corpus" "$here/corpus/$target"
