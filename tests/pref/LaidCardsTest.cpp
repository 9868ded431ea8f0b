/*
 * Draws laid cards, the talon and the last trick into images on real forms and checks the screen
 * pixels. A card must show a black corner and its face colour where it should be, and green must
 * show where no card is. The fixture builds a TPictureCard from the skin folder's catalogue and
 * the standard look. Face gives the colour of that look's face for a rank and suit, so
 * expectations follow the skin rather than fixed colours. Containers are tried in seat mode, backs
 * mode and no mode. TStatisticGame holds bought and trick cards and draws them only when asked. A
 * last test forces painting failures and checks the error boxes they raise.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ImageForm.h"
#include "PrefSkinFolder.h"
#include "TConteinerCards.h"
#include "TPictureCard.h"
#include "TStatisticGame.h"
#include "support/Boxes.h"

using prefskin::TSkinLook;

namespace {

// The colour expected wherever no card is drawn.
const COLORREF kGreen = RGB(0, 128, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

class LaidCards : public PrefSkinFolder {
protected:
    void SetUp() override
    {
        PrefSkinFolder::SetUp();
        // The base SetUp runs first so the catalogue path exists when the pictures are built.
        pictures_.reset(new TPictureCard(catalogue_.c_str(), look_.name.c_str()));
    }

    COLORREF Face(int rank, int suit) const { return Rgb(prefskin::FaceColour(look_, rank, suit)); }

    // The card's black top-left corner at (x, y), its face inside.
    void ExpectFaceAt(const testenv::Capture& shot, int x, int y, COLORREF face)
    {
        // The pixels just below and just right of the corner form the card's black border. (x+1,
        // y+1) and (x+35, y+48) lie inside the face.
        EXPECT_EQ(kBlack, shot.At(x, y + 1));
        EXPECT_EQ(kBlack, shot.At(x + 1, y));
        EXPECT_EQ(face, shot.At(x + 1, y + 1));
        EXPECT_EQ(face, shot.At(x + 35, y + 48));
    }

    void ExpectAllGreen(const testenv::Capture& shot)
    {
        // A capture with no width would pass the loop without checking anything.
        ASSERT_GT(shot.width, 0);
        // Every fifth pixel in both directions is sampled. ASSERT stops at the first miss instead
        // of reporting thousands.
        for (int x = 0; x < shot.width; x += 5)
            for (int y = 0; y < shot.height; y += 5)
                ASSERT_EQ(kGreen, shot.At(x, y)) << x << " " << y;
    }

    const TSkinLook& look_ = prefskin::StandardLook();
    std::unique_ptr<TPictureCard> pictures_;
};

TEST_F(LaidCards, EachSeatLaysItsCardAtItsSideOfTheImage)
{
    // rank and suit are the codes the word must read as; x and y are where its top-left corner
    // must land in a 200 by 150 image.
    struct Case {
        int seat;
        const char* word;
        int rank, suit;
        int x, y;
    } cases[] = {
        {0, "AS", 1, 1, 65, 54}, {1, "10H", 5, 4, 0, 27}, {2, "QD", 3, 3, 129, 27}, {3, "2C", 13, 2, 65, 0},
    };
    // table gathers all four cards in one container, while each case also draws its single card in
    // a form of its own.
    TImageForm all(200, 150);
    TConteinerCards table(all.Image(), pictures_.get());
    table.SetSeatMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        TImageForm form(200, 150);
        TConteinerCards laid(form.Image(), pictures_.get());
        laid.SetSeatMode();
        laid.AddCardText(c.word, uint8_t(c.seat));
        const testenv::Capture shot = form.Show("pref_laid_seat" + std::to_string(c.seat));
        ExpectFaceAt(shot, c.x, c.y, Face(c.rank, c.suit));
        // The pixel just outside the card's side must be green. For seat 1 at x 0 there is no left
        // neighbour, so x + 71 is checked: 0 + 71 = 71.
        EXPECT_EQ(kGreen, shot.At(c.x - 1 < 0 ? c.x + 71 : c.x - 1, c.y + 48));
        table.AddCardText(c.word, uint8_t(c.seat));
        // Seats are laid in order 0 to 3, so the card's index equals its seat.
        ASSERT_EQ(c.seat + 1, table.GetCount());
        EXPECT_EQ(c.seat, table.GetCard(c.seat)->GetSeat());
        EXPECT_EQ(c.rank, table.GetCard(c.seat)->GetRank());
    }
    // A card laid later covers the earlier ones.
    const testenv::Capture shot = all.Show("pref_laid_four");
    ExpectFaceAt(shot, 65, 0, Face(13, 2));
    EXPECT_EQ(Face(3, 3), shot.At(140, 60));
    EXPECT_EQ(Face(5, 4), shot.At(50, 100));
    EXPECT_EQ(Face(1, 1), shot.At(100, 120));
    // Indexes outside 0 to count - 1 give null.
    EXPECT_EQ(nullptr, table.GetCard(-1));
    EXPECT_EQ(nullptr, table.GetCard(4));
}

TEST_F(LaidCards, TwoBacksAtTheCornersAndNothingBeforeAModeIsSet)
{
    const COLORREF back = Rgb(prefskin::BackColour(look_));
    TImageForm form(200, 150);
    TConteinerCards laid(form.Image(), pictures_.get());
    laid.AddCardText("AS", 0);
    // Without a mode, adding a card draws nothing.
    ExpectAllGreen(form.Show("pref_laid_no_mode"));
    laid.Clear();
    laid.SetBacksMode();
    // Setting backs mode alone draws nothing; Draw paints the backs.
    laid.Draw();
    const testenv::Capture shot = form.Show("pref_laid_backs");
    // Backs cover x 0 to 70 and 129 to 199 on rows 0 and 95. Green at x 71, x 128 and row 96
    // bounds each back at 71 by 96, one at each top corner.
    for (int x : {0, 70, 129, 199}) {
        EXPECT_EQ(back, shot.At(x, 0));
        EXPECT_EQ(back, shot.At(x, 95));
    }
    EXPECT_EQ(kGreen, shot.At(71, 0));
    EXPECT_EQ(kGreen, shot.At(128, 0));
    EXPECT_EQ(kGreen, shot.At(0, 96));
}

TEST_F(LaidCards, ACardWithoutAFaceOrASeatDrawsNothing)
{
    TImageForm form(200, 150);
    TConteinerCards laid(form.Image(), pictures_.get());
    laid.SetSeatMode();
    // A word with no face, a bad rank, a word with no suit and seat 7 are all counted, yet none of
    // them is drawn.
    laid.AddCardText("ZZ", 0);
    laid.AddCardText("XH", 1);
    laid.AddCardText("K", 2);
    laid.AddCard(2, 3, 7);
    EXPECT_EQ(4, laid.GetCount());
    ExpectAllGreen(form.Show("pref_laid_no_face"));
}

TEST_F(LaidCards, CopiesAnotherContainerCardByCard)
{
    TImageForm source(200, 150);
    TConteinerCards trick(source.Image(), pictures_.get());
    trick.AddCard(4, 4, 1);
    trick.AddCard(6, 2, 2);
    TImageForm target(200, 150);
    TConteinerCards last(target.Image(), pictures_.get());
    last.SetSeatMode();
    last.AddCard(1, 1, 0);
    // CopyFrom replaces the earlier card. The copies keep their seats, 1 and 2, and the target's
    // seat mode draws them at the left and right places.
    last.CopyFrom(trick);
    ASSERT_EQ(2, last.GetCount());
    EXPECT_EQ(2, last.GetCard(1)->GetSeat());
    const testenv::Capture shot = target.Show("pref_laid_copied");
    ExpectFaceAt(shot, 0, 27, Face(4, 4));
    ExpectFaceAt(shot, 129, 27, Face(6, 2));
    // Green where seat 0's card would lie shows the replaced card is gone from the image.
    EXPECT_EQ(kGreen, shot.At(100, 140));
    TConteinerCards empty(source.Image(), pictures_.get());
    // Copying an empty container empties the target and its image.
    last.CopyFrom(empty);
    EXPECT_EQ(0, last.GetCount());
    ExpectAllGreen(target.Show("pref_laid_copied_empty"));
}

TEST_F(LaidCards, TheTalonShowsOnlyTheLastTwoBoughtCardsTheLastFirst)
{
    TImageForm trickForm(200, 150);
    TImageForm talonForm(200, 150);
    TImageForm otherForm(200, 150);
    TImage* talon = talonForm.Image();
    // The white fill shows whether ShowBought painted anything at all.
    talon->Canvas()->Brush()->SetColor(clWhite);
    talon->Canvas()->FillRect(TRect(0, 0, 200, 150));
    TStatisticGame stats(trickForm.Image(), pictures_.get());
    stats.AddBought(1, 1, 1);
    stats.ShowBought(talon, pictures_.get());
    // One bought card is not enough for ShowBought to paint: the middle stays white.
    EXPECT_EQ(kWhite, talonForm.Show("pref_talon_one").At(100, 75));
    stats.ShowBought(talon, nullptr);
    stats.AddBought(2, 1, 3);  // the first of three: not shown
    stats.AddBought(3, 1, 2);
    stats.AddBought(4, 1, 2);  // the last: drawn first, under the one before it
    stats.ShowBought(talon, pictures_.get());
    testenv::Capture shot = talonForm.Show("pref_talon_three");
    ExpectFaceAt(shot, 129, 27, Face(3, 1));
    // Green where the white fill was shows ShowBought repaints the whole image before drawing
    // cards.
    EXPECT_EQ(kGreen, shot.At(100, 10));
    EXPECT_EQ(kGreen, shot.At(10, 60));
    // Cleared, the display goes with a green image; the next one is made over the image given then.
    stats.ClearBought();
    ExpectAllGreen(talonForm.Show("pref_talon_cleared"));
    stats.AddBought(5, 4, 1);
    stats.AddBought(6, 4, 2);
    // After the clear, the talon is drawn over this other image, with the cards placed by seats 1
    // and 2.
    stats.ShowBought(otherForm.Image(), pictures_.get());
    shot = otherForm.Show("pref_talon_other_image");
    ExpectFaceAt(shot, 0, 27, Face(5, 4));
    ExpectFaceAt(shot, 129, 27, Face(6, 4));
}

TEST_F(LaidCards, TheLastTrickIsDrawnBySeatsOnlyWhenAsked)
{
    TImageForm form(200, 150);
    TStatisticGame stats(form.Image(), pictures_.get());
    stats.AddTrickCard(1, 4, 0);
    stats.AddTrickCard(2, 4, 3);
    // Adding trick cards draws nothing by itself.
    ExpectAllGreen(form.Show("pref_trick_added"));
    stats.DrawTrick();
    const testenv::Capture shot = form.Show("pref_trick_drawn");
    // The seat 3 card lands at the top and the seat 0 card at the bottom. x 64, just left of the
    // bottom card, stays green.
    ExpectFaceAt(shot, 65, 0, Face(2, 4));
    EXPECT_EQ(Face(1, 4), shot.At(100, 120));
    EXPECT_EQ(kGreen, shot.At(64, 120));
    stats.ClearTricks();
    // Clearing empties the trick container as well as its image.
    EXPECT_EQ(0, stats.GetTrick().GetCount());
    ExpectAllGreen(form.Show("pref_trick_cleared"));
}

// An image too large for a picture of its size: every painting of it fails.
class UnpaintableImage {
public:
    UnpaintableImage() : form_(new TForm(nullptr)), image_(new TImage(form_.get()))
    {
        // The image is never parented or shown; only attempts to paint into it matter.
        image_->SetBounds(0, 0, kSide, kSide);
    }
    // Probes whether the system refuses a screen-compatible bitmap of the same side. Any bitmap
    // made is deleted at once, and only whether one was made is returned.
    static bool Unpaintable()
    {
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kSide, kSide);
        ReleaseDC(nullptr, screen);
        if (bitmap)
            DeleteObject(bitmap);
        return bitmap == nullptr;
    }
    TImage* Image() const { return image_; }

private:
    static const int kSide = 40000;
    std::unique_ptr<TForm> form_;
    TImage* image_;
};

TEST_F(LaidCards, AFailedClearingIsShownInItsBoxAndTheStatisticsStayInUse)
{
    if (!UnpaintableImage::Unpaintable())
        GTEST_SKIP() << "the system makes a picture of any size";
    const std::string tricks = "Method: TStatisticGame::ClearTricks:\nReason: Невозможно удалить объект";
    const std::string bought = "Method: TStatisticGame::ClearBought:\nReason: Невозиожно удалить объект";
    const std::string destroyed = "Method: TStatisticGame::~TStatisticGame:\nReason: Невозможно удалить объект";
    TImageForm form(200, 150);
    UnpaintableImage huge;
    // Records the message boxes shown while it lives, in order, read back through Boxes.
    testenv::ScopedBoxAnswer answer;
    {
        TStatisticGame stats(form.Image(), pictures_.get());
        stats.AddBought(1, 1, 1);
        stats.AddBought(2, 1, 2);
        // The failure reaches the caller. The bought display is now tied to the unpaintable image.
        EXPECT_ANY_THROW(stats.ShowBought(huge.Image(), pictures_.get()));
        stats.ClearBought();
        // Only one bought box is expected, so the second clear raises no box.
        stats.ClearBought();
        stats.AddTrickCard(3, 3, 0);
        stats.DrawTrick();
        // After the failure the same statistics still draw a trick at seat 0's place.
        ExpectFaceAt(form.Show("pref_stats_after_failure"), 65, 54, Face(3, 3));
    }
    {
        // Built over the unpaintable image, so clearing its tricks fails.
        TStatisticGame stats(huge.Image(), pictures_.get());
        stats.ClearTricks();
    }
    struct Box {
        std::string caption, text;
    } expected[] = {{" Exception", bought}, {" Exception", tricks}, {" Exception", tricks}, {"Exception", destroyed}};
    const std::vector<testenv::BoxSeen> boxes = answer.Boxes();
    ASSERT_EQ(4u, boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].caption, boxes[i].caption);
        EXPECT_EQ(expected[i].text, boxes[i].text);
        EXPECT_EQ(UINT(MB_ICONERROR), boxes[i].flags & MB_ICONMASK);
    }
}

}
