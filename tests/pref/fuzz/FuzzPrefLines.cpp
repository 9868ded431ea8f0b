// Fuzz target: Preferans server lines through the model: the argument words and numbers, the
// conventions record with its formatters, the score lines over a table of four seats, the quit
// suffix, the server error texts, the card and bid words with a hand, and the game-over and
// server-description texts. One input holds several lines, so records kept between lines are met.
#include "ArgWords.h"
#include "EndTexts.h"
#include "ScoreTableStandIn.h"
#include "ServerError.h"
#include "TQuitSuffix.h"
#include "TSortContCards.h"
#include "bcbAnsiString/StrUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void Words(const bcbAnsiString& args)
{
    bcbAnsiString rest = args;
    int total = 0;
    while (!rest.IsEmpty()) {
        const bcbAnsiString word = ArgWord(rest);
        total += word.Length() + 1;
        Check(!IsWholeNumber(word) || ArgNumber(word) == std::atoi(word.CStr()));
    }
    Check(total <= args.Length() + 1);
}

// The formatters, the block and the settings entries of what the lines left in the record; what
// is written reads back the same.
void CheckConventions(const TPrefConventions& conventions)
{
    Check(conventions.minRatingSet || conventions.minRating == -1000.0f);
    for (int key = 0; key < TPrefConventions::ckKeyCount; ++key) {
        for (unsigned char mode = 0; mode < 3; ++mode)
            Check(conventions.FormatKey(TPrefConventions::TKey(key), mode).Length() < 64);
    }
    Check(conventions.BlockLines().size() == (conventions.minRatingSet ? 25u : 24u));
    TPrefConventions copy;
    for (const auto& entry : conventions.SettingsEntries()) {
        // The settings file keeps its keys without the blanks around them.
        bcbAnsiString key = entry.first;
        key.TrimRight(" ");
        Check(copy.ParseSettingsEntry(key + "=" + entry.second));
    }
    copy.rules[TPrefConventions::ckPassesSlide] = conventions.rules[TPrefConventions::ckPassesSlide];
    copy.passesNoTricks = conventions.passesNoTricks;
    Check(copy.BlockLines() == conventions.BlockLines());
}

void Suffix(const bcbAnsiString& word, const bcbAnsiString& args)
{
    TQuitSuffix suffix;
    try {
        suffix.Parse(word);
        Check(word.IsEmpty() || word.Length() == 7);
    } catch (const TErrSuffix&) {
        Check(word.Length() != 7);
    }
    suffix.Set(ArgNumber(args));
    Check(suffix.ToText().Length() == 7);
}

void Errors(const bcbAnsiString& word, const bcbAnsiString& args)
{
    char buffer[kServerErrorBufferSize + 1];
    buffer[kServerErrorBufferSize] = 'G';
    const int length = FormatServerError(ArgNumber(word), buffer, args.CStr());
    Check(length >= 0 && length < kServerErrorBufferSize && buffer[length] == '\0');
    Check(buffer[kServerErrorBufferSize] == 'G');
    FormatServerError(ArgNumber(word), buffer, nullptr);
    const TServerErrorView view = ReadServerError(args);
    Check(view.text.Length() < kServerErrorBufferSize);
}

void Cards(TSortContCards& hand, const bcbAnsiString& word, const bcbAnsiString& args)
{
    const TCard card(ParseCardRank(word), ParseCardSuit(word));
    Check(card.GetRank() <= 13 && card.GetSuit() <= 5);
    const bcbAnsiString latin = CardToText(card, true);
    Check(latin.IsEmpty() || (ParseCardRank(latin) == card.GetRank() && ParseCardSuit(latin) == card.GetSuit()));
    CardToText(card, false);
    Check(BidToText(word, false).Length() <= 16 && BidToText(word, true).Length() <= 16);
    hand.AddCardText(!args.IsEmpty(), word);
    hand.RemoveCardText(args);
    hand.SetSortMode(ArgNumber(args), word.Length() % 2 == 1);
    for (int i = 0; i < hand.Count(); ++i)
        Check(hand.At(i).GetSuit() >= 1 && hand.At(i).GetSuit() <= 4);
    if (hand.Count() > 60)
        hand.Clear();
}

void EndTexts(const bcbAnsiString& line)
{
    const bcbAnsiString shown = "-";
    const bcbAnsiString reason = GameOverReason(line, shown);
    // The longest label is below 128 bytes in any encoding of the texts.
    Check(reason.Length() <= line.Length() + 128);
    const TServerInfo info = SplitServerInfo(line);
    Check(info.version.Length() + info.ideas.Length() + info.implementation.Length() + info.date.Length() <=
          line.Length());
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    TPrefConventions conventions;
    ScoreTableStandIn table({"Петя", "Вася", "Коля", "Саша"});
    ScoreDispatch scores(table, conventions);
    TSortContCards hand;
    size_t start = 0;
    while (start <= input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos)
            end = input.size();
        const bcbAnsiString line(AnsiString(input.substr(start, end - start)));
        start = end + 1;

        bcbAnsiString args = line;
        const bcbAnsiString word = ArgWord(args);
        Words(args);
        conventions.ParseLine(word, args);
        conventions.ParseSettingsEntry(line);
        scores.Line(line.CStr());
        Check(scores.poolMode == 0 || scores.poolMode == kScoreBlockMode);
        Suffix(word, args);
        Errors(word, args);
        Cards(hand, word, args);
        EndTexts(line);
    }
    CheckConventions(conventions);
    for (int seat = 0; seat < table.Seats(); ++seat) {
        for (const BulletData::TAccountUnit& unit : table.At(seat).Entries())
            Check(unit.kind >= 1 && unit.kind <= 5);
    }
    return 0;
}
