#!/usr/bin/env bash
# Builds the PNG benchmark natively against the system's zlib and runs it:
#   run.sh [side of the square picture, default 2000]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${ZARVO_BUILD:-$root/build}/png_benchmark_native
mkdir -p "$(dirname "$out")"
src="$root/include/Graphics/PNGDecoder"
g++ -std=c++17 -O2 -I"$root/include" "$here/PngBenchmark.cpp" "$src/Checksums.cpp" "$src/HuffmanTable.cpp" \
  "$src/Inflate.cpp" "$src/PNGDecoder.cpp" -lz -o "$out"
exec "$out" "$@"
