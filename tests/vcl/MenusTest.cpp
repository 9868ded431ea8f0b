/*
 * Checks that a popup menu item draws its bitmap with the key colour left transparent and can be
 * chosen from the keyboard like a plain item. PaintPicture draws a 16 x 16 picture whose green
 * square is exactly 64 pixels. PopupAndType pops the menu, captures its window once the green
 * pixels are drawn and measures the colours. The fixture shows and foregrounds a form so the menu
 * gets the keys, and it records clicks on the pictured item.
 */
#include "VclTestSupport.h"
#include "support/PopupMenus.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace vcltest;

namespace {

const COLORREF Key = RGB(255, 0, 255);
const COLORREF Green = RGB(0, 160, 0);

// A 16 x 16 picture: the key colour round a green square.
void PaintPicture(TBitmap& bitmap)
{
    // The square spans 4 to 11 on both axes, so 8 x 8 = 64 green pixels, the count PopupAndType
    // waits for.
    bitmap.SetSize(16, 16);
    HDC dc = bitmap.Canvas()->Handle();
    RECT all{0, 0, 16, 16}, square{4, 4, 12, 12};
    HBRUSH key = CreateSolidBrush(Key), green = CreateSolidBrush(Green);
    FillRect(dc, &all, key);
    FillRect(dc, &square, green);
    DeleteObject(key);
    DeleteObject(green);
}

// What the popup menu showed of the picture's colours, before the keys were typed into it.
struct TMenuSeen {
    // Copied from typing.Done() after Popup returns.
    bool shown = false;
    int green = 0, key = 0;
    // Beside the green square, inside the picture, and the menu's own colour.
    COLORREF besideSquare = CLR_INVALID, menu = CLR_INVALID;
};

TMenuSeen PopupAndType(TPopupMenu* menu, const std::vector<WPARAM>& keys, const char* screenshot = nullptr)
{
    TMenuSeen seen;
    testenv::MenuKeys typing(keys, [&](HWND window) {
        // The items are drawn one by one: the picture may come after the texts.
        testenv::Capture capture = testenv::CaptureWindow(window);
        // Retakes the capture until the whole square shows, for up to 10000 ms. If it never does,
        // the last capture is measured anyway.
        testenv::WaitFor([&] {
            capture = testenv::CaptureWindow(window);
            int green = 0;
            for (int y = 0; y < capture.height; ++y)
                for (int x = 0; x < capture.width; ++x)
                    green += capture.At(x, y) == Green;
            return green == 64;
        }, 10000);
        // Starting at width and height, the minima end at the square's top-left pixel, but only if
        // some green was found; that is why besideSquare is sampled only when green was counted.
        int left = capture.width, top = capture.height;
        for (int y = 0; y < capture.height; ++y)
            for (int x = 0; x < capture.width; ++x) {
                seen.green += capture.At(x, y) == Green;
                seen.key += capture.At(x, y) == Key;
                if (capture.At(x, y) == Green) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                }
            }
        // Two pixels up and left of the square's corner fall in the picture's key-coloured border,
        // since the square starts 4 pixels in. If the key is transparent, the menu's colour shows
        // there.
        if (seen.green)
            seen.besideSquare = capture.At(left - 2, top - 2);
        // Row 3 at mid-width is taken as the menu's own background.
        seen.menu = capture.At(capture.width / 2, 3);
        if (screenshot)
            testenv::SaveScreenshot(window, screenshot);
    });
    menu->Popup(100, 100);
    seen.shown = typing.Done();
    return seen;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        form = new TForm(nullptr);
        form->SetBounds(50, 50, 400, 300);
        form->Show();
        // The form is brought to the foreground so that the menu gets the keys typed into it.
        SetForegroundWindow(form->Handle());
        menu = new TPopupMenu(form);
        plain = new TMenuItem(menu);
        plain->SetCaption("Слышу всех");
        pictured = new TMenuItem(menu);
        pictured->SetCaption("Поднять партию");
        menu->Items()->Add(plain);
        menu->Items()->Add(pictured);
        // Only the pictured item records clicks, so the count shows whether the keys chose it.
        pictured->OnClick = TNotifyEvent(&clicks, &Recorder::Notify);
    }
    void TearDown() override { delete form; }

    TForm* form = nullptr;
    TPopupMenu* menu = nullptr;
    TMenuItem* plain = nullptr;
    TMenuItem* pictured = nullptr;
    Recorder clicks;
};

TEST_F(Menus, AnItemShowsItsPictureWithoutTheTransparentColourAndIsChosenAsAnyOther)
{
    {
        TBitmap picture;
        PaintPicture(picture);
        pictured->SetBitmap(&picture);
        // The item keeps a copy: the bitmap may go and change first.
        picture.SetSize(16, 16);
    }
    EXPECT_TRUE(pictured->HasBitmap());
    // Two Downs move to the second item and Return chooses it.
    const TMenuSeen seen = PopupAndType(menu, {VK_DOWN, VK_DOWN, VK_RETURN}, "vcl-menu-picture.png");
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.green, 64) << "the green square, whole";
    EXPECT_EQ(seen.key, 0) << "the key colour is transparent";
    EXPECT_EQ(seen.besideSquare, seen.menu) << "the menu's colour round the square";
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(clicks.last, pictured);

    // Taken away, with an empty bitmap as with none.
    for (bool empty : {true, false}) {
        TBitmap none;
        pictured->SetBitmap(empty ? &none : nullptr);
        EXPECT_FALSE(pictured->HasBitmap());
        // Escape closes the menu without choosing, so the click count stays 1.
        const TMenuSeen after = PopupAndType(menu, {VK_ESCAPE});
        ASSERT_TRUE(after.shown);
        EXPECT_EQ(after.green, 0);
    }
    EXPECT_EQ(clicks.count, 1);
}

}
