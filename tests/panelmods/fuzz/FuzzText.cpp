// Fuzz target: server text cut into words and numbers as the panel pages' parsers do, and the
// level path made from it with its command prefix; the shared number reader checked against
// strtoll and the shared word cutter against the text it cut.
#include "LevelPath.h"
#include "TextScan/TextScan.h"
#include "stdStringUtils.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

// The number within bounds taken from the text's first bytes; strtoll's result where it has one.
void CheckNumber(const std::string& text)
{
    const long long bounds[] = {INT_MIN, INT_MAX, 0, 100, LLONG_MIN, LLONG_MAX, -1000000, 1000000};
    const unsigned pick = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    const long long lowest = bounds[(pick & 3) * 2], highest = bounds[(pick & 3) * 2 + 1];
    const std::string rest = text.substr(text.empty() ? 0 : 1);
    const TTextNumber number = ReadTextNumber(rest, lowest, highest);
    if (number.value < lowest || number.value > highest || number.length > rest.size())
        __builtin_trap();
    if (number.digits != (number.length > 0))
        __builtin_trap();
    errno = 0;
    char* end = nullptr;
    const std::string upToNul(rest.c_str());
    const long long expected = std::strtoll(upToNul.c_str(), &end, 10);
    if (errno == ERANGE || expected < lowest || expected > highest) {
        if (!number.clamped)
            __builtin_trap();
    } else if (number.clamped || number.value != expected ||
               number.length != static_cast<size_t>(end - upToNul.c_str())) {
        __builtin_trap();
    }
}

// Each word and what follows its delimiter give back the text.
void CheckWords(const std::string& text)
{
    const std::string delimiter = text.size() > 1 && text[0] == ':' ? "::" : " ";
    std::string_view rest = text;
    std::string joined;
    for (int words = 0; !rest.empty(); ++words) {
        const TTextWord cut = CutTextWord(rest, delimiter);
        if (cut.word.find(delimiter) != std::string_view::npos || (!cut.delimited && !cut.rest.empty()))
            __builtin_trap();
        joined.append(cut.word);
        if (cut.delimited)
            joined.append(delimiter);
        rest = cut.rest;
    }
    if (joined != text)
        __builtin_trap();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckNumber(bytes);
    CheckWords(bytes);
    const stdString text(bytes);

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
