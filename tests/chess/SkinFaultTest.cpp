// A skin that cannot be read whole: a picture that does not decode is reported and the window is
// built with what was read; an item the window's controls need fails the window, which leaves
// nothing of itself behind.
#include "ChessParty.h"
#include "ChessSkin/TChessSkin.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "TScrollBarTbl/TScrollBarTbl.h"
#include "support/Boxes.h"
#include "support/ChessSkin.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace {

// Drops every line, for windows built here without a party fixture.
void Send(const char*) {}

// A scroll bar painted by the test itself.
class PaintedBar : public TScrollBarTbl {
public:
    using TScrollBarTbl::TScrollBarTbl;
    using TScrollBarTbl::Paint;
};


// EnumThreadWindows visits the thread's non-child windows; the capture-less callback reaches the
// counter through the LPARAM.
int ThreadWindows()
{
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM counter) { ++*reinterpret_cast<int*>(counter); return TRUE; },
                      reinterpret_cast<LPARAM>(&count));
    return count;
}

// The windows of the chess window's class made on this thread while it lives.
class CreatedWindows {
public:
    // The CBT hook only sees window creation on the calling thread, and it stays installed for as
    // long as this object lives.
    CreatedWindows() { hook_ = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId()); }
    ~CreatedWindows()
    {
        UnhookWindowsHookEx(hook_);
        // The list is static, so it is cleared here to keep it from carrying into a later test.
        windows_.clear();
    }
    static const std::vector<HWND>& Windows() { return windows_; }

private:
    // A hook procedure has no object, so it records each non-child window being created into the
    // static list.
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const CBT_CREATEWNDA* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
            if (!(create->lpcs->style & WS_CHILD))
                windows_.push_back(reinterpret_cast<HWND>(wParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
    static std::vector<HWND> windows_;
};
std::vector<HWND> CreatedWindows::windows_;

class SkinFault : public testing::Test {
protected:
    // Rewrites the program's skin with no fault argument, so a later test does not read the faulty
    // skin left by this one.
    void TearDown() override { chessskin::WriteProgramChessSkin(); }
};

TEST_F(SkinFault, AnUndecodablePictureIsReportedAndTheWindowBuiltWithTheRest)
{
    chessskin::WriteProgramChessSkin(chessskin::TFault::BadBmp);
    // Records the message boxes the constructor shows; exactly one is expected.
    testenv::ScopedBoxAnswer boxes;
    TClientChess* chess = nullptr;
    ASSERT_NO_THROW(chess = new TClientChess(0, ChessPartyPath(), Send));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Reason: Load skin FAILED\nMethod: TGraphicsDesk::TGraphicsDesk");
    EXPECT_EQ(boxes.Boxes()[0].caption, "");
    EXPECT_NE(chess->FiguresDesk(), nullptr);
    EXPECT_TRUE(IsWindowVisible(chess->Handle()));
    delete chess;
    // Lets the messages of the deleted window be handled before the next test.
    testenv::Pump(20);
}

TEST_F(SkinFault, AMissingItemOfTheControlsFailsTheWindowAndLeavesNothingBehind)
{
    // Item 4 is a background item in the window's item kinds, and its absence makes the
    // constructor throw.
    chessskin::WriteProgramChessSkin(chessskin::TFault::NoItem4);
    const int windowsBefore = ThreadWindows();
    CreatedWindows created;
    TClientChess* chess = nullptr;
    EXPECT_ANY_THROW(chess = new TClientChess(0, ChessPartyPath(), Send));
    // The throw comes before the assignment, so chess stays null and there is nothing to delete.
    EXPECT_EQ(chess, nullptr);
    testenv::Pump(20);
    EXPECT_EQ(ThreadWindows(), windowsBefore);
    // A non-empty list shows that windows were made before the failure; each one has to be gone.
    ASSERT_FALSE(CreatedWindows::Windows().empty());
    for (HWND window : CreatedWindows::Windows())
        EXPECT_FALSE(IsWindow(window));
}

// An item without picture data gives an image strip without a bitmap: the caption buttons' cells
// and the scroll bar's arrows and thumb are left out, and the rest is painted.
TEST_F(SkinFault, StripsOfItemsWithoutPicturesPaintWithoutThem)
{
    const std::string path = chessskin::WriteProgramChessSkin(chessskin::TFault::NoPictures);
    GdiScope::TWindowDC screen(nullptr);
    TChessSkin skin;
    skin.SetCurrentSkinName(path.c_str());
    skin.CacheResources(screen.Get(), 0, 0);
    skin.BuildItems();
    // Items 1 and 10 are three-slice items in the window's item kinds.
    TImageDup* const buttons = skin.GetByID(1)->GetImageDup();
    TImageDup* const bar = skin.GetByID(10)->GetImageDup();
    ASSERT_TRUE(buttons && bar);
    ASSERT_EQ(buttons->GetBitmap(), nullptr);
    ASSERT_EQ(bar->GetBitmap(), nullptr);

    const COLORREF white = RGB(255, 255, 255);
    TBitmapTbl target;
    // A 16 × 96 white target; any pixel still white after drawing shows that nothing was painted
    // there.
    target.CreateBitmap(screen.Get(), 16, 96);
    GdiScope::FillSolid(target.GetBitmapDC(), RECT{0, 0, 16, 96}, white);
    for (int n = 0; n < 6; ++n)
        buttons->DrawCell(target.GetBitmapDC(), n, 0, 0);
    EXPECT_EQ(target.GetPixel(8, 8), white) << "no caption button is drawn";

    TClientChess* chess = new TClientChess(0, ChessPartyPath(), Send);
    {
        // The bar lives in an inner scope, so it is destroyed before the window that owns it is
        // deleted.
        PaintedBar scroll(chess, chess);
        scroll.Skin = bar;
        scroll.Max = 10;
        scroll.SetBounds(0, 0, 16, 96);
        TCanvasTbl canvas(target.GetBitmapDC());
        TRect rect(0, 0, 16, 96);
        scroll.Paint(&scroll, &canvas, &rect);
        canvas.Reset();
    }
    EXPECT_EQ(target.GetPixel(8, 8), white) << "no up arrow is drawn";
    EXPECT_EQ(target.GetPixel(8, 88), white) << "no down arrow is drawn";
    // The middle of the 96-pixel height lies on the track, between the arrow ends that were
    // checked at y 8 and y 88.
    EXPECT_EQ(target.GetPixel(8, 48), RGB(0, 0, 0)) << "the track is filled with the strip's colour";
    delete chess;
    testenv::Pump(20);
}

TEST_F(SkinFault, CaptionButtonsMissingFromTheSkinAreReportedOnce)
{
    chessskin::WriteProgramChessSkin(chessskin::TFault::NoItem1);
    // Static so that the capture-less hook can reach it; cleared for repeated runs.
    static std::vector<std::string> errors;
    errors.clear();
    TGraphicsDesk::CallHook = [](TGraphicsDesk*, const bcbAnsiString& call) {
        if (std::string(call.CStr()).rfind("ShowError(", 0) == 0)
            errors.push_back(call.CStr());
    };
    TClientChess* chess = nullptr;
    ASSERT_NO_THROW(chess = new TClientChess(0, ChessPartyPath(), Send));
    RECT window;
    GetWindowRect(chess->Handle(), &window);
    // Five moves over the caption area near the right edge, each one finding the buttons missing,
    // still give one report.
    for (int x = 0; x < 5; ++x)
        SendMessageA(chess->Handle(), WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(window.right - 20 - x, window.top + 10));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Method: TGraphicsDesk::WMNCMouseMove"), std::string::npos) << errors[0];
    // The hook is reset before the window is deleted, so later tests record nothing.
    TGraphicsDesk::CallHook = nullptr;
    delete chess;
    testenv::Pump(20);
}

}
