#!/usr/bin/env bash
# The native libFuzzer target of the rating page's line reading, run for a bounded time.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
base=$root/panelmods/base
page=$root/panelmods/ratingpane
# native/ stands in for <windows.h>: the tables need only its colour and rectangle types.
exec "$root/tests/harness/libfuzzer-run.sh" "$1/rating-lines" "$2" "$here/corpus" \
  -I"$here/native" -I"$root/include" -I"$base" -I"$page" "$here/FuzzRatingLines.cpp" \
  "$page/TRatingValues.cpp" "$page/RatingKinds.cpp" "$base/PageDrawing/CStringAttr.cpp" \
  "$base/stdString.cpp" "$base/stdStringUtils.cpp" "$root/include/TextScan/TextScan.cpp"
