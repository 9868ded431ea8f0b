/*
 * Checks how TSafeState draws a player's name, an optional extra text and a state icon on a strip
 * bitmap, against a reference drawn with plain GDI. For each case a TImageForm shows a copy of the
 * skin's strip bitmap, TSafeState draws into its image, and Shot captures the window. The black
 * and extra-colour pixels of the capture are then compared, as point sets, with those a TReference
 * gets from DrawExpected. The skin's strip backgrounds are patterned by StripColour, so
 * ExpectBackground can tell pixel by pixel whether the background came back where older text was.
 * The text and state rectangles and the player are set on the strip before DrawText or Draw is
 * called.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>

#include "TSafeState.h"
#include "TableTestKit.h"

using namespace tablekit;

namespace {

// StripColour's high byte stays within 0x40..0x7F, so no background pixel can be black or
// 234,234,234; both text colours are therefore told apart from the strip pattern.
const COLORREF kBlack = RGB(0, 0, 0);
// The same colour is passed to SetExtraText in the test, so the extra text's pixels can be picked
// out separately from the name's.
const COLORREF kExtra = RGB(234, 234, 234);

// One strip position. It holds the screenshot suffix, the position and kind given to TSafeState,
// the font and alignment DrawExpected uses for the reference, and the text and state rectangles
// set on the strip.
struct TStripCase {
    const char* shot;
    BYTE position;
    BYTE kind;
    // Escapement is in tenths of a degree, as in LOGFONT: -900 and 900 turn the text a quarter
    // turn either way, and 0 keeps it horizontal.
    int escapement;
    UINT align;
    TRect textRect;
    TRect stateRect;
    int along;  // where the text runs: 0 across, 1 down, -1 up
};

// The side strips use the 30x200 vertical bitmap, with a text rectangle running down from 30 to
// 195. Top and bottom use the 200x30 horizontal one. The rectangles match those the skin records
// in TableSkinFolder::SetUp.
const TStripCase kStrips[] = {
    {"bottom", TSafeState::Bottom, TSafeState::Horizontal, 0, TA_TOP | TA_CENTER, TRect(30, 5, 195, 25),
     TRect(5, 5, 25, 25), 0},
    {"left", TSafeState::Left, TSafeState::Vertical, -900, TA_BOTTOM | TA_CENTER, TRect(5, 30, 25, 195),
     TRect(5, 5, 25, 25), 1},
    {"right", TSafeState::Right, TSafeState::Vertical, 900, TA_TOP | TA_CENTER, TRect(5, 30, 25, 195),
     TRect(5, 5, 25, 25), -1},
    {"top", TSafeState::Top, TSafeState::Horizontal, 0, TA_TOP | TA_CENTER, TRect(30, 5, 195, 25),
     TRect(5, 5, 25, 25), 0},
};

// What the strip should show of the name and the extra text, worked out from the text rectangle:
// the name's anchor by the position, the pair side by side with 5 px between, centred on it.
void DrawExpected(TReference& out, const TStripCase& c, const wchar_t* name, const wchar_t* extra)
{
    // The height th comes from an unturned -11 font, while the widths along the run come from the
    // name font turned by the strip's escapement.
    const TTestFont canvasFont("MS Sans Serif", -11);
    const TTestFont nameFont("Arial Cyr", -12, c.escapement);
    const int cx = c.textRect.left + c.textRect.Width() / 2;
    const int cy = c.textRect.top + c.textRect.Height() / 2;
    const int th = canvasFont.Extent(name).cy;
    // Top and bottom anchor at the horizontal centre and the rectangle's top, which suits TA_TOP |
    // TA_CENTER. For left, with the text rectangle 5,30,25,195 and th = 13: cx = 15 and cy = 30 +
    // 165 / 2 = 112, so the anchor is x = 15 - 6 = 9, y = 112. Right puts x two pixels further
    // left, at 7.
    int x = cx, y = c.textRect.top;
    if (c.position == TSafeState::Left) {
        x = cx - th / 2;
        y = cy;
    } else if (c.position == TSafeState::Right) {
        x = cx - th / 2 - 2;
        y = cy;
    }
    const int extraWidth = nameFont.Extent(extra).cx;
    const int nameWidth = nameFont.Extent(name).cx;
    // Shifts the anchor along the run. Across strips move x; side strips move y, forward for left
    // (along 1, text running down) and backward for right (along -1, text running up).
    auto move = [&](int by) { (c.along ? y : x) += (c.along ? c.along : 1) * by; };
    // With an extra text the name steps back by half the extra width before it is drawn. Take cx =
    // 112, name width 40 and extra width 60. The name is centred at 82 and spans 62..102. The
    // extra is centred at 82 + 30 + 5 + 20 = 137 and spans 107..167. That leaves a 5-pixel gap,
    // with the pair centred within a few pixels of cx.
    if (*extra)
        move(-extraWidth / 2);
    HDC dc = out.DC();
    HGDIOBJ old = SelectObject(dc, nameFont.Get());
    SetTextAlign(dc, c.align);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
    // The name is always drawn. An empty extra text gives TextOutW a count of 0, which draws
    // nothing.
    TextOutW(dc, x, y, name, int(wcslen(name)));
    move(extraWidth / 2 + 5 + nameWidth / 2);
    SetTextColor(dc, kExtra);
    TextOutW(dc, x, y, extra, int(wcslen(extra)));
    // Putting the old font back means the name font is no longer selected into the DC when
    // TTestFont's destructor deletes it.
    SelectObject(dc, old);
}

// The smallest rectangle around the points (right and bottom inclusive).
RECT Bounds(const TPoints& points)
{
    // The box starts inverted, so the first point sets all four sides. An empty set returns the
    // INT_MAX/INT_MIN box unchanged.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const auto& p : points) {
        box.left = std::min<LONG>(box.left, p.first);
        box.right = std::max<LONG>(box.right, p.first);
        box.top = std::min<LONG>(box.top, p.second);
        box.bottom = std::max<LONG>(box.bottom, p.second);
    }
    return box;
}

class TableStrips : public TableSkinFolder {
protected:
    // Returns the picture card's strip bitmap for the kind. This is the same card the strip is
    // given through pictures_.get().
    TBitmapTbl& Strip(BYTE kind) { return *pictures_->GetStripBitmap(kind); }

    // Every pixel of the rectangle shows the strip's own background.
    static void ExpectBackground(const testenv::Capture& shot, BYTE kind, const RECT& r)
    {
        // The rectangle is half-open, and each pixel is compared with StripColour at the same
        // coordinates. That holds because TImageForm copies the bitmap at 0,0. An empty or
        // inverted rectangle checks nothing and passes.
        int wrong = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                wrong += shot.At(x, y) != Rgb(StripColour(kind, x, y));
        EXPECT_EQ(0, wrong) << "pixels that are not the background in " << r.left << "," << r.top << " - " << r.right
                            << "," << r.bottom;
    }
};

TEST_F(TableStrips, NamesAndExtraTextsAtTheFourPositions)
{
    // The strip receives these words as narrow strings by pointer, while DrawExpected draws the
    // same words from wide literals.
    const bcbAnsiString name = "Гроссмейстер";
    const bcbAnsiString shorter = "Петров";
    for (const TStripCase& c : kStrips) {
        SCOPED_TRACE(c.shot);
        // Each position gets a fresh form showing its kind's bitmap, so no drawing carries over
        // from the previous case.
        TImageForm form(Strip(c.kind));
        TSafeState strip(form.Image(), pictures_.get(), c.kind, c.position);
        strip.SetTextRect(c.textRect);
        strip.SetStateRect(c.stateRect);
        strip.SetPlayer(&name);
        strip.DrawText();
        const RECT all{0, 0, Strip(c.kind).GetWidth(), Strip(c.kind).GetHeight()};

        testenv::Capture shot = form.Shot(std::string("pref_strip_") + c.shot);
        TReference alone(all.right, all.bottom);
        DrawExpected(alone, c, L"Гроссмейстер", L"");
        const TPoints longName = alone.Points(kBlack, all);
        // Asserting that the reference drew more than 30 black pixels keeps the equality below
        // from passing on two empty sets.
        ASSERT_GT(longName.size(), 30u);
        EXPECT_EQ(longName, Points(shot, kBlack, all));
        // Turned on the side strips: the name runs along the strip.
        const RECT box = Bounds(longName);
        // The name's bounding box is taller than wide exactly on the side strips, where along is
        // non-zero.
        EXPECT_EQ(c.along != 0, box.bottom - box.top > box.right - box.left);

        // A shorter name: the background comes back wherever the longer one was.
        strip.SetPlayer(&shorter);
        strip.DrawText();
        shot = form.Shot(std::string("pref_strip_short_") + c.shot);
        TReference small(all.right, all.bottom);
        DrawExpected(small, c, L"Петров", L"");
        const TPoints shortName = small.Points(kBlack, all);
        EXPECT_EQ(shortName, Points(shot, kBlack, all));
        const RECT shortBox = Bounds(shortName);
        // Cuts the text rectangle into the parts before and after the short name along the run,
        // keeping a 2-pixel margin. For bottom, a short name spanning x 90..135 leaves 30..88 and
        // 137..195 over the full height. Those pixels held the long name's ends and must show
        // background again.
        RECT before = c.textRect, after = c.textRect;
        if (c.along) {
            before.bottom = shortBox.top - 2;
            after.top = shortBox.bottom + 2;
        } else {
            before.right = shortBox.left - 2;
            after.left = shortBox.right + 2;
        }
        ExpectBackground(shot, c.kind, before);
        ExpectBackground(shot, c.kind, after);

        // No DrawText follows, so the capture expects SetExtraText to redraw the strip by itself.
        strip.SetExtraText("[связь 01:05]", RGB(234, 234, 234));
        shot = form.Shot(std::string("pref_strip_extra_") + c.shot);
        TReference pair(all.right, all.bottom);
        DrawExpected(pair, c, L"Петров", L"[связь 01:05]");
        EXPECT_EQ(pair.Points(kBlack, all), Points(shot, kBlack, all));
        EXPECT_EQ(pair.Points(kExtra, all), Points(shot, kExtra, all));
        // Checking for extra pixels keeps the comparison above from passing when both the
        // reference and the capture lack the extra text.
        EXPECT_FALSE(Points(shot, kExtra, all).empty());

        // Without the extra text the name is centred alone again.
        strip.SetExtraText("", RGB(234, 234, 234));
        shot = form.Shot(std::string("pref_strip_alone_") + c.shot);
        // The name is compared with the reference drawn earlier for the short name alone, so it
        // has to return to exactly that place.
        EXPECT_EQ(shortName, Points(shot, kBlack, all));
        EXPECT_TRUE(Points(shot, kExtra, all).empty());
    }
}

TEST_F(TableStrips, StateIconsAndAnEmptyPlace)
{
    // When replace is 1 the expected frame is 4, whatever frame holds. Otherwise frame picks the
    // shown frame.
    struct Case {
        BYTE replace;
        BYTE frame;
        int shown;
    } cases[] = {{0, 0, 0}, {0, 2, 2}, {1, 2, 4}, {1, 0, 4}, {0, 8, 8}};
    const bcbAnsiString name = "Ivan";
    TImageForm form(*pictures_->GetStripBitmap(TSafeState::Horizontal));
    TSafeState strip(form.Image(), pictures_.get(), TSafeState::Horizontal, TSafeState::Bottom);
    strip.SetTextRect(TRect(30, 5, 195, 25));
    strip.SetStateRect(TRect(5, 5, 25, 25));
    // The strip reads this two-byte array through the pointer on every Draw, so changing the bytes
    // between Draws is enough.
    BYTE state[2] = {};
    strip.SetStateSource(state);
    strip.SetPlayer(&name);
    // The icon rectangle grows to (3, 3, 27, 27): the 16-pixel icon lies at 7 .. 22.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.replace) + " " + std::to_string(c.frame));
        state[0] = c.replace;
        state[1] = c.frame;
        strip.Draw();
        testenv::Capture shot = form.Shot("pref_strip_state_" + std::to_string(c.shown));
        // The key frame is 3 pixels wide, so an icon at 7..22 has its inner colour at 10..19.
        // (10,10) and (19,19) are its inner corners, while (9,9) and (20,20) fall on the key
        // frame.
        EXPECT_EQ(Rgb(StateInside(c.shown)), shot.At(10, 10));
        EXPECT_EQ(Rgb(StateInside(c.shown)), shot.At(19, 19));
        EXPECT_EQ(Rgb(StripColour(1, 9, 9)), shot.At(9, 9));    // the icon's key colour is left out
        EXPECT_EQ(Rgb(StripColour(1, 20, 20)), shot.At(20, 20));
        EXPECT_FALSE(Points(shot, kBlack, RECT{30, 5, 195, 25}).empty());
    }
    // The player left: only the strip's background, icon and name gone.
    strip.SetStateSource(nullptr);
    strip.SetPlayer(nullptr);
    strip.Draw();
    testenv::Capture shot = form.Shot("pref_strip_empty");
    ExpectBackground(shot, TSafeState::Horizontal, RECT{0, 0, 200, 30});
}

}
