/*
 * Feeds the line readers hostile input and checks that each ends with a bounded, defined result.
 * The inputs are words of a hundred thousand characters, every byte from 0x80 to 0xFF, and a lone
 * colon. The same inputs go to every reader used here: convention keys and values, bids, card
 * words, quit suffixes, game-over reasons, server info and server errors.
 */
#include "ArgWords.h"
#include "EndTexts.h"
#include "PrefTestKit.h"
#include "ServerError.h"
#include "TPrefConventions.h"
#include "TQuitSuffix.h"
#include "TSortContCards.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Every byte from 0x80 to 0xFF.
bcbAnsiString HighBytes()
{
    std::string bytes;
    for (int c = 0x80; c <= 0xFF; ++c)
        bytes += static_cast<char>(c);
    return bcbAnsiString(AnsiString(bytes));
}

// The text GameOverReason is expected to keep when it does not know the reason's code.
const char* const kShown = "надпись";

TEST(HostileLines, HundredThousandCharacterWordsAreReadToTheirEnd)
{
    const bcbAnsiString word = Repeated('A', 100000);
    const bcbAnsiString digits = Repeated('7', 100000);

    TPrefConventions conventions;
    const std::vector<bcbAnsiString> before = conventions.BlockLines();
    // Each rule's key, as FormatKey prints it with trailing spaces trimmed, must accept a
    // 100000-character value. Yet the block lines are unchanged afterwards, so such values change
    // no rule.
    for (int key = 0; key < TPrefConventions::kRuleCount; ++key) {
        bcbAnsiString name = conventions.FormatKey(TPrefConventions::TKey(key), 0);
        name.TrimRight(" ");
        EXPECT_TRUE(conventions.ParseLine(name, word)) << name.CStr();
    }
    EXPECT_EQ(conventions.BlockLines(), before);
    EXPECT_TRUE(conventions.ParseLine("PARTY_END", bcbAnsiString("POOL ") + digits));
    // Too many digits saturate instead of wrapping: the pool end stops at 2147483647 and a
    // negative player count at -2147483648.
    EXPECT_EQ(conventions.GetPartyEndValue(), 2147483647);
    EXPECT_TRUE(conventions.ParseLine("PLAYERS", bcbAnsiString("-") + digits));
    EXPECT_EQ(conventions.GetPlayers(), -2147483647 - 1);
    // Bare digits are accepted as a line, but only the "0." form sets the minimum rating.
    EXPECT_TRUE(conventions.ParseLine("MIN_R", digits));
    EXPECT_FALSE(conventions.minRatingSet);
    EXPECT_TRUE(conventions.ParseLine("MIN_R", bcbAnsiString("0.") + digits));
    EXPECT_TRUE(conventions.minRatingSet);
    EXPECT_FALSE(conventions.ParseLine(word, "1"));

    EXPECT_EQ(BidToText(word, false), "Т");
    EXPECT_EQ(BidToText(bcbAnsiString("1") + word, true), "<V10>");
    TSortContCards hand;
    hand.AddCardText(false, bcbAnsiString("KS") + word);
    ASSERT_EQ(hand.Count(), 1);
    EXPECT_EQ(CardToText(hand.At(0), true), "KS");

    EXPECT_THROW(TQuitSuffix(bcbAnsiString(word)), TErrSuffix);
    EXPECT_EQ(GameOverReason(bcbAnsiString("SF ") + word, kShown), "Игра закончена по непонятным причинам");
    // An RS reason is kept whole: 100000 characters plus the 32 of its prefix. The length cap
    // applies only in the window, not here.
    EXPECT_EQ(GameOverReason(bcbAnsiString("RS ") + word, kShown).Length(), 100000 + 32);
    EXPECT_EQ(SplitServerInfo(word + "#" + word).ideas, word);
    // The error text stops at 255 characters.
    EXPECT_EQ(ReadServerError(bcbAnsiString("1000:") + word).text, Repeated('A', 255));
    // An error code with too many digits reads as 0, not as a saturated number.
    EXPECT_EQ(ReadServerError(digits + ":x").code, 0);
}

TEST(HostileLines, BytesAbove127AreNoCardNoKeyNoNumberAndPassAsText)
{
    const bcbAnsiString high = HighBytes();
    // None of the 128 high bytes counts as a rank, a suit, a bid or a card.
    EXPECT_EQ(ParseCardRank(high), 0);
    EXPECT_EQ(ParseCardSuit(high), 0);
    EXPECT_EQ(BidToText(high, false), "");
    EXPECT_EQ(BidToText(high, true), "");
    TSortContCards hand;
    hand.AddCardText(false, high);
    EXPECT_EQ(hand.Count(), 0);

    TPrefConventions conventions;
    EXPECT_FALSE(conventions.ParseLine(high, "SOCHI"));
    // The value is accepted, but the kind still formats as SOCHI afterwards.
    EXPECT_TRUE(conventions.ParseLine("PLAY_KIND", high));
    EXPECT_EQ(conventions.FormatKey(TPrefConventions::ckPlayKind, 1), "SOCHI");
    EXPECT_TRUE(conventions.ParseLine("MIN_R", high));
    EXPECT_TRUE(conventions.minRatingSet);
    // An unreadable rating value still marks the rating as set, at 0.
    EXPECT_EQ(conventions.minRating, 0.0f);

    // Seven high bytes set none of the suffix's seven marks.
    EXPECT_EQ(TQuitSuffix(high.SubString(0, 7)).ToText(), "-------");
    EXPECT_EQ(GameOverReason(high, kShown), kShown);
    // The removal reason passes the high bytes through unchanged.
    EXPECT_EQ(GameOverReason(bcbAnsiString("RS ") + high, kShown), bcbAnsiString("Вас исключили из игры.\nПричина: ") + high);
    EXPECT_EQ(ReadServerError(high).code, 0);
    EXPECT_EQ(ReadServerError(bcbAnsiString("8:") + high).text, high);
    EXPECT_EQ(ArgNumber(high), 0);
}

TEST(HostileLines, LoneColonIsAnEmptyCodeAndNoWord)
{
    const TServerErrorView view = ReadServerError(":");
    EXPECT_EQ(view.code, 0);
    // A colon with nothing on either side gives code 0 and the placeholder text.
    EXPECT_EQ(view.text, "[Неизвестное сообщение]");
    TPrefConventions conventions;
    EXPECT_FALSE(conventions.ParseLine(":", ""));
    EXPECT_FALSE(conventions.ParseSettingsEntry(":"));
    EXPECT_THROW(TQuitSuffix(":"), TErrSuffix);
    EXPECT_EQ(GameOverReason(":", kShown), kShown);
    // With no separator of its own, the whole line becomes the version.
    EXPECT_EQ(SplitServerInfo(":").version, ":");
    EXPECT_EQ(BidToText(":", false), "");
    TSortContCards hand;
    hand.AddCardText(false, ":");
    EXPECT_EQ(hand.Count(), 0);
}

}
