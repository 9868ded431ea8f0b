#include "LevelPath.h"
#include "stdStringUtils.h"

#include <algorithm>

namespace level {

TPath::TPath(const stdString& name, const stdString& text) : Name(name)
{
    SetText(text);
}

char TPath::SetSeparator(char separator)
{
    Separator = separator;
    return separator;
}

stdString TPath::GetText() const
{
    return HasHead() ? Head + stdString(Separator) + Last : Last;
}

void TPath::SetText(const stdString& text)
{
    Head = text;
    Last = stdstr::CutLast(Head, stdString(Separator));
}

void TPath::Append(const stdString& component)
{
    stdString text = GetText();
    if (!text.IsEmpty())
        text += Separator;
    text += component;
    SetText(text);
}

void TPath::Append(const char* component)
{
    Append(stdString(component));
}

void TPath::RemoveLast()
{
    Last = stdstr::CutLast(Head, stdString(Separator));
}

int TPath::CountWords(const stdString& text)
{
    // The count of blank cuts until nothing is left, without copying the rest at every cut:
    // every blank ends one word, and a last word follows unless the text ends with a blank.
    const std::string& s = text.Std();
    if (s.empty())
        return 0;
    const int blanks = static_cast<int>(std::count(s.begin(), s.end(), ' '));
    return s.back() == ' ' ? blanks : blanks + 1;
}

void TPath::PadToThree(stdString& text) const
{
    const bool wasEmpty = text.IsEmpty();
    for (int count = CountWords(text); count < 3; ++count) {
        if (!(wasEmpty && count == 0))
            text += Separator;
        text += "-";
    }
}

stdString TPath::MakeCommand(const stdString& text) const
{
    stdString path = GetText();
    if (path.IsEmpty())
        return text;
    PadToThree(path);
    stdString command = stdString("COMMAND ") + path;
    return text.IsEmpty() ? command : command + " " + text;
}

}
