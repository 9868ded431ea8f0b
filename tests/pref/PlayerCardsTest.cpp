/*
 * Checks how TPlayerCards lays out, draws and hit-tests a hand. Each test deals card words into a
 * hand on a TImageForm's image, draws it and shows the form to capture the screen. It then
 * compares card rectangles with expected positions and samples pixels for the black edge, the face
 * colour from the skin look and the green background. The fixture loads a TPictureCard from the
 * skin folder's catalogue with the standard look.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ImageForm.h"
#include "PrefSkinFolder.h"
#include "TPictureCard.h"
#include "TPlayerCards.h"

using prefskin::TSkinLook;

namespace {

// The background colour the tests expect wherever no card is drawn.
const COLORREF kGreen = RGB(0, 128, 0);
const COLORREF kBlack = RGB(0, 0, 0);
// The card size in pixels, width then height.
const int kW = 71;
const int kH = 96;

// Hearts, clubs, diamonds, spades: the default suit order of a hand.
const int kSuitOrder[4] = {4, 2, 3, 1};
// Ranks 1 to 13 run from the ace down, and suits 1 to 4 are the letters S, C, D, H: Word(1, 4) is
// "AH" and Word(5, 1) is "10S".
const char* const kRankWords[14] = {"", "A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"};
const char kSuitLetters[] = " SCDH";

std::string Word(int rank, int suit)
{
    return std::string(kRankWords[rank]) + kSuitLetters[suit];
}

// The suit's cards from the ace down.
void DealSuit(TPlayerCards& hand, int suit, int count)
{
    // DealSuit(hand, 2, 3) adds "AC", "KC", "QC".
    for (int rank = 1; rank <= count; ++rank)
        hand.AddCardText(false, Word(rank, suit).c_str());
}

COLORREF Tinted(COLORREF colour)
{
    // The mask keeps red and green and clears blue, which is the tint a hovered face is expected
    // to show.
    return colour & RGB(255, 255, 0);
}

class PlayerCards : public PrefSkinFolder {
protected:
    void SetUp() override
    {
        // Runs the base first, since the picture set is built from its catalogue.
        PrefSkinFolder::SetUp();
        pictures_.reset(new TPictureCard(catalogue_.c_str(), look_.name.c_str()));
    }

    COLORREF Face(const TRCard& card) const { return Rgb(prefskin::FaceColour(look_, card.GetRank(), card.GetSuit())); }

    // The card's top-left corner is its black edge and the pixel inside it its face.
    void ExpectCardAt(const testenv::Capture& shot, const TRCard& card, int x, int y, COLORREF face)
    {
        EXPECT_EQ(x, card.GetLeft());
        EXPECT_EQ(y, card.GetTop());
        EXPECT_EQ(x + kW, card.GetRight());
        EXPECT_EQ(y + kH, card.GetBottom());
        // A card that runs past the capture still has its rectangle checked; only the pixel checks
        // are skipped.
        if (x + 1 >= shot.width || y + 1 >= shot.height)
            return;
        EXPECT_EQ(kBlack, shot.At(x, y + 1));
        EXPECT_EQ(kBlack, shot.At(x + 1, y));
        EXPECT_EQ(face, shot.At(x + 1, y + 1));
    }

    const TSkinLook& look_ = prefskin::StandardLook();
    std::unique_ptr<TPictureCard> pictures_;
};

// A hand of the suits in the default order, each with its count of cards from the ace down.
struct LayoutCase {
    int mode;
    int width, height;
    std::vector<int> suitCounts;
    std::vector<int> raised;  // indexes of selected cards
    int step, stepY;          // the distances the layout gives (stepY in modes 1 and 2)
    int left, top;            // the offsets of the hand
};

TEST_F(PlayerCards, EachModeLaysOutItsCardsByTheSizesOfImageAndCards)
{
    // Mode 0 lays all suits in one row with 25 more pixels at each suit break. Modes 1 and 2 give
    // each suit its own row, and mode 2 aligns the rows right.
    const LayoutCase cases[] = {
        {0, 400, 130, {4, 3, 3}, {}, 28, 0, 0, 0},   // (400 - 50) / 11 = 31, 31 - 40 / 11 = 28
        {0, 400, 130, {1}, {}, 71, 0, 117, 0},       // centred: 200 - (142 + 25) / 2
        {0, 400, 130, {3, 3, 3, 3}, {0, 7}, 22, 0, 0, 0},
        {0, 400, 130, {1, 1}, {1}, 71, 0, 69, 0},
        {0, 600, 130, {2, 2}, {}, 71, 0, 98, 0},
        {0, 150, 130, {6, 6}, {}, 5, 0, 0, 0},
        {0, 100, 130, {3, 3, 3, 3}, {}, 71, 0, 0, 0}, // a negative step is a 16-bit one above the card width
        {1, 200, 400, {1}, {}, 71, 96, 0, 89},
        {1, 200, 400, {3, 2}, {4}, 45, 96, 0, 41},
        {1, 200, 400, {3, 3, 3, 3}, {}, 45, 72, 0, 0},
        {1, 300, 330, {5, 4}, {0, 8}, 47, 96, 0, 6},
        {2, 200, 400, {1}, {}, 71, 96, 0, 89},
        {2, 200, 400, {3, 2}, {0}, 45, 96, 0, 41},
        {2, 200, 400, {3, 3, 3, 3}, {11}, 45, 72, 0, 0},
        {2, 300, 330, {5, 4}, {}, 47, 96, 0, 6},
    };
    int shotNumber = 0;
    for (const LayoutCase& c : cases) {
        // The counter keeps the screenshot names apart for cases of the same mode.
        const std::string name = "pref_hand_mode" + std::to_string(c.mode) + "_" + std::to_string(shotNumber++);
        SCOPED_TRACE(name);
        TImageForm form(c.width, c.height);
        TPlayerCards hand(form.Image(), pictures_.get());
        std::vector<int> rowStart;  // index of the first card of each suit
        for (size_t s = 0; s < c.suitCounts.size(); ++s) {
            // Indexes go on across suits, so each suit's first index is the hand's count before it
            // is dealt.
            rowStart.push_back(hand.Count());
            DealSuit(hand, kSuitOrder[s], c.suitCounts[s]);
        }
        for (int i : c.raised)
            hand.At(i).Select();
        hand.SetDrawMode(c.mode);
        hand.Draw();
        const testenv::Capture shot = form.Show(name);
        ASSERT_EQ(c.width, shot.width);
        for (size_t s = 0; s < c.suitCounts.size(); ++s) {
            for (int j = 0; j < c.suitCounts[s]; ++j) {
                const int i = rowStart[s] + j;
                const TRCard& card = hand.At(i);
                ASSERT_EQ(kSuitOrder[s], card.GetSuit());
                ASSERT_EQ(j + 1, card.GetRank());
                int x, y;
                if (c.mode == 0) {
                    // In the first case the first club (index 4) lies at 0 + 4 * 28 + 25 = 137.
                    x = c.left + i * c.step + 25 * int(s);
                    y = c.top;
                } else {
                    x = j * c.step;
                    if (c.mode == 2)
                        x += c.width - (c.suitCounts[s] - 1) * c.step - kW;
                    y = c.top + int(s) * c.stepY;
                }
                const bool raised = card.IsSelected();
                SCOPED_TRACE(i);
                // A card that is not selected lies 15 pixels below the raised line.
                ExpectCardAt(shot, card, x, raised ? y : y + 15, Face(card));
                if (c.mode == 0 && i == 0 && !raised) {
                    // The pixel just above the first lowered card is still background.
                    EXPECT_EQ(kGreen, shot.At(x + 1, y + 14));
                }
            }
        }
    }
}

// Backs switch the hand to mode 4 and make the image kH + 15 = 111 high, although the form was
// made 60 high.
TEST_F(PlayerCards, BacksInARowBelowFifteenPixelsAndTheImageHeightFollowsThem)
{
    struct Case {
        int width, closed;
        int step, left;
    } cases[] = {{400, 1, 71, 129}, {400, 10, 33, 0}, {400, 12, 27, 0}, {200, 3, 45, 0}};
    const COLORREF back = Rgb(prefskin::BackColour(look_));
    for (const Case& c : cases) {
        const std::string name = "pref_hand_backs_" + std::to_string(c.closed);
        SCOPED_TRACE(name);
        TImageForm form(c.width, 60);
        TPlayerCards hand(form.Image(), pictures_.get());
        hand.SetClosedCards(uint8_t(c.closed));
        hand.Draw();
        EXPECT_EQ(4, hand.GetDrawMode());
        EXPECT_EQ(kH + 15, form.Image()->Height());
        const testenv::Capture shot = form.Show(name);
        ASSERT_EQ(kH + 15, shot.height);
        for (int i = 0; i < c.closed; ++i) {
            const int x = c.left + i * c.step;
            EXPECT_EQ(back, shot.At(x, 15));
            EXPECT_EQ(back, shot.At(x, kH + 14));
            EXPECT_EQ(kGreen, shot.At(x, 14));
        }
        // For 12 backs the row ends at 0 + 11 * 27 + 71 = 368, so column 367 is back and 368 is
        // background.
        const int end = c.left + (c.closed - 1) * c.step + kW;
        EXPECT_EQ(back, shot.At(end - 1, 15));
        EXPECT_EQ(kGreen, shot.At(end, 15));
        if (c.left > 0) {
            EXPECT_EQ(kGreen, shot.At(c.left - 1, 15));
        }
    }
}

TEST_F(PlayerCards, HoverTintsTheCardInPlaceOrDrawsItWholeOnTop)
{
    TImageForm form(400, 130);
    TPlayerCards hand(form.Image(), pictures_.get());
    DealSuit(hand, 4, 5);
    hand.Draw();
    const int step = hand.At(1).GetLeft() - hand.At(0).GetLeft();
    // The cards must overlap, so a point half a step into card 2 lies in its visible strip.
    ASSERT_LT(step, kW - 2);
    const TRCard& hovered = hand.At(2);
    const TRCard& next = hand.At(3);
    const int inside = hovered.GetLeft() + step / 2;
    for (bool keepUnder : {true, false}) {
        SCOPED_TRACE(keepUnder);
        // True tints the card in place and leaves the next card lying over it. False draws the
        // hovered card whole on top, so the next card's left strip shows the tinted face.
        hand.SetNoHoverRedraw(keepUnder);
        hand.HoverAt(inside, 60);
        EXPECT_EQ(2, hand.GetHoverIndex());
        const testenv::Capture shot = form.Show(keepUnder ? "pref_hand_hover_under" : "pref_hand_hover_on_top");
        EXPECT_EQ(Tinted(Face(hovered)), shot.At(inside, 60));
        // The card to the left is not tinted.
        EXPECT_EQ(Face(hand.At(1)), shot.At(hovered.GetLeft() - 1, 60));
        // The next card's own part of the face, covered only by a card drawn on top.
        const COLORREF underNext = shot.At(next.GetLeft() + 2, 60);
        EXPECT_EQ(keepUnder ? Face(next) : Tinted(Face(hovered)), underNext);
        EXPECT_EQ(Face(next), shot.At(hovered.GetRight() + 1, 60));
    }
    // Off the cards the highlight stays; a reset hover and a repaint remove it.
    hand.HoverAt(399, 5);
    // The hover index stays when the pointer leaves the cards; only ResetHover clears it to -1,
    // and the Draw after it removes the tint.
    EXPECT_EQ(2, hand.GetHoverIndex());
    hand.ResetHover();
    hand.Draw();
    EXPECT_EQ(-1, hand.GetHoverIndex());
    const testenv::Capture shot = form.Show("pref_hand_hover_reset");
    EXPECT_EQ(Face(hovered), shot.At(inside, 60));
}

TEST_F(PlayerCards, EdgesOfACardForTheClickAndTheHover)
{
    TImageForm form(150, 130);
    TPlayerCards hand(form.Image(), pictures_.get());
    DealSuit(hand, 1, 3);
    hand.Draw();
    const TRCard& first = hand.At(0);
    const TRCard& second = hand.At(1);
    // Forty rows below the top, well inside a lowered card.
    const int middle = first.GetTop() + 40;
    // The left edge: a click hits the card, the hover the card under it (none for the first).
    EXPECT_EQ(&first, hand.GetCardAt(first.GetLeft(), middle));
    EXPECT_EQ(&second, hand.GetCardAt(second.GetLeft(), middle));
    hand.HoverAt(first.GetLeft(), middle);
    EXPECT_EQ(-1, hand.GetHoverIndex());
    hand.HoverAt(second.GetLeft(), middle);
    EXPECT_EQ(0, hand.GetHoverIndex());
    // The top edge hits neither; the last card lies on top of its neighbours.
    EXPECT_EQ(nullptr, hand.GetCardAt(second.GetLeft() + 1, second.GetTop()));
    hand.ResetHover();
    hand.HoverAt(second.GetLeft() + 1, second.GetTop());
    EXPECT_EQ(-1, hand.GetHoverIndex());
    EXPECT_EQ(&hand.At(2), hand.GetCardAt(hand.At(2).GetLeft() + 1, middle));
    // GetRight is one past the card's last column, so the right edge itself hits nothing.
    EXPECT_EQ(nullptr, hand.GetCardAt(hand.At(2).GetRight(), middle));
    // Backs take no hover.
    hand.SetClosedCards(3);
    hand.HoverAt(first.GetLeft() + 2, middle);
    EXPECT_EQ(-1, hand.GetHoverIndex());
}

TEST_F(PlayerCards, AtMostTwoCardsSelectedAndRaised)
{
    TImageForm form(400, 130);
    TPlayerCards hand(form.Image(), pictures_.get());
    DealSuit(hand, 3, 5);
    hand.Draw();
    // Clicks 2 pixels inside the card's left edge, so the card itself is hit and not the one under
    // it.
    auto click = [&](int index) { hand.ToggleSelectAt(hand.At(index).GetLeft() + 2, hand.At(index).GetTop() + 40); };
    click(1);
    click(3);
    EXPECT_EQ(2, hand.GetSelectedCount());
    EXPECT_TRUE(hand.HasTwoSelected());
    // The selected card is raised to 0; the others stay at 15.
    EXPECT_EQ(0, hand.At(1).GetTop());
    EXPECT_EQ(15, hand.At(0).GetTop());
    click(4);
    // A third selection is refused while two are selected.
    EXPECT_FALSE(hand.At(4).IsSelected());
    testenv::Capture shot = form.Show("pref_hand_two_raised");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ExpectCardAt(shot, hand.At(i), hand.At(i).GetLeft(), i == 1 || i == 3 ? 0 : 15, Face(hand.At(i)));
    }
    click(1);
    EXPECT_FALSE(hand.At(1).IsSelected());
    EXPECT_EQ(1, hand.GetSelectedCount());
    EXPECT_FALSE(hand.HasTwoSelected());
    EXPECT_EQ(15, hand.At(1).GetTop());
    // A click beside the cards changes nothing.
    hand.ToggleSelectAt(399, 2);
    EXPECT_EQ(1, hand.GetSelectedCount());
    hand.ClearSelection();
    EXPECT_EQ(0, hand.GetSelectedCount());
    EXPECT_EQ(0, hand.At(3).GetTop());  // not repainted
}

TEST_F(PlayerCards, ACardTheStripLacksDrawsNothingAndIsNotHit)
{
    // A strip of eight cards a suit: the six (rank 9) is not in it; "XS" has no rank.
    const prefskin::TElement front = prefskin::MakeElement(look_, 0);
    // Builds a skin record of eight cards per suit from the look's first element, appends the
    // look's data for element 1, and installs it as "short.dat", loaded as "Test".
    prefskin::Bytes data = prefskin::SkinRecord("FRONT_13", {kW, kH, 8}, skinfiles::MakeBmp(front.picture));
    const prefskin::Bytes rest = prefskin::SkinData(look_, {1});
    data.insert(data.end(), rest.begin(), rest.end());
    AddSkin("short.dat", data);
    TPictureCard shortStrip(catalogue_.c_str(), "Test");
    struct Case {
        TPictureCard* pictures;
        const char* word;
    } cases[] = {{pictures_.get(), "XS"}, {&shortStrip, "XS"}, {&shortStrip, "6S"}};
    int shotNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        TImageForm form(300, 130);
        TPlayerCards hand(form.Image(), c.pictures);
        hand.AddCardText(false, c.word);
        hand.Draw();
        // A card without a face is not hit, cannot be selected and paints nothing: every seventh
        // pixel each way must be background.
        EXPECT_EQ(nullptr, hand.GetCardAt(150, 60));
        hand.ToggleSelectAt(150, 60);
        EXPECT_EQ(0, hand.GetSelectedCount());
        const testenv::Capture shot = form.Show("pref_hand_no_face_" + std::to_string(shotNumber++));
        for (int x = 0; x < shot.width; x += 7)
            for (int y = 0; y < shot.height; y += 7)
                ASSERT_EQ(kGreen, shot.At(x, y)) << x << " " << y;
    }
}

TEST_F(PlayerCards, EmptyHandPaintsOnlyTheBackgroundAndModeThreeIsZero)
{
    TImageForm form(200, 130);
    TPlayerCards hand(form.Image(), pictures_.get());
    hand.SetDrawMode(3);
    // Mode 3 is not kept and falls back to 0.
    EXPECT_EQ(0, hand.GetDrawMode());
    hand.Draw();
    testenv::Capture shot = form.Show("pref_hand_empty");
    EXPECT_EQ(kGreen, shot.At(0, 0));
    EXPECT_EQ(kGreen, shot.At(199, 129));
    hand.SetClosedCards(2);
    hand.RemoveClosedCard();
    hand.RemoveClosedCard();
    // A third removal after two backs leaves the count at 0.
    hand.RemoveClosedCard();
    EXPECT_EQ(0, hand.GetClosedCount());
    hand.Draw();
    // With no backs the image keeps its own height of 130.
    EXPECT_EQ(130, form.Image()->Height());
    TPlayerCards none(form.Image(), nullptr);
    none.AddCardText(false, "AS");
    none.Draw();
    // Without a picture set the card gets no width, so its right edge is 0.
    EXPECT_EQ(0, none.At(0).GetRight());
}

}
