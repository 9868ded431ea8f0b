/*
 * Checks that a TTabSheetEx placed on a shown page control passes WM_KEYUP for a letter, Enter and
 * Space to its OnKeyUp handler, in the order they were sent, and that handling them opens no
 * message box.
 */
#include "Lobby/TTabSheetEx.h"
#include "support/Boxes.h"
#include "support/TestEnv.h"
#include "vcl/Forms.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class KeyCounter : public TObject {
public:
    void KeyUp(TObject*, WORD& key, TShiftState) { keys.push_back(key); }
    std::vector<WORD> keys;
};

TEST(TabSheetEx, KeyReleaseShowsNoBoxAndReachesTheSheet)
{
    Application->Initialize();
    std::unique_ptr<TForm> form(new TForm(nullptr));
    TPageControl* pages = new TPageControl(form.get());
    pages->SetParent(form.get());
    pages->SetBounds(0, 0, 200, 120);
    TTabSheetEx* sheet = new TTabSheetEx(form.get());
    sheet->SetCaption("Общее");
    sheet->SetPageControl(pages);
    KeyCounter counter;
    sheet->OnKeyUp = TKeyEvent(&counter, &KeyCounter::KeyUp);
    form->Show();

    testenv::ScopedBoxAnswer boxes;
    for (WORD key : {WORD('A'), WORD(VK_RETURN), WORD(VK_SPACE)})
        SendMessageA(sheet->Handle(), WM_KEYUP, key, 0xC0000001);
    testenv::Pump(50);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(counter.keys, (std::vector<WORD>{'A', VK_RETURN, VK_SPACE}));
}

}
