/*
 * Checks the clubs page TClubs and its TTest buttons on a THostWindow: layout, painting, hand
 * cursor and clicks. TClubsPage writes the club pictures into a skintest::TSkinFolder, attaches
 * the page to the host and adds buttons whose callback records them in clicked. Tests read results
 * back from the window's painted pixels, the current cursor and that list.
 */
#include "Clubs/TClubs.h"
#include "Clubs/TTest.h"
#include "GlyphsKit.h"
#include "skins/SkinFolder.h"
#include "support/ClubPictures.h"

#include <gtest/gtest.h>

using glyphtest::THostWindow;

namespace {

const COLORREF kText = RGB(244, 187, 53);
const COLORREF kShadow = RGB(69, 90, 87);
const uint32_t kPictureColour = 0x3C64C8; // RGB(60, 100, 200)
const COLORREF kPicture = RGB(60, 100, 200);
const uint32_t kEdgeColour = 0xFF00FF;

// The clubs page in a window, with club "BG" whose picture (120 x 48) is framed in its
// transparent colour, and the shared picture (40 x 30) of the clubs without one.
struct TClubsPage {
    TClubsPage() : host(400, 300)
    {
        clubpictures::TClubPicture framed{120, 48, kPictureColour, kEdgeColour};
        clubpictures::WriteClubPicture(folder.Path(""), "BG", framed);
        clubpictures::WriteSharedPicture(folder.Path(""), clubpictures::Plain(40, 30, 0x102030));
        host.Attach(&clubs);
    }
    TTest* Add(const char* file, const char* name, bool transparent)
    {
        TBitmapTbl picture;
        picture.LoadFromFile(bcbAnsiString(file));
        picture.SetTransparent(transparent);
        // The callback appends the clicked button, so tests compare clicked against the expected
        // order of clicks.
        auto* button = new TTest(clubs.Canvas(), picture, name, "Нарды", [this](TTest* b) { clicked.push_back(b); });
        clubs.AddItem(button);
        // The first button of an empty list is put in place unpainted: the host shows the page.
        RedrawWindow(host.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return button;
    }
    int CaptionHeight() const
    {
        GdiScope::TWindowDC dc(host.Handle());
        return TCanvasTbl(dc.Get()).TextHeight("Нарды");
    }
    // A band of the button's text rows in window coordinates.
    RECT Band(const TTest* button, int top, int bottom) const
    {
        const TRect& r = button->Position();
        // top and bottom are offsets from the button's top. For example, Band(b, 48, 48 + h + 1)
        // covers the caption rows below a 48-pixel picture.
        return RECT{r.left, r.top + top, r.right, r.top + bottom};
    }

    skintest::TSkinFolder folder;
    // Declared before host, so the host window is destroyed before the page.
    TClubs clubs;
    THostWindow host;
    std::vector<TTest*> clicked;
};

TEST(Clubs, ButtonIsAsWideAsItsPictureAndHoldsTheCaption)
{
    TClubsPage page;
    TTest* bg = page.Add("BG\\img\\in.bmp", "BG", true);
    TTest* shared = page.Add("SHARE\\in.bmp", "CHESS", false);
    const int caption = page.CaptionHeight();
    ASSERT_GT(caption, 0);
    // Left and top are both 15. Width 120 comes from the picture, and height is the 48-pixel
    // picture plus caption plus 20, so a 16-pixel caption puts the bottom at 99.
    EXPECT_EQ(bg->Position(), TRect(15, 15, 135, 15 + 48 + caption + 20));
    EXPECT_EQ(shared->Position().Width(), 40) << "smaller buttons follow in cells of the first";
    // 150 = 15 + 120 + 15: the second cell starts one 120-wide cell and a 15-pixel gap after the
    // first.
    EXPECT_EQ(shared->Position().TopLeft(), TPoint(150, 15));
    EXPECT_EQ(shared->Position().Height(), 30 + caption + 20);
    EXPECT_EQ(page.clubs.FindItem("CHESS"), shared);
    EXPECT_EQ(bg->GetName(), stdString("BG"));
    char name[8] = "x";
    // The page's name overwrites the preset "x" with an empty string.
    page.clubs.GetName(name, sizeof name);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(page.clubs.ProcessCommand("UPD_TABLE 1"), 0);
}

// The picture centred at the top with its transparent frame showing the list's background, then
// the caption in its colours over its shadow, then the count line.
TEST(Clubs, ButtonDrawsPictureCaptionAndCount)
{
    TClubsPage page;
    TTest* bg = page.Add("BG\\img\\in.bmp", "BG", true);
    const int caption = page.CaptionHeight();
    const int left = bg->Position().left;
    const int top = bg->Position().top;
    EXPECT_EQ(page.host.Pixel(left + 60, top + 24), kPicture);
    // A corner pixel lies in the transparent frame, so the page background shows through there.
    EXPECT_EQ(page.host.Pixel(left + 2, top + 2), glyphtest::kBackground);
    const RECT captionBand = page.Band(bg, 48, 48 + caption + 1);
    EXPECT_GT(page.host.Count(captionBand, kText), 0);
    EXPECT_GT(page.host.Count(captionBand, kShadow), 0);
    const RECT countBand = page.Band(bg, 48 + caption + 1, bg->Height());
    // No count text has been set yet, so the count band holds no text-coloured pixels.
    EXPECT_EQ(page.host.Count(countBand, kText), 0);

    struct TStep {
        const char* count;
        bool shown;
    } steps[] = {{"(3)", true}, {"(12)", true}, {"", false}};
    int previous = 0;
    for (const TStep& s : steps) {
        SCOPED_TRACE(s.count);
        bg->SetCountText(s.count);
        page.clubs.RedrawItem(bg, true);
        // RedrawItem with true only invalidates, so until UpdateWindow the band still shows the
        // previous step's pixels.
        EXPECT_EQ(page.host.Count(countBand, kText), previous) << "painted with the next WM_PAINT";
        UpdateWindow(page.host.Handle());
        previous = page.host.Count(countBand, kText);
        // An empty count text leaves the band without text pixels after the repaint.
        EXPECT_EQ(previous > 0, s.shown);
        EXPECT_EQ(page.host.Count(captionBand, kText) > 0, true);
    }
}

TEST(Clubs, HandCursorOnlyOverOpaquePicturePixels)
{
    // Offsets from the button's top-left: (60,24) is inside the picture, (2,2) the frame and
    // (60,47) its bottom row, while (60,60) is below the picture. Without transparency the frame
    // counts as opaque, so (2,2) and (119,47) show the hand.
    struct TCase {
        bool transparent;
        int x, y;
        bool hand;
    } cases[] = {
        {true, 60, 24, true},  {true, 2, 2, false},   {true, 60, 47, false}, {true, 60, 60, false},
        {false, 2, 2, true},   {false, 119, 47, true}, {false, 60, 60, false},
    };
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.transparent ? " transparent" : ""));
        // A fresh page for each case, so one case's transparency setting cannot carry over to the
        // next.
        TClubsPage page;
        TTest* bg = page.Add("BG\\img\\in.bmp", "BG", c.transparent);
        // Reset to the arrow first, so the check sees only the cursor that the move sets.
        SetCursor(arrow);
        page.host.Mouse(WM_MOUSEMOVE, bg->Position().left + c.x, bg->Position().top + c.y);
        EXPECT_EQ(GetCursor(), c.hand ? hand : arrow);
    }
}

TEST(Clubs, EitherMouseButtonClicksTheClub)
{
    struct TCase {
        UINT down, up;
    } cases[] = {{WM_LBUTTONDOWN, WM_LBUTTONUP}, {WM_RBUTTONDOWN, WM_RBUTTONUP}};
    for (const TCase& c : cases) {
        TClubsPage page;
        TTest* bg = page.Add("BG\\img\\in.bmp", "BG", true);
        TTest* chess = page.Add("SHARE\\in.bmp", "CHESS", false);
        const int x = chess->Position().left + 5;
        const int y = chess->Position().top + 5;
        page.host.Mouse(c.down, x, y);
        // A press alone clicks nothing; the club is clicked on release.
        EXPECT_TRUE(page.clicked.empty());
        page.host.Mouse(c.up, x, y);
        EXPECT_EQ(page.clicked, std::vector<TTest*>{chess});
        page.host.Mouse(c.up, bg->Position().left + 2, bg->Position().top + 2);
        EXPECT_EQ(page.clicked, (std::vector<TTest*>{chess, bg})) << "a release alone clicks too";
    }
}

}
