// Fuzz target: server text cut into words and numbers as the panel pages' parsers do, and the
// level path made from it with its command prefix.
#include "LevelPath.h"
#include "stdStringUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The word count the level path's definition gives: blank cuts until nothing is left.
int CountByCuts(stdString text)
{
    int count = 0;
    for (; !text.IsEmpty(); ++count)
        stdstr::CutFirst(text, " ");
    return count;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const stdString text(std::string(reinterpret_cast<const char*>(data), size));

    stdString line = text;
    bool found = false;
    while (!line.IsEmpty()) {
        const stdString word = stdstr::CutFirst(line, " ", found);
        stdstr::TextToInt(word);
        stdstr::TextToDouble(word);
        stdstr::TextToFloat(word, ',');
        stdstr::SubString(word, stdstr::TextToInt(word), static_cast<int>(size));
        stdstr::FindFirst(text, word, stdstr::TextToInt(word));
    }
    stdString fields = text;
    while (!fields.IsEmpty())
        stdstr::CutLast(fields, ":", found);
    stdstr::ReplaceLineBreaks(text, " ");
    stdstr::ReplaceChar(text, '#', "\r\n");

    if (level::TPath::CountWords(text) != CountByCuts(text))
        __builtin_trap();

    level::TPath path;
    path.SetSeparator(' ');
    path.SetText(text);
    const stdString command = path.MakeCommand(text);
    if (!path.GetText().IsEmpty() && level::TPath::CountWords(command) < 4)
        __builtin_trap();
    path.Append(text);
    path.RemoveLast();
    path.RemoveLast();
    return 0;
}
