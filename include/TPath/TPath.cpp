/*
 * Keeps a party address as a head (all components but the last) and a last component, rebuilds the
 * full text on demand and splits it again on every change; the first component also feeds the club
 * command line.
 */
#include "TPath/TPath.h"
#include "bcbAnsiString/StrUtils.h"

char TPath::SetSeparator(char separator)
{
    Separator = separator;
    return separator;
}

bcbAnsiString TPath::GetText() const
{
    // e.g. Head "club room", Last "table" and separator ' ' give "club room table".
    return HasHead() ? Head + bcbAnsiString(Separator) + Last : Last;
}

void TPath::SetText(const bcbAnsiString& text)
{
    Head = text;
    Last = CutLast(Head, bcbAnsiString(Separator));
}

void TPath::Append(const char* component)
{
    bcbAnsiString text = GetText();
    if (!text.IsEmpty())
        text += bcbAnsiString(Separator);
    text += bcbAnsiString(component);
    SetText(text);
}

bool TPath::Equals(const TPath& other) const
{
    if (this == &other)
        return true;
    return GetText() == other.GetText() && Name == other.Name;
}

bcbAnsiString TPath::FirstComponent() const
{
    // The first component sits at the start of Head when there is one; a one-component address
    // keeps it in Last.
    return HasHead() ? TextBeforeChar(Head, Separator) : Last;
}

int TPath::CountWords(const bcbAnsiString& text)
{
    bcbAnsiString copy = text;
    int count = 0;
    while (!copy.IsEmpty()) {
        // Each pass cuts one blank-delimited word off the front, so "a b" counts 2.
        CutFirst(copy, " ");
        ++count;
    }
    return count;
}

void TPath::PadToThree(bcbAnsiString& text) const
{
    for (int count = CountWords(text); count < 3; ++count) {
        if (!text.IsEmpty())
            text += bcbAnsiString(Separator);
        text += bcbAnsiString("-");
    }
}

// e.g. Head "club room" and text "JOIN" give "COMMAND club - - JOIN".
bcbAnsiString TPath::MakeClubCommand(const bcbAnsiString& text) const
{
    if (IsEmpty())
        return text;
    bcbAnsiString club = FirstComponent();
    PadToThree(club);
    bcbAnsiString command = bcbAnsiString("COMMAND ") + club;
    return text.IsEmpty() ? command : command + " " + text;
}
