/*
 * Splits a browser line into its first word, the room or table name and the rest, and turns room
 * and table names into backgammon titles.
 */
#include "PageLine.h"

#include "stdStringUtils.h"

// Example: "UPD_TABLE table3 WS 1 0" gives word "UPD_TABLE", name "table3" and remainder "WS 1 0".
TPageLine ReadPageLine(const char* line)
{
    TPageLine read;
    read.remainder = line;
    read.word = stdstr::CutFirst(read.remainder, " ");
    read.name = stdstr::CutFirst(read.remainder, " ");
    return read;
}

stdString BgTitle(const stdString& name, const stdString& prefix)
{
    if (name == "def_room")
        return "Поднятые партии";
    if (name == "TournirRoom")
        return "Турнир";
    // Example with prefix "Стол ": "table12" gives "Стол 12", and a name without digits gives the
    // prefix alone.
    stdString title = prefix;
    for (const char c : name.Std())
        if (c >= '0' && c <= '9')
            title += c;
    return title;
}
