/*
 * Converts between card codes and the server's card and bid words, and renders them as Russian
 * text or card-picture mark-up. Rank code n is position n in kRankChars, so parsing and the rank
 * tables share one order.
 */
#include "TCard.h"
#include <cstring>

namespace {

const char* const kLatinRanks[] = {"A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
const char* const kRussianRanks[] = {"Т", "К", "Д", "В", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
const char* const kSuitLetters[] = {"S", "C", "D", "H", "N"};
const char* const kSuitWords[] = {"пик", "треф", "бубн", "чирв", "БК"};
const char* const kSuitTags[] = {"<SS>", "<SC>", "<SD>", "<SH>", " БК"};
// Rank characters in rank-code order (1 ace ... 13 two); '1' stands for the ten.
const char kRankChars[] = "AKQJ198765432";

struct TWholeBid {
    const char* word;
    const char* text;
};
const TWholeBid kWholeBids[] = {{"P", "Пас"}, {"M", "Мизер"}, {"W", "Вист"}, {"H", "За свои"}};

bcbAnsiString RankPart(char first, bool markup)
{
    // A leading "1" can only begin "10", so it renders as the ten.
    if (first == '1')
        return markup ? "<V10>" : "10";
    if (first >= '2' && first <= '9')
        return markup ? bcbAnsiString("<V") + bcbAnsiString(first) + ">" : bcbAnsiString(first);
    switch (first) {
    case 'A': return markup ? "<VA>" : "Т";
    case 'K': return markup ? "<VK>" : "К";
    case 'Q': return markup ? "<VQ>" : "Д";
    case 'J': return markup ? "<VJ>" : "В";
    default: return bcbAnsiString();
    }
}

}

bcbAnsiString CardToText(const TCard& card, bool latin)
{
    const int rank = card.GetRank();
    const int suit = card.GetSuit();
    if (rank < 1 || rank > 13 || suit < 1 || suit > 5)
        return bcbAnsiString();
    if (latin)
        return bcbAnsiString(kLatinRanks[rank - 1]) + kSuitLetters[suit - 1];
    return bcbAnsiString(kRussianRanks[rank - 1]) + " " + kSuitWords[suit - 1];
}

unsigned char ParseCardRank(const bcbAnsiString& word)
{
    // Without this check, strchr would find the table's terminating zero and the function would
    // return 14.
    if (word.IsEmpty() || word[0] == '\0')
        return 0;
    const char* at = std::strchr(kRankChars, word[0]);
    return at ? static_cast<unsigned char>(at - kRankChars + 1) : 0;
}

unsigned char ParseCardSuit(const bcbAnsiString& word)
{
    // The ten's two characters push the suit letter one place on: "10H" reads "H" at index 2 and
    // gives suit 4.
    const int at = !word.IsEmpty() && word[0] == '1' ? 2 : 1;
    if (word.Length() <= at)
        return 0;
    for (int suit = 0; suit < 5; ++suit) {
        if (word[at] == kSuitLetters[suit][0])
            return static_cast<unsigned char>(suit + 1);
    }
    return 0;
}

bcbAnsiString BidToText(const bcbAnsiString& word, bool markup)
{
    // Whole-word bids are matched first, so "P" is always a pass and never read as a card word.
    for (const TWholeBid& bid : kWholeBids) {
        if (word == bid.word)
            return bid.text;
    }
    const unsigned char suit = ParseCardSuit(word);
    bcbAnsiString suitPart;
    if (suit != 0)
        suitPart = markup ? bcbAnsiString(kSuitTags[suit - 1]) : bcbAnsiString(" ") + kSuitWords[suit - 1];
    const bcbAnsiString rankPart = word.IsEmpty() ? bcbAnsiString() : RankPart(word[0], markup);
    return rankPart + suitPart;
}
