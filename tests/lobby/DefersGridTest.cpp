/*
 * GUI tests for the grid that TDefersGame::CreateGrid builds on a panel, driven by Windows mouse
 * messages and checked by pixels read from a capture. The fixture shows a form, fills the lobby's
 * image list, adds a one-item popup menu and passes TOwnerRecord as the owner, which answers the
 * login and records each line the grid sends. Three games then fill rows 1 to 3 below the title
 * row. Tests click, right-click and double-click cell centres and compare the recorded lines, the
 * selection and the colours of the cells' pictures.
 */
#include "DefersGame/IDeferOwner.h"
#include "DefersGame/TDefersGame.h"
#include "DeferParties.h"
#include "Lobby/LobbyImages.h"
#include "support/PopupMenus.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using deferparties::B;
using deferparties::W;
using deferparties::Party;

// The lobby's side as the grid sees it: the login "alice" and the lines sent.
struct TOwnerRecord : IDeferOwner {
    // This fixed login is what the grid compares with each player's nick when choosing join, raise
    // or nothing.
    AnsiString GetOwnLogin() const override { return "alice"; }
    // Each text is copied into a std::string, so the test can compare the lines after the sender's
    // buffer is gone.
    void SendMessageToServer(const char* text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// The games' grid on a panel of a shown form, with the lobby's pictures, fed with three games:
// nobody back, another player back, the user back.
class DefersGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        form_.reset(new TForm(nullptr));
        form_->SetBounds(20, 20, 760, 200);
        tab_ = new TPanel(form_.get());
        tab_->SetParent(form_.get());
        tab_->SetAlign(alClient);
        images_ = new TImageList(form_.get());
        FillLobbyImages(images_);
        menu_ = new TPopupMenu(form_.get());
        auto* item = new TMenuItem(menu_);
        item->SetCaption("Поднять партию");
        menu_->Items()->Add(item);
        // The grid is made only after the panel exists, and the games are added after the form is
        // shown.
        games_.reset(new TDefersGame(nullptr));
        games_->CreateGrid(tab_, images_, menu_, &owner_);
        form_->Show();
        games_->Update(Party("PREF", "2", "5", 17, {{W, "alice"}, {W, "bob"}, {W, "carol"}}));
        games_->Update(Party("CHESS", "1", "3", 8, {{W, "alice"}, {B, "bob"}}));
        games_->Update(Party("PREF", "4", "t12", 9, {{B, "alice"}, {W, "bob"}}));
        // Pending messages are pumped so the rows are laid out and painted before any test sends
        // input.
        testenv::Pump(100);
    }
    void TearDown() override
    {
        // The games object goes first, while the panel its grid sits on still exists.
        games_.reset();
        form_.reset();
    }

    // Every synthetic mouse message goes to this window.
    HWND Grid() const { return games_->Grid()->Handle(); }
    POINT Centre(int col, int row) const
    {
        const TRect cell = games_->Grid()->CellRect(col, row);
        // The midpoint in the grid's client coordinates, which is what mouse messages carry.
        return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    }
    // MAKELPARAM packs x low and y high, and keys carries the MK_ flags; SendMessageA returns only
    // after the grid has handled the message.
    void Mouse(UINT message, POINT at, WPARAM keys = 0) { SendMessageA(Grid(), message, keys, MAKELPARAM(at.x, at.y)); }
    void Click(int row, bool right = false)
    {
        // Every click lands on the centre of column 2 of the row.
        const POINT at = Centre(2, row);
        Mouse(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, at, right ? MK_RBUTTON : MK_LBUTTON);
        Mouse(right ? WM_RBUTTONUP : WM_LBUTTONUP, at);
    }
    void DoubleClick(int row)
    {
        Click(row);
        // Windows sends down, up, double-click and up for a double-click, so a full click comes
        // first.
        Mouse(WM_LBUTTONDBLCLK, Centre(2, row), MK_LBUTTON);
        Mouse(WM_LBUTTONUP, Centre(2, row));
    }

    std::unique_ptr<TForm> form_;
    TPanel* tab_ = nullptr;
    TImageList* images_ = nullptr;
    TPopupMenu* menu_ = nullptr;
    TOwnerRecord owner_;
    std::unique_ptr<TDefersGame> games_;
};

TEST_F(DefersGrid, ADoubleClickRaisesTheGameJoinsItOrSendsNothing)
{
    struct Case {
        int row;
        std::vector<std::string> lines;
    } cases[] = {
        {1, {"COMMAND PREF 2 5 RESTORE_DEFER_PARTY 17"}},
        {2, {"COMMAND CHESS 1 3 JOIN_GAME"}},
        {3, {}}, // the user is back already
        {0, {}}, // the titles
    };
    // One title row plus one row for each of the three games.
    ASSERT_EQ(games_->Grid()->RowCount(), 4) << "a row for each game after the titles";
    for (const Case& c : cases) {
        owner_.lines.clear();
        DoubleClick(c.row);
        EXPECT_EQ(owner_.lines, c.lines) << "row " << c.row;
    }

    // A game that went leaves its row empty.
    games_->Update(Party("PREF", "4", "t12", 9, {{B, "alice"}, {B, "bob"}}));
    owner_.lines.clear();
    DoubleClick(3);
    EXPECT_TRUE(owner_.lines.empty());
    EXPECT_EQ(games_->Grid()->RowCount(), 4);
}

TEST_F(DefersGrid, TheButtonsReleaseSelectsARowTheTitlesClearAndTheRightOneOpensTheMenu)
{
    Click(2);
    EXPECT_EQ(games_->SelectedRow(), 2);
    EXPECT_EQ(games_->Grid()->Row(), 2);
    ASSERT_NE(games_->SelectedUnit(), nullptr);
    EXPECT_EQ(games_->SelectedUnit()->Id, 8);

    Click(0);
    // Clicking the titles sets SelectedRow to -1, while SelectedUnit still follows the grid's
    // current row 2.
    EXPECT_EQ(games_->SelectedRow(), -1);
    EXPECT_EQ(games_->SelectedUnit()->Id, 8) << "the current row stays";

    // The Escape key is set up before the right click because the popup menu runs its own loop,
    // and Click returns only once the menu has closed.
    testenv::MenuKeys escape({VK_ESCAPE});
    Click(3, true);
    EXPECT_TRUE(escape.Done());
    // The menu records the grid as the control that opened it.
    EXPECT_EQ(menu_->PopupComponent, games_->Grid());
    EXPECT_EQ(games_->SelectedRow(), 3);
    EXPECT_EQ(games_->SelectedUnit()->Id, 9);

    // Past the games: a row, but no game.
    games_->Update(Party("PREF", "4", "t12", 9, {{B, "alice"}, {B, "bob"}}));
    Click(3);
    EXPECT_EQ(games_->SelectedRow(), 3);
    // Row 3 can still be selected after game 9 is removed, but it has no unit.
    EXPECT_EQ(games_->SelectedUnit(), nullptr);
}

TEST_F(DefersGrid, EachRowShowsWhetherSomebodyIsBackAndEachPlayersState)
{
    // Colours are compared exactly, so any change to the pictures' pixels breaks these cases.
    const COLORREF nobodyBack = RGB(160, 160, 160), somebodyBack = RGB(0, 160, 0);
    const COLORREF playerBack = RGB(0, 128, 0), playerAwaited = RGB(200, 120, 0);
    // The picture's middle: 8 pixels in from the cell's left edge.
    auto picture = [&](const testenv::Capture& capture, int col, int row) {
        const TRect cell = games_->Grid()->CellRect(col, row);
        RECT window;
        GetWindowRect(Grid(), &window);
        POINT at{cell.left + 8, (cell.top + cell.bottom) / 2};
        // The cell is in client coordinates, while the capture covers the whole window with its
        // border; going to the screen and subtracting the window's corner gives the position in
        // the capture.
        ClientToScreen(Grid(), &at);
        return capture.At(at.x - window.left, at.y - window.top);
    };
    struct Case {
        int col, row;
        COLORREF colour;
    } cases[] = {
        {0, 1, nobodyBack}, {0, 2, somebodyBack}, {0, 3, somebodyBack},
        {6, 1, playerAwaited}, {8, 1, playerAwaited}, {7, 2, playerBack}, {6, 3, playerBack}, {7, 3, playerAwaited},
    };
    // Repaint paints at once, so the capture shows the current rows.
    games_->Grid()->Repaint();
    const testenv::Capture capture = testenv::CaptureWindow(Grid());
    // Column 0 is grey when nobody is back and green otherwise, and columns 6 onward show one
    // picture per player in order, so row 3's first player, who is back, is in column 6.
    for (const Case& c : cases)
        EXPECT_EQ(picture(capture, c.col, c.row), c.colour) << "column " << c.col << ", row " << c.row;
    // Column 9 would hold a fourth player, and row 1 has only three.
    EXPECT_NE(picture(capture, 9, 1), playerAwaited) << "no fourth player";
    testenv::SaveScreenshot(form_->Handle(), "defers-grid.png");
}

}
