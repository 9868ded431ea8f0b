/*
 * Tests a TPlayer on a hand picture, a bubble picture and the bottom strip of the test skin. The
 * tests cover which seats show faces or backs, how a card list becomes a sorted hand, how removing
 * cards affects the hover, and what the strip shows for the name and marks. Cards are checked by
 * the pixel one in from each card's top-left corner against the skin's face colour, with blue
 * removed when the card is hovered. Strip texts are compared as sets of black points against a
 * second strip drawn with the same text rectangle.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ImageForm.h"
#include "PrefTestKit.h"
#include "TPlayer.h"
#include "TSafeState.h"
#include "TableTestKit.h"

using tablekit::Points;
using tablekit::StateInside;
using tablekit::StripColour;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
// Indexed by GetSuit and kRankWords by GetRank; index 0 of each is blank.
const char kSuitLetters[] = " SCDH";
const char* const kRankWords[] = {"", "A", "K", "Q", "J", "10", "9", "8", "7"};

// Rank word then suit letter; rank index 5 with suit index 2 gives "10C".
std::string Word(const TRCard& card)
{
    return std::string(kRankWords[card.GetRank()]) + kSuitLetters[card.GetSuit()];
}

// Words in the hand's own order, so sorting shows in the comparison.
std::vector<std::string> Words(TPlayerCards& hand)
{
    std::vector<std::string> words;
    for (int i = 0; i < hand.Count(); ++i)
        words.push_back(Word(hand.At(i)));
    return words;
}

// The mask keeps red and green and drops blue; RGB(200,100,50) becomes RGB(200,100,0).
COLORREF Tinted(COLORREF colour)
{
    return colour & RGB(255, 255, 0);
}

// A seat on a hand picture, a bubble picture and the bottom strip of the test skin.
class Seat : public tablekit::TableSkinFolder {
protected:
    void SetUp() override
    {
        TableSkinFolder::SetUp();
        // The strip form takes the size of the skin's horizontal strip bitmap.
        stripForm_.reset(new tablekit::TImageForm(*pictures_->GetStripBitmap(TSafeState::Horizontal)));
        strip_.reset(new TSafeState(stripForm_->Image(), pictures_.get(), TSafeState::Horizontal, TSafeState::Bottom));
        // The text and state rectangles set here are the ones the strip checks sample later.
        strip_->SetTextRect(TRect(30, 5, 195, 25));
        strip_->SetStateRect(TRect(5, 5, 25, 25));
    }

    // The player has no owner; each seat uses this fixture's strip and bubble.
    std::unique_ptr<TPlayer> MakePlayer(TImageForm& hand, BYTE seat, const char* name = "Иван")
    {
        return std::unique_ptr<TPlayer>(
            new TPlayer(nullptr, hand.Image(), strip_.get(), bubble_.Image(), name, seat, pictures_.get()));
    }

    COLORREF Face(const TRCard& card) const { return Rgb(prefskin::FaceColour(standard_, card.GetRank(), card.GetSuit())); }

    // Each card's face shows at its place, tinted when it is the hovered one.
    void ExpectFaces(const testenv::Capture& shot, TPlayerCards& hand, int hovered)
    {
        for (int i = 0; i < hand.Count(); ++i) {
            const TRCard& card = hand.At(i);
            SCOPED_TRACE(Word(card));
            const COLORREF face = Face(card);
            // One pixel in from the corner, so the sample is on the face, not the card edge.
            EXPECT_EQ(i == hovered ? Tinted(face) : face, shot.At(card.GetLeft() + 1, card.GetTop() + 1));
        }
    }

    TImageForm bubble_{120, 60};
    std::unique_ptr<tablekit::TImageForm> stripForm_;
    std::unique_ptr<TSafeState> strip_;
};

TEST_F(Seat, OurSeatShowsFacesAndTheOthersBacks)
{
    const COLORREF back = Rgb(prefskin::BackColour(standard_));
    for (BYTE seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(int(seat));
        TImageForm form(400, 130);
        std::unique_ptr<TPlayer> player = MakePlayer(form, seat);
        EXPECT_EQ(seat, player->GetSeat());
        EXPECT_EQ(TPlayer::rlBidding, player->GetRole());
        // Seat 0 starts in draw mode 0 and every other seat in mode 4.
        EXPECT_EQ(seat ? 4 : 0, player->GetHand().GetDrawMode());
        EXPECT_EQ(0, player->GetHand().GetClosedCount());
        // Ten backs for a seat of the others; our seat keeps its faces.
        player->SetSeat(seat, 10);
        player->DrawCards();
        const testenv::Capture shot = form.Show("pref_seat_backs_" + std::to_string(seat));
        EXPECT_EQ(seat ? 10 : 0, player->GetHand().GetClosedCount());
        // At (1,20) other seats show the back colour, while seat 0 shows RGB(0,128,0).
        EXPECT_EQ(seat ? back : RGB(0, 128, 0), shot.At(1, 20));
    }
}

TEST_F(Seat, CardListsBecomeTheSortedHandInTheSeatsMode)
{
    struct Case {
        BYTE seat;
        const char* list;
        int taken;
        int mode;
        std::vector<std::string> hand;
    } cases[] = {
        {0, "AS KD 7H", 3, 0, {"7H", "KD", "AS"}},
        {1, "AS KD 7H", 3, 1, {"7H", "KD", "AS"}},
        {2, "AS KD 7H", 3, 2, {"7H", "KD", "AS"}},
        {3, "AS KD 7H", 3, 0, {"7H", "KD", "AS"}},
        {0, "QC 10C 8S AC", 4, 0, {"AC", "QC", "10C", "8S"}},
        // An empty word ends the list.
        {0, "AS KD  7H", 2, 0, {"KD", "AS"}},
        {0, "AS KD ", 2, 0, {"KD", "AS"}},
        {1, " AS KD", 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " at seat " + std::to_string(c.seat));
        TImageForm form(400, 300);
        std::unique_ptr<TPlayer> player = MakePlayer(form, c.seat);
        player->SetSeat(c.seat, 10);
        // SetCards returns how many cards it took, counted before sorting.
        EXPECT_EQ(c.taken, player->SetCards(c.list));
        TPlayerCards& hand = player->GetHand();
        EXPECT_EQ(c.mode, hand.GetDrawMode());
        EXPECT_EQ(c.hand, Words(hand));
        // Every sorted card must show its face at its new place.
        ExpectFaces(form.Show("pref_seat_cards"), hand, -1);
    }
}

TEST_F(Seat, AnEmptyListEmptiesTheHandAndAHostileOneIsBounded)
{
    TImageForm form(400, 130);
    std::unique_ptr<TPlayer> player = MakePlayer(form, 0);
    ASSERT_EQ(2, player->SetCards("AS KD"));
    // An empty list returns 0 and clears the hand.
    EXPECT_EQ(0, player->SetCards(""));
    EXPECT_EQ(0, player->GetHand().Count());

    std::string list;
    for (int i = 0; i < 20000; ++i)
        list += "7H ";
    // 20000 words are cut at kMaxCards.
    EXPECT_EQ(TPlayer::kMaxCards, player->SetCards(list.c_str()));
    EXPECT_EQ(TPlayer::kMaxCards, player->GetHand().Count());
    // Words that are no cards are taken as they come and drawn as nothing.
    EXPECT_EQ(2, player->SetCards((std::string(100000, 'Z') + " \x01\xff").c_str()));
}

TEST_F(Seat, RemovingACardDropsTheHoverThatCtrlShowedOnTop)
{
    TImageForm form(250, 130);
    std::unique_ptr<TPlayer> player = MakePlayer(form, 0);
    ASSERT_EQ(5, player->SetCards("AH KH QH JH 10H"));
    TPlayerCards& hand = player->GetHand();
    // The gap between card lefts; below 60 the cards overlap.
    const int step = hand.At(1).GetLeft() - hand.At(0).GetLeft();
    ASSERT_LT(step, 60);
    const TRCard& hovered = hand.At(1);
    // Inside card 1's uncovered strip.
    const int inside = hovered.GetLeft() + step / 2;
    // Two pixels into card 2, where card 1 lies underneath.
    const int underNext = hand.At(2).GetLeft() + 2;

    // Ctrl held: the hovered card is drawn whole over its right neighbour.
    hand.SetNoHoverRedraw(false);
    hand.HoverAt(inside, 60);
    testenv::Capture shot = form.Show("pref_seat_hover_ctrl");
    EXPECT_EQ(Tinted(Face(hovered)), shot.At(inside, 60));
    EXPECT_EQ(Tinted(Face(hovered)), shot.At(underNext, 60));

    // Ctrl released: tinted under its neighbour.
    hand.SetNoHoverRedraw(true);
    hand.HoverAt(inside, 60);
    shot = form.Show("pref_seat_hover");
    EXPECT_EQ(Tinted(Face(hovered)), shot.At(inside, 60));
    // With redraw off, card 2 keeps its own face at underNext.
    EXPECT_EQ(Face(hand.At(2)), shot.At(underNext, 60));

    // The played card leaves the hand and no card stays tinted.
    player->RemoveCard("10H");
    EXPECT_EQ((std::vector<std::string>{"AH", "KH", "QH", "JH"}), Words(hand));
    // -1 means no hovered card.
    EXPECT_EQ(-1, hand.GetHoverIndex());
    ExpectFaces(form.Show("pref_seat_card_removed"), hand, -1);

    // A word the hand does not hold removes nothing, but the hover goes all the same.
    hand.HoverAt(hand.At(0).GetLeft() + 2, 60);
    // Not in the hand, so nothing is removed, but the hover index still resets.
    player->RemoveCard("7S");
    EXPECT_EQ(4, hand.Count());
    EXPECT_EQ(-1, hand.GetHoverIndex());
    ExpectFaces(form.Show("pref_seat_nothing_removed"), hand, -1);
}

// For a seat showing backs, each RemoveCard lowers the closed count by one, whatever the word,
// including an empty one.
TEST_F(Seat, ASeatShowingBacksLosesOneWhateverTheWord)
{
    const COLORREF back = Rgb(prefskin::BackColour(standard_));
    TImageForm form(400, 130);
    // Seat 2 shows backs; 3 closed cards.
    std::unique_ptr<TPlayer> player = MakePlayer(form, 2);
    player->SetSeat(2, 3);
    for (const char* word : {"AS", "", "ZZZ"}) {
        SCOPED_TRACE(word);
        const int before = player->GetHand().GetClosedCount();
        player->RemoveCard(word);
        EXPECT_EQ(before - 1, player->GetHand().GetClosedCount());
    }
    const testenv::Capture shot = form.Show("pref_seat_backs_gone");
    // After three removals, no back colour is left at (1,20).
    EXPECT_NE(back, shot.At(1, 20));
    player->RemoveCard("AS");
    // Removing again from zero leaves the count at 0.
    EXPECT_EQ(0, player->GetHand().GetClosedCount());
}

TEST_F(Seat, TheStripShowsTheSeatsNameAndMarks)
{
    TImageForm form(400, 130);
    std::unique_ptr<TPlayer> player = MakePlayer(form, 0, "Иван");
    EXPECT_EQ(player->GetName(), "Иван");
    EXPECT_EQ(player->GetAccount().GetPlayerName(), "Иван");

    // What a strip of its own shows for a name.
    auto reference = [&](const bcbAnsiString& name) {
        tablekit::TImageForm otherForm(*pictures_->GetStripBitmap(TSafeState::Horizontal));
        TSafeState other(otherForm.Image(), pictures_.get(), TSafeState::Horizontal, TSafeState::Bottom);
        other.SetTextRect(TRect(30, 5, 195, 25));
        other.SetPlayer(&name);
        other.DrawText();
        return Points(otherForm.Shot("pref_seat_strip_reference"), kBlack, RECT{30, 5, 195, 25});
    };
    strip_->DrawText();
    EXPECT_EQ(reference("Иван"), Points(stripForm_->Shot("pref_seat_strip_name"), kBlack, RECT{30, 5, 195, 25}));

    // A replacement's name; the score record follows.
    player->SetName("Замена");
    // Renaming also renames the player's score record.
    EXPECT_EQ(player->GetAccount().GetPlayerName(), "Замена");
    strip_->DrawText();
    const tablekit::TPoints replaced = Points(stripForm_->Shot("pref_seat_strip_renamed"), kBlack, RECT{30, 5, 195, 25});
    EXPECT_EQ(reference("Замена"), replaced);
    // Confirms that the two names really draw differently, so the equality above means something.
    EXPECT_NE(reference("Иван"), replaced);

    // The marks are the strip's state source: the link state's frame, or 4 while replaceable.
    struct Case {
        BYTE replace, link;
        int shown;
    } cases[] = {{0, 0, 0}, {0, 3, 3}, {1, 3, 4}, {0, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        player->SetReplaceMark(c.replace);
        player->SetLinkState(c.link);
        strip_->DrawState();
        const testenv::Capture shot = stripForm_->Shot("pref_seat_strip_state");
        // (10,10) lies inside the state rectangle and must show the frame expected for the case.
        EXPECT_EQ(Rgb(StateInside(c.shown)), shot.At(10, 10));
        // (9,9) must keep the strip's own colour, whatever the marks are.
        EXPECT_EQ(Rgb(StripColour(1, 9, 9)), shot.At(9, 9));
    }
}

}
