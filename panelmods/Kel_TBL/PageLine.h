#pragma once
#include "stdString.h"

// A line for the browser: "<word> <room or table> <remainder>".
struct TPageLine {
    stdString word;
    stdString name;
    stdString remainder;
    bool IsDeletion() const { return remainder == "DELETE"; }
    // The word and the remainder, as a table item takes its lines.
    stdString ItemLine() const { return word + " " + remainder; }
};

// Null reads as the empty line.
TPageLine ReadPageLine(const char* line);

// The backgammon title of a room or table: "def_room" and "TournirRoom" have titles of their
// own; any other name gives the prefix followed by the name's digits.
stdString BgTitle(const stdString& name, const stdString& prefix);
