#!/usr/bin/env bash
# The native libFuzzer target of the tables browser's line handling, run for a bounded time from
# the seeds and a table line of 1 MB, the longest line the client takes.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
base=$root/panelmods/base
page=$root/panelmods/Kel_TBL
work=$1/tables-lines
mkdir -p "$work/seeds"
cp "$here"/corpus/* "$work/seeds/"
python3 -c '
import sys
fields = ["L:R:bob:3", "D:D:carol:1", "T:5", "K:L:7", "M:1500"]
parts = ["UPD_TABLE t1 PS 1 0"]
size = len("UPD_TABLE PS 1 0")
i = 0
while size < 1048000:
    parts.append(fields[i % 5])
    size += 1 + len(parts[-1])
    i += 1
open(sys.argv[1], "w").write(" ".join(parts) + "\n")
' "$work/seeds/long-table"
export FUZZ_MAX_LEN=1048576
exec "$root/tests/harness/libfuzzer-run.sh" "$work" "$2" "$work/seeds" \
  -I"$root/include" -I"$base" -I"$page" "$here/FuzzTableLines.cpp" \
  "$base/stdString.cpp" "$base/stdStringUtils.cpp" "$root/include/TextScan/TextScan.cpp" "$page/PageLine.cpp" "$page/TTableData.cpp"
