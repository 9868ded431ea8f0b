#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// The game-over label for the GAME_OVER text: a code, a blank and what the code takes. An unknown
// code keeps the label shown so far.
bcbAnsiString GameOverReason(const bcbAnsiString& text, const bcbAnsiString& shown);

// The server's description, cut at "#": version#ideas#implementation#date. Missing "#" leave the
// later fields empty; the date keeps any further "#".
struct TServerInfo {
    bcbAnsiString version;
    bcbAnsiString ideas;
    bcbAnsiString implementation;
    bcbAnsiString date;
};
TServerInfo SplitServerInfo(const bcbAnsiString& text);
