// The move history's entries and rows, the chat's lines and colours, observers coming and
// going, the user's own observer mode and the chat edit's Enter.
#include "ChessParty.h"
#include "GraphicsDesk/CaptionPanel/TCaptionPanel.h"
#include "ScreenPixels.h"
#include "TChatTbl/TChatTbl.h"
#include "TEditTbl/TEditTbl.h"
#include "TGridTbl/TGridTbl.h"
#include "support/Screenshot.h"

namespace {

using namespace screenpixels;
using Lines = std::vector<std::string>;

// Copies the AnsiString's characters into a std::string for comparison.
std::string Text(const AnsiString& text)
{
    return text.c_str();
}

// Builds a move from square names: File = letter - 'a' and Row = '8' - digit, so "e2" gives File
// 4, Row 6, and row 0 is the eighth rank. The omitted fields default to 0.
TMoveUnit Move(const char* from, const char* to, int kind = 0, int check = 0, int special = 0, char piece = 0)
{
    TMoveUnit move;
    move.From.File = static_cast<unsigned char>(from[0] - 'a');
    move.From.Row = static_cast<unsigned char>('8' - from[1]);
    move.To.File = static_cast<unsigned char>(to[0] - 'a');
    move.To.Row = static_cast<unsigned char>('8' - to[1]);
    move.Kind = static_cast<unsigned char>(kind);
    move.Check = static_cast<unsigned char>(check);
    move.Special = static_cast<unsigned char>(special);
    move.Piece = piece;
    return move;
}

class HistoryChat : public ChessParty {
protected:
    void SetUp() override
    {
        // Sets up a small position with both players, then drops the calls this caused so that
        // each test sees only its own calls.
        ChessParty::SetUp();
        // White: king e1, rook a1, bishop b2, pawns e5 and b7; black: queen d8, knight f6, pawn d5.
        Feed(Lines{"PARTY_DATA", "OPPONENT alice LIGHT", "OPPONENT bob DARK", "FIGURES LIGHT Ke0 La0 Sb1 Pe4 Pb6",
                   "FIGURES DARK Dd7 Hf5 Pd4", "END_PARTY_DATA"});
        TakeCalls();
    }

    // The history grid row by row, its cells joined by "|".
    Lines History()
    {
        Lines rows;
        TGridTbl* grid = chess_->HistoryGrid();
        for (int row = 0; row < grid->RowCount(); ++row) {
            std::string text;
            for (const GridTbl::TGridItem& cell : grid->GetRow(row))
                text += (text.empty() ? "" : "|") + Text(cell.Text);
            rows.push_back(text);
        }
        return rows;
    }
};

TEST_F(HistoryChat, HistoryWritesEachMoveInItsPlayersColumnRowByRow)
{
    struct Entry {
        const char* player;
        TMoveUnit move;
    };
    const Entry entries[] = {
        {"alice", Move("e1", "g1", 2)},
        {"bob", Move("d8", "h4", 0, 1)},
        {"alice", Move("e5", "d6", 1, 0, 1)},
        {"bob", Move("d8", "d1", 0, 2)},
        {"alice", Move("b7", "b8", 0, 0, 2, 'D')},
        {"alice", Move("b2", "f6", 1)},
        {"alice", Move("a1", "a5")},
        {"bob", Move("d5", "d4")},
    };
    // A light move opens a new numbered row, and a dark move fills the second column of the
    // current row, so two light moves in a row leave "3.| b7-b8 Ф|". Kind 2 is written "--" and
    // kind 1 "х" with the taken figure. Check 1 adds "+" and check 2 adds "++", special 1 appends
    // " e.p." and special 2 appends the promotion piece.
    for (const Entry& entry : entries)
        chess_->AddMoveToHistory(entry.player, entry.move);
    EXPECT_EQ(History(), (Lines{"1.|Кр e1--g1|Ф d8-h4+", "2.| e5хd6 e.p.|Ф d8-d1++", "3.| b7-b8 Ф|",
                                "4.|С b2хКf6|", "5.|Л  a1-a5| d5-d4"}));
    EXPECT_EQ(TakeCalls("ShowError"), Lines{});
    // Paints the grid and saves a screenshot; there is no pixel assertion here.
    Repaint(chess_->HistoryGrid());
    testenv::SaveScreenshot(chess_->Handle(), "chess-history.png");
}

TEST_F(HistoryChat, HistoryBringsItsLastRowIntoView)
{
    TGridTbl* grid = chess_->HistoryGrid();
    // Integer division gives the number of whole rows that fit. Four more rows than fit scroll the
    // grid so that its top row and scroll position are both 4.
    const int visible = grid->ClientHeight() / grid->RowHeight();
    for (int i = 0; i < visible + 4; ++i)
        chess_->AddMoveToHistory("alice", Move("e1", "e2"));
    ASSERT_EQ(grid->RowCount(), visible + 4);
    EXPECT_EQ(grid->TopRow(), 4);
    EXPECT_EQ(grid->ScrollBar->Position, 4);
}

TEST_F(HistoryChat, HistoryReportsAMoveItCannotFileAndAddsNothing)
{
    struct Case {
        const char* player;
        TMoveUnit move;
        const char* error;
    };
    // An unknown player name is reported as an unhandled exception, and a move from the empty d6
    // square is reported with both squares. Neither adds a row.
    const Case cases[] = {
        {"<...>", Move("e1", "e2"), "Reason: Unhandled exception\nMethod: TGraphicsDesk::AddMoveToHistory"},
        {"alice", Move("d6", "d7"), "Method: TGraphicsDesk::AddMoveToHistory\nReason: Move figure is NULL (d6->d7)"},
    };
    for (const Case& c : cases) {
        chess_->AddMoveToHistory(c.player, c.move);
        EXPECT_EQ(TakeCalls("ShowError"), Lines{std::string("ShowError(") + c.error + "|Внутренняя ошибка)"});
        EXPECT_EQ(chess_->HistoryGrid()->RowCount(), 0);
    }
}

TEST_F(HistoryChat, NewPartyDataEmptiesTheHistory)
{
    chess_->AddMoveToHistory("alice", Move("e1", "f1"));
    ASSERT_EQ(chess_->HistoryGrid()->RowCount(), 1);
    // PARTY_DATA empties the history even when the block has no other lines.
    Feed(Lines{"PARTY_DATA", "END_PARTY_DATA"});
    EXPECT_EQ(chess_->HistoryGrid()->RowCount(), 0);
}

TEST_F(HistoryChat, ChatEditSitsBelowTheChatViewAtEverySize)
{
    const SIZE sizes[] = {{800, 600}, {1000, 720}, {900, 640}};
    for (const SIZE& size : sizes) {
        chess_->SetBounds(0, 0, size.cx, size.cy);
        // Pumping messages lets the resize layout run before the bounds are read. The edit takes
        // the panel's bottom 22 pixels at full width, and the view fills the space from the panel
        // picture's bottom down to the edit.
        testenv::Pump(20);
        TWinControl* panel = chess_->ChatPanel();
        const TRect edit = chess_->ChatEdit()->BoundsRect();
        EXPECT_EQ(edit, TRect(0, panel->Height() - 22, panel->Width(), panel->Height())) << size.cx;
        const TRect view = chess_->ChatView()->BoundsRect();
        EXPECT_EQ(view, TRect(0, chess_->ChatPanel()->Picture()->GetHeight(), panel->Width(), edit.top)) << size.cx;
    }
}

TEST_F(HistoryChat, ChatShowsPlayersAndObserversAsSentNeverAsMarkUp)
{
    struct Case {
        const char* line;
        const char* text;
        BYTE flag;
        COLORREF back;
        COLORREF colour;
    };
    const COLORREF userBack = RGB(144, 173, 192);
    const COLORREF systemBack = RGB(0xFF, 0xFF, 0xE0);
    const COLORREF systemText = RGB(0, 0, 0x80);
    // A chat line shows the time in brackets, then the name and text in fixed colours with flag 0.
    // State lines use flag 2 and the system colours, where OB gives "наблюдает" and DO gives
    // "ушел". Every '<' sent by the server is shown as the character written \x8B, so names, times
    // and text never act as mark-up, as in the second case whose time field is "<i>".
    const Case cases[] = {
        {"CHAT_MSG bob 12:00 Удачи", "<text-color=rgb(79,95,108)>[12:00] bob>><text-color=rgb(0,0,0)>Удачи", 0,
         userBack, 0},
        {"CHAT_MSG <bold=Y>bob <i> a<font-size=40>b", "<text-color=rgb(79,95,108)>[\x8Bi>] \x8B" "bold=Y>bob>>"
                                                      "<text-color=rgb(0,0,0)>a\x8B" "font-size=40>b",
         0, userBack, 0},
        {"UPD_STATE eve OB", "<bold=Y>eve <bold=N>наблюдает", 2, systemBack, systemText},
        {"UPD_STATE <b>eve OB", "<bold=Y>\x8B" "b>eve <bold=N>наблюдает", 2, systemBack, systemText},
        {"UPD_STATE <b>eve DO", "<bold=Y>\x8B" "b>eve <bold=N>ушел", 2, systemBack, systemText},
    };
    TChatTbl* chat = chess_->ChatView();
    for (const Case& c : cases) {
        const int before = chat->ItemCount();
        Feed(c.line);
        ASSERT_EQ(chat->ItemCount(), before + 1) << c.line;
        const ChatTbl::TChatItemEx& item = chat->Item(before);
        EXPECT_EQ(std::string(item.Text.CStr()), c.text) << c.line;
        EXPECT_EQ(item.Flag, c.flag) << c.line;
        EXPECT_EQ(item.BackColor, c.back) << c.line;
        EXPECT_EQ(item.TextColor, c.colour) << c.line;
    }
    // Both kinds of line show on their own backgrounds.
    Repaint(chat);
    const RECT all{0, 0, chat->ClientWidth(), chat->ClientHeight()};
    EXPECT_GT(CountColour(chat, all, userBack), 0);
    EXPECT_GT(CountColour(chat, all, systemBack), 0);
    testenv::SaveScreenshot(chess_->Handle(), "chess-chat.png");
}

TEST_F(HistoryChat, UserWatchingBecomesAnObserverAtOnceWithoutAChatLine)
{
    // The caption text is drawn white on the active frame, in RGB(162,183,200) on the inactive.
    auto captionPixels = [this] {
        HDC dc = GetWindowDC(chess_->Handle());
        int found = 0;
        for (int y = 6; y < 26; ++y)
            for (int x = 6; x < chess_->Width() - 60; ++x) {
                const COLORREF pixel = GetPixel(dc, x, y);
                found += pixel == RGB(255, 255, 255) || pixel == RGB(162, 183, 200);
            }
        ReleaseDC(chess_->Handle(), dc);
        return found;
    };
    testenv::Pump(50);
    const int before = captionPixels();
    ASSERT_GT(before, 20);
    const int lines = chess_->ChatView()->ItemCount();
    // Passing true marks the user as the observer: the caption gains its suffix and draws more
    // text, the game state stays 3 and no chat line is added.
    chess_->ObserverJoined("alice", true);
    EXPECT_EQ(Text(chess_->Caption()), "Шахматы :: наблюдатель");
    EXPECT_GT(captionPixels(), before + 20);
    EXPECT_TRUE(chess_->Observer);
    EXPECT_EQ(chess_->GetGameState(), 3);
    EXPECT_EQ(chess_->ChatView()->ItemCount(), lines);
    // Leaving asks nothing of an observer.
    EXPECT_FALSE(chess_->ConfirmExit());
}

TEST_F(HistoryChat, EnterSendsTheChatEditAsOneLineAndEmptiesIt)
{
    struct Case {
        const char* typed;
        char key;
        Lines sent;
        const char* left;
    };
    // Enter sends the edit as a single line: CR LF becomes two spaces and a lone LF one space, so
    // "one\r\ntwo\nthree" is sent as "one  two three". An empty edit sends nothing. Any other key
    // leaves both the key and the text unchanged.
    const Case cases[] = {
        {"Удачи", '\r', {"CHAT_EX CHESS/1/7 Удачи"}, ""},
        {"", '\r', {}, ""},
        {"one\r\ntwo\nthree", '\r', {"CHAT_EX CHESS/1/7 one  two three"}, ""},
        {"Удачи", 'x', {}, "Удачи"},
    };
    TEditTbl* edit = chess_->ChatEdit();
    for (const Case& c : cases) {
        edit->SetText(c.typed);
        // Drops earlier sends so that each case compares only its own.
        TakeSent();
        if (c.key == '\r') {
            // Enter goes through a real WM_CHAR so that the edit's own handling runs. Other keys
            // call ChatKeyPress directly, and the test checks that the key comes back unaltered.
            SendMessageA(edit->Handle(), WM_CHAR, WPARAM(c.key), 0);
        } else {
            char key = c.key;
            chess_->ChatKeyPress(edit, key);
            EXPECT_EQ(key, c.key);
        }
        EXPECT_EQ(TakeSent(), c.sent) << c.typed;
        EXPECT_EQ(Text(edit->Text()), c.left) << c.typed;
    }
}

}
