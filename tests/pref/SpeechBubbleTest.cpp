#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "TSafeText.h"
#include "TableTestKit.h"

using namespace tablekit;

namespace {

const TRect kArea(8, 6, 112, 48);

class SpeechBubble : public TableSkinFolder {
protected:
    void SetUp() override
    {
        TableSkinFolder::SetUp();
        ASSERT_TRUE(pictures_->GetReader().LoadElement(2, &bubble_));
    }

    // Pixels of the area that do not show the bubble's background, outside the box around the
    // marks that were drawn (one pixel wider on every side, for the smoothed edges of letters).
    static int Stray(const testenv::Capture& shot, const TPoints& marks)
    {
        RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const auto& p : marks)
            box = RECT{std::min<LONG>(box.left, p.first - 1), std::min<LONG>(box.top, p.second - 1),
                       std::max<LONG>(box.right, p.first + 1), std::max<LONG>(box.bottom, p.second + 1)};
        int stray = 0;
        for (int y = kArea.top; y < kArea.bottom; ++y)
            for (int x = kArea.left; x < kArea.right; ++x) {
                const bool inBox = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
                stray += !inBox && shot.At(x, y) != Rgb(BubbleColour(x, y));
            }
        return stray;
    }

    TBitmapTbl bubble_;
};

TEST_F(SpeechBubble, EachTextCentredOverTheRestoredBackground)
{
    TImageForm form(bubble_);
    TSafeText text(form.Image(), pictures_.get());
    text.SetArea(kArea.left, kArea.top, kArea.right, kArea.bottom);

    // A seven and a spade, 12 x 14 each: 24 px wide, centred in the 104 x 42 area.
    text.SetText("<V7><SS>", 0);
    testenv::Capture shot = form.Shot("pref_bubble_symbols");
    const int sw = standard_.symbolWidth, sh = standard_.symbolHeight;
    const int x = kArea.left + kArea.Width() / 2 - sw;
    const int y = kArea.top + kArea.Height() / 2 - sh / 2;
    TPoints symbols;
    for (int i = 0; i < 2; ++i) {
        const COLORREF colour = Rgb(prefskin::SymbolColour(standard_, i ? 0 : 14));
        for (int dy = 0; dy < sh; ++dy)
            for (int dx = 0; dx < sw; ++dx) {
                symbols.insert({x + i * sw + dx, y + dy});
                EXPECT_EQ(colour, shot.At(x + i * sw + dx, y + dy)) << i << " " << dx << " " << dy;
            }
    }
    EXPECT_EQ(0, Stray(shot, symbols));

    // Plain text in its colour: the symbols are gone and the text sits in the middle.
    text.SetText("Пас", RGB(255, 0, 0));
    shot = form.Shot("pref_bubble_text");
    const TTestFont font("MS Sans Serif", -11);
    const SIZE size = font.Extent(L"Пас");
    TReference expected(bubble_.GetWidth(), bubble_.GetHeight());
    SelectObject(expected.DC(), font.Get());
    SetTextColor(expected.DC(), RGB(255, 0, 0));
    SetBkMode(expected.DC(), TRANSPARENT);
    TextOutW(expected.DC(), kArea.left + kArea.Width() / 2 - size.cx / 2,
             kArea.top + kArea.Height() / 2 - size.cy / 2, L"Пас", 3);
    SelectObject(expected.DC(), GetStockObject(SYSTEM_FONT));
    const TPoints red = expected.Points(RGB(255, 0, 0), kArea);
    ASSERT_GT(red.size(), 10u);
    EXPECT_EQ(red, Points(shot, RGB(255, 0, 0), kArea));
    EXPECT_EQ(0, Stray(shot, red));

    // Empty: the background alone.
    text.SetText("", 0);
    shot = form.Shot("pref_bubble_empty");
    EXPECT_EQ(0, Stray(shot, {}));
    EXPECT_STREQ("", text.GetText().CStr());
}

TEST_F(SpeechBubble, AreasWithoutHeightDrawNothing)
{
    TImageForm form(bubble_);
    TSafeText text(form.Image(), pictures_.get());
    // Before any area, and with an area turned inside out: no height, nothing drawn.
    text.SetText("<SH>", 0);
    text.SetArea(60, 40, 20, 10);
    text.SetText("<SH>", 0);
    testenv::Capture shot = form.Shot("pref_bubble_no_height");
    EXPECT_EQ(0, Stray(shot, {}));
    // No width: the symbol is centred on the area's left edge all the same.
    text.SetArea(50, 20, 50, 40);
    text.SetText("<SH>", 0);
    shot = form.Shot("pref_bubble_no_width");
    const int sw = standard_.symbolWidth, sh = standard_.symbolHeight;
    TPoints heart;
    for (int dy = 0; dy < sh; ++dy)
        for (int dx = 0; dx < sw; ++dx)
            heart.insert({50 - sw / 2 + dx, 30 - sh / 2 + dy});
    for (const auto& p : heart)
        EXPECT_EQ(Rgb(prefskin::SymbolColour(standard_, 3)), shot.At(p.first, p.second));
    EXPECT_EQ(0, Stray(shot, heart));
}

}
