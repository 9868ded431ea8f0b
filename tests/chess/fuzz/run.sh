#!/usr/bin/env bash
# The native libFuzzer target of the chess module's line reading and board, run for a bounded time.
#   run.sh <work folder> <seconds>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
chess=$root/chess
lib=$root/include
exec "$root/tests/harness/libfuzzer-run.sh" "$1/chess-lines" "$2" "$here/corpus" \
  -I"$root" -I"$lib" -I"$chess" "$here/FuzzChessLines.cpp" \
  "$chess/ChessInterface/ChessLines.cpp" "$chess/ChessInterface/ChessNumbers.cpp" \
  "$chess/ChessInterface/EChessExcept.cpp" "$chess/ChessInterface/TParseStates.cpp" "$chess/ChessInterface/WordList.cpp" \
  "$chess/Desk/SquareCode.cpp" "$chess/Desk/TBoard.cpp" "$chess/Desk/TConventions.cpp" \
  "$chess/Figure/TBeats.cpp" "$chess/QuitSuffix/CQSuffix.cpp" \
  "$lib/bcbAnsiString/bcbAnsiString.cpp" "$lib/bcbAnsiString/StrUtils.cpp" "$lib/TextScan/TextScan.cpp" "$lib/bcbAnsiString/StrFormat.cpp" \
  "$lib/TPath/TPath.cpp" "$lib/TInputMessage/TInputMessage.cpp" "$root/vcl/AnsiString.cpp"
