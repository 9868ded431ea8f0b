// The conventions editor built from the chess table over a conventions record: what its rows
// show, what choosing a value does to other rows, what it stores; rows from descriptors that
// do not behave; and the chess window's conventions dialog in each game state.
#include "ChessParty.h"
#include "ConvDlg/TChessConvDlg.h"
#include "ConvDlg/TComboboxConv.h"
#include "ScreenPixels.h"
#include "TButtonTbl/TButtonTbl.h"
#include "TPanelTbl/TPanelTbl.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include <chrono>
#include <memory>

namespace {

using Lines = std::vector<std::string>;
using namespace screenpixels;

// Expected inside the MIN_RAIT edit, near its right edge, in the read-only dialog.
const COLORREF kBackColour = RGB(222, 235, 247);
// Expected at point (60, 4) of the PLAY_TIME list's field in the read-only dialog.
const COLORREF kEntryColour = RGB(220, 233, 242);
const uint32_t kDialogBack = 0xD0D8E0; // skin item 34
// Text colour of rows that cannot be edited, counted by ListTextPixels.
const COLORREF kGreyText = RGB(128, 128, 128);

// Uses EXPECT rather than ASSERT because gtest's ASSERT works only in functions returning void; a
// missing row is recorded as a failure and null is returned for the caller to check.
TConvsItem* Row(const TConvDlg& dialog, const char* name)
{
    TConvsItem* row = dialog.Engine().FindItem(name);
    EXPECT_NE(row, nullptr) << name;
    return row;
}

// What the row's control shows: the selected entry of a list, the text of an edit.
std::string Shown(const TConvDlg& dialog, const char* name)
{
    TConvsItem* row = Row(dialog, name);
    if (!row)
        return "";
    // Zero-filled, so a list with no selection (CB_GETCURSEL gives CB_ERR, -1) or an entry of 256
    // or more characters reads as an empty string.
    char text[256] = {};
    if (dynamic_cast<TComboboxConv*>(row)) {
        const LRESULT index = SendMessageA(row->Control, CB_GETCURSEL, 0, 0);
        if (index >= 0 && SendMessageA(row->Control, CB_GETLBTEXTLEN, index, 0) < LRESULT(sizeof text))
            SendMessageA(row->Control, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    } else {
        // Edits, and any other row type, read as window text of at most 255 characters.
        GetWindowTextA(row->Control, text, sizeof text);
    }
    return text;
}

bool Enabled(const TConvDlg& dialog, const char* name)
{
    TConvsItem* row = Row(dialog, name);
    // A missing row counts as disabled.
    return row && IsWindowEnabled(row->Control);
}

// The user picks the entry in the row's list: the list tells the dialog as Windows does.
void Choose(TConvDlg& dialog, const char* name, int index)
{
    TConvsItem* row = Row(dialog, name);
    ASSERT_NE(row, nullptr);
    // CB_SETCURSEL alone sends no CBN_SELCHANGE, so the notification the dialog reacts to is sent
    // by hand, with the control's ID and handle as Windows would give them.
    SendMessageA(row->Control, CB_SETCURSEL, index, 0);
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(row->Control), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(row->Control));
}

void Type(TConvDlg& dialog, const char* name, const char* text)
{
    TConvsItem* row = Row(dialog, name);
    ASSERT_NE(row, nullptr);
    // Only sets the text; the dialog reads it when it stores or when the row's value is asked for.
    SetWindowTextA(row->Control, text);
}

// Pixels of the colour in the left part of a drop-down list's field, where its entry is written.
int ListTextPixels(HWND list, COLORREF colour)
{
    RECT rect;
    GetClientRect(list, &rect);
    HDC dc = GetDC(list);
    int count = 0;
    // Scans the whole client height but leaves out the 20 rightmost columns, so only the area of
    // the entry's text is counted.
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right - 20; ++x)
            count += GetPixel(dc, x, y) == colour;
    ReleaseDC(list, dc);
    return count;
}

// "name value" of each pair of the record, in its order.
Lines RecordLines(const TCustomConventions& record)
{
    Lines lines;
    for (const TConvUnit& unit : record.Units)
        lines.push_back(std::string(unit.Name.CStr()) + " " + unit.Value.CStr());
    return lines;
}

// A record of exactly these pairs ("name value").
void Fill(TCustomConventions& record, const Lines& pairs)
{
    for (const std::string& pair : pairs) {
        // With no blank, find gives npos and npos + 1 wraps to 0, so "CHAIN" would become both the
        // name and the value "CHAIN".
        const size_t blank = pair.find(' ');
        record.Units.push_back(TConvUnit{pair.substr(0, blank).c_str(), pair.substr(blank + 1).c_str()});
    }
}

// Editors over the party window of the fixture.
class ConvEditor : public ChessParty {
protected:
    // StoreConventions writes into the record, so the record must stay alive while the dialog is
    // used; the width is fixed at 320 and the dialog keeps its own height.
    std::unique_ptr<TChessConvDlg> Chess(TCustomConventions& record)
    {
        std::unique_ptr<TChessConvDlg> dialog(new TChessConvDlg(chess_, &record, chess_));
        dialog->SetBounds(0, 0, 320, dialog->Height());
        return dialog;
    }
    // Builds a plain TConvDlg from the given rows instead of the chess table, at a fixed 320 by
    // 200.
    std::unique_ptr<TConvDlg> Built(TCustomConventions& record, const std::vector<TConvDescriptorRow>& rows)
    {
        std::unique_ptr<TConvDlg> dialog(new TConvDlg(chess_, &record, chess_));
        dialog->SetBounds(0, 0, 320, 200);
        dialog->Build(rows.data(), static_cast<int>(rows.size()));
        return dialog;
    }
};

TEST_F(ConvEditor, TheChessTableShowsTheRecordAndStoresWhatItShows)
{
    // Each case gives the record's pairs, what four rows show, whether OBSERV_SAYS is enabled, and
    // the record after storing. Pairs already in the record keep their order and take the shown
    // values; table rows the record lacks are appended after them.
    const struct {
        Lines record;
        const char* time;
        const char* present;
        const char* says;
        bool saysEnabled;
        const char* rating;
        Lines stored;
    } cases[] = {
        {{}, "10 минут", "Да", "Да", true, "", {"PLAY_TIME 10", "OBSERV_PRESENT ON", "OBSERV_SAYS ON", "MIN_RAIT "}},
        {{"OBSERV_SAYS ON", "OBSERV_PRESENT ON", "PLAY_TIME 5", "MIN_RAIT OFF"}, "5 минут", "Да", "Да", true, "Нет",
         {"OBSERV_SAYS ON", "OBSERV_PRESENT ON", "PLAY_TIME 5", "MIN_RAIT OFF"}},
        {{"OBSERV_SAYS ON", "OBSERV_PRESENT OFF"}, "10 минут", "Нет", "Нет", false, "",
         {"OBSERV_SAYS OFF", "OBSERV_PRESENT OFF", "PLAY_TIME 10", "MIN_RAIT "}},
        // The pairs apply in the record's order: a later OBSERV_SAYS is shown, still disabled.
        {{"OBSERV_PRESENT OFF", "OBSERV_SAYS ON"}, "10 минут", "Нет", "Да", false, "",
         {"OBSERV_PRESENT OFF", "OBSERV_SAYS ON", "PLAY_TIME 10", "MIN_RAIT "}},
        // A value without an entry leaves the descriptor's choice, which is then stored.
        {{"PLAY_TIME 4", "MIN_RAIT 1500"}, "10 минут", "Да", "Да", true, "1500",
         {"PLAY_TIME 10", "MIN_RAIT 1500", "OBSERV_PRESENT ON", "OBSERV_SAYS ON"}},
        {{"PLAY_TIME 60", "UNKNOWN 5", "PLAY_TIME_X 5"}, "60 минут", "Да", "Да", true, "",
         {"PLAY_TIME 60", "UNKNOWN 5", "PLAY_TIME_X 5", "OBSERV_PRESENT ON", "OBSERV_SAYS ON", "MIN_RAIT "}},
        {{"PLAY_TIME 5;curset=1", "OBSERV_SAYS values=(x:1)"}, "10 минут", "Да", "Да", true, "",
         {"PLAY_TIME 10", "OBSERV_SAYS ON", "OBSERV_PRESENT ON", "MIN_RAIT "}},
    };
    // Worked case: PLAY_TIME 4 has no entry, so the list shows 10 минут and stores PLAY_TIME 10 in
    // place. MIN_RAIT 1500 stays, and OBSERV_PRESENT and OBSERV_SAYS follow with ON. Names outside
    // the table, such as UNKNOWN, are kept as they are.
    for (const auto& test : cases) {
        TCustomConventions record;
        Fill(record, test.record);
        auto dialog = Chess(record);
        const std::string what = ::testing::PrintToString(test.record);
        EXPECT_EQ(Shown(*dialog, "PLAY_TIME"), test.time) << what;
        EXPECT_EQ(Shown(*dialog, "OBSERV_PRESENT"), test.present) << what;
        EXPECT_EQ(Shown(*dialog, "OBSERV_SAYS"), test.says) << what;
        EXPECT_EQ(Enabled(*dialog, "OBSERV_SAYS"), test.saysEnabled) << what;
        EXPECT_EQ(Shown(*dialog, "MIN_RAIT"), test.rating) << what;
        for (const char* name : {"PLAY_TIME", "OBSERV_PRESENT", "MIN_RAIT"})
            EXPECT_TRUE(Enabled(*dialog, name)) << what << " " << name;
        // Storing writes into the same record the dialog was built over, so RecordLines reads the
        // result directly.
        EXPECT_TRUE(dialog->StoreConventions());
        EXPECT_EQ(RecordLines(record), test.stored) << what;
    }
}

TEST_F(ConvEditor, TheUsersChoicesCascadeAndAreStored)
{
    TChessConventions record;
    Fill(record, {"OBSERV_SAYS ON", "OBSERV_PRESENT ON", "PLAY_TIME 5", "MIN_RAIT OFF"});
    auto dialog = Chess(record);
    // Ten PLAY_TIME entries; index 6, chosen below, is stored as PLAY_TIME 15.
    ASSERT_EQ(SendMessageA(Row(*dialog, "PLAY_TIME")->Control, CB_GETCOUNT, 0, 0), 10);

    // No observers: what they say is off and cannot be changed; observers again: back on.
    Choose(*dialog, "OBSERV_PRESENT", 1);
    EXPECT_EQ(Shown(*dialog, "OBSERV_SAYS"), "Нет");
    EXPECT_FALSE(Enabled(*dialog, "OBSERV_SAYS"));
    Choose(*dialog, "OBSERV_PRESENT", 0);
    EXPECT_EQ(Shown(*dialog, "OBSERV_SAYS"), "Да");
    EXPECT_TRUE(Enabled(*dialog, "OBSERV_SAYS"));
    // The same choice twice disables once: one "Да" enables again.
    Choose(*dialog, "OBSERV_PRESENT", 1);
    Choose(*dialog, "OBSERV_PRESENT", 1);
    Choose(*dialog, "OBSERV_PRESENT", 0);
    EXPECT_TRUE(Enabled(*dialog, "OBSERV_SAYS"));
    // Leaves observers off for the stores below, which therefore also store OBSERV_SAYS OFF.
    Choose(*dialog, "OBSERV_PRESENT", 1);
    Choose(*dialog, "PLAY_TIME", 6);

    const struct {
        const char* typed;
        const char* stored;
        int minRait;
        int minRaitOn;
    } ratings[] = {{"Нет", "OFF", 0, 0}, {"1700", "1700", 1700, 1}, {"", "", 0, 1}, {"нет", "нет", 0, 1}};
    for (const auto& rating : ratings) {
        Type(*dialog, "MIN_RAIT", rating.typed);
        EXPECT_TRUE(dialog->StoreConventions());
        EXPECT_EQ(RecordLines(record),
                  (Lines{"OBSERV_SAYS OFF", "OBSERV_PRESENT OFF", "PLAY_TIME 15", std::string("MIN_RAIT ") + rating.stored}))
            << rating.typed;
        EXPECT_EQ(record.PlayTime, 15);
        EXPECT_EQ(record.ObservPresent, 0);
        EXPECT_EQ(record.MinRait, rating.minRait) << rating.typed;
        EXPECT_EQ(record.MinRaitOn, rating.minRaitOn) << rating.typed;
    }
    // A long text is read up to its first 1023 characters.
    Type(*dialog, "MIN_RAIT", std::string(3000, '7').c_str());
    EXPECT_EQ(dialog->Engine().FindItem("MIN_RAIT")->GetValue().Value.Length(), 1023);
}

TEST_F(ConvEditor, RowsFollowTheirDescriptors)
{
    TCustomConventions record;
    Fill(record, {"CHAIN 1"});
    // A and B show that disables are counted and each enabled=true undoes only one. C shows that
    // an enabled=true at a count of zero stores no credit, and D that any text but "true"
    // disables. The LISTBOX row E is not built, F's list ends at its empty entry, and
    // offs_down=abc reads as 0.
    const std::vector<TConvDescriptorRow> rows = {
        {"Twice off, once on:", "COMBOBOX", "A", "values=(a:1);enabled=false;enabled=false;enabled=true;"},
        {"Once off, once on:", "EDIT", "B", "values=(a:1);enabled=false;enabled=true;"},
        {"On at none, then off:", "COMBOBOX", "C", "enabled=true;enabled=false"},
        {"Not true:", "COMBOBOX", "D", "enabled=TRUE"},
        {"Skipped:", "LISTBOX", "E", "values=(a:1)"},
        {"Empty entry ends:", "COMBOBOX", "F", "values=(a:1;;b:2);offs_down=12"},
        // The descriptor's own choice runs no actions: G stays enabled.
        {"Chooses at build:", "COMBOBOX", "CHOSEN", "values=(x:1{G.enabled=false});curset=1;offs_down=abc"},
        {"Enabled:", "EDIT", "G", "offs_down=-5"},
        {"Names a missing row:", "COMBOBOX", "CHAIN", "values=(a:1{X.enabled=false;};b:2{G.offs_down=99999999999});"},
    };
    auto dialog = Built(record, rows);
    const struct {
        const char* name;
        bool enabled;
        int offsDown;
    } expected[] = {{"A", false, 0}, {"B", true, 0}, {"C", false, 0}, {"D", false, 0}, {"F", true, 12},
                    {"CHOSEN", true, 0}, {"G", true, -5}, {"CHAIN", true, 0}};
    for (const auto& row : expected) {
        EXPECT_EQ(Enabled(*dialog, row.name), row.enabled) << row.name;
        EXPECT_EQ(Row(*dialog, row.name)->OffsDown, row.offsDown) << row.name;
    }
    // Nine descriptors, less the LISTBOX row that is not built.
    EXPECT_EQ(dialog->Engine().Items().size(), 8u);
    EXPECT_EQ(dialog->Engine().FindItem("E"), nullptr);
    EXPECT_EQ(SendMessageA(Row(*dialog, "F")->Control, CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Shown(*dialog, "CHOSEN"), "x");
    // CHAIN shows "a" from the record's CHAIN 1, as its descriptor sets no curset.
    EXPECT_EQ(Shown(*dialog, "CHAIN"), "a");
    // An offset out of all measure is held to a bound.
    Choose(*dialog, "CHAIN", 1);
    EXPECT_EQ(Row(*dialog, "G")->OffsDown, TConvsItem::MaxOffsDown);

    // Locking ignores the disable counts either way.
    dialog->Lock(false);
    for (const char* name : {"A", "C", "D"})
        EXPECT_TRUE(Enabled(*dialog, name)) << name;
    dialog->Lock(true);
    for (const auto& row : expected)
        EXPECT_FALSE(Enabled(*dialog, row.name)) << row.name;

    // A new build starts from no rows.
    dialog->Build(rows.data() + 1, 1);
    ASSERT_EQ(dialog->Engine().Items().size(), 1u);
    EXPECT_EQ(dialog->Engine().Items()[0]->Name, "B");
}

// Descriptors whose actions feed each other end, and an action may add to its own row.
TEST_F(ConvEditor, ActionsThatFeedEachOtherEnd)
{
    // Eight actions, each choosing E's second entry.
    const std::string eight = "E.curset=2;E.curset=2;E.curset=2;E.curset=2;E.curset=2;E.curset=2;E.curset=2;E.curset=2";
    std::string back = eight;
    // Turns each "=2" into "=1", so back chooses the first entry eight times; searching on from at
    // + 2 skips the digit just written.
    for (size_t at = back.find("=2"); at != std::string::npos; at = back.find("=2", at + 2))
        back[at + 1] = '1';
    // Entry a chooses b eight times and b chooses a eight times, so without a stop these actions
    // would branch eight ways at each step and never end.
    const std::string fanOut = "values=(a:1{" + eight + "};b:2{" + back + "});";
    // Entry x adds 40 entries, n0:2 through n39:41, to A's own list and sets A's offset to 7; with
    // x itself the list has 41 entries, checked below.
    std::string many = "values=(x:1{A.values=(n0:2";
    for (int i = 1; i < 40; ++i)
        many += ";n" + std::to_string(i) + ":" + std::to_string(i + 2);
    many += ");A.offs_down=7})";
    const struct {
        const char* what;
        std::vector<TConvDescriptorRow> rows;
        Lines record;
    } cases[] = {
        {"an edit row choosing itself", {{"E:", "EDIT", "E", "values=(v:1{E.curset=1});"}}, {"E 1"}},
        {"each value choosing the other, eight times", {{"E:", "EDIT", "E", fanOut.c_str()}}, {"E 1"}},
        {"two lists choosing each other's other entry",
         {{"A:", "COMBOBOX", "A", "values=(a1:1{B.curset=2};a2:2{B.curset=1})"},
          {"B:", "COMBOBOX", "B", "values=(b1:1{A.curset=1};b2:2{A.curset=2})"}},
         {"A 1"}},
        {"a list adding to itself", {{"A:", "COMBOBOX", "A", many.c_str()}}, {"A 1"}},
    };
    for (const auto& test : cases) {
        TCustomConventions record;
        Fill(record, test.record);
        // Each build must finish within three seconds and still store, which shows the chain of
        // actions ends.
        const auto start = std::chrono::steady_clock::now();
        auto dialog = Built(record, test.rows);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << test.what;
        EXPECT_TRUE(dialog->StoreConventions()) << test.what;
    }
    TCustomConventions record;
    Fill(record, {"A 1"});
    // cases[3] is the list adding to itself, built again here so its row can be inspected.
    auto dialog = Built(record, cases[3].rows);
    TConvsItem* row = Row(*dialog, "A");
    EXPECT_EQ(row->Values.size(), 41u);
    EXPECT_EQ(SendMessageA(row->Control, CB_GETCOUNT, 0, 0), 41);
    EXPECT_EQ(row->OffsDown, 7);
}

// The party window's conventions dialog.
class ConvDialog : public ChessParty {
protected:
    // Null when the window has no dialog open or the dialog is not a TConvDlg.
    TConvDlg* Dialog() const { return dynamic_cast<TConvDlg*>(chess_->ConventionsDialog()); }
    int DialogWindows() const
    {
        int count = 0;
        // FindWindowExA walks the window's direct children with this caption, each call starting
        // after the last one found, so a second dialog left behind would count as 2.
        for (HWND at = nullptr; (at = FindWindowExA(chess_->Handle(), at, nullptr, "Конвенции"));)
            ++count;
        return count;
    }
    // A click of the left button in the middle of the dialog's only button.
    void ClickButton()
    {
        TConvDlg* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->ButtonCount(), 1);
        TButtonTbl* button = dialog->Button(0);
        const LPARAM middle = MAKELPARAM(button->Width() / 2, button->Height() / 2);
        // SendMessageA runs both handlers before returning, so the click's effects are done when
        // ClickButton returns.
        SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
        SendMessageA(button->Handle(), WM_LBUTTONUP, 0, middle);
    }
    std::string ButtonText() const
    {
        char text[64] = {};
        GetWindowTextA(Dialog()->Button(0)->Handle(), text, sizeof text);
        return text;
    }
};

// What confirming the defaults of a started game sends: each pair in the record's order, addressed
// to CHESS 1 7 and bracketed by START_CONVENTIONS and END_CONVENTIONS.
const Lines kDefaultsSent = {"COMMAND CHESS 1 7 START_CONVENTIONS", "COMMAND CHESS 1 7 OBSERV_SAYS ON",
                             "COMMAND CHESS 1 7 OBSERV_PRESENT ON", "COMMAND CHESS 1 7 PLAY_TIME 5",
                             "COMMAND CHESS 1 7 MIN_RAIT OFF", "COMMAND CHESS 1 7 END_CONVENTIONS"};

TEST_F(ConvDialog, ItsButtonAndWhatItSendsFollowTheGameState)
{
    const struct {
        const char* what;
        Lines fed;
        const char* button;
        bool editable;
        Lines sent;
        int stateAfter;
    } cases[] = {
        {"started", {"GAME_JOINED", "GAME_STARTED"}, "Установить", true, kDefaultsSent, 2},
        {"agreed by the server", {"GAME_JOINED", "START_CONVENTIONS", "PLAY_TIME 5", "END_CONVENTIONS"}, "Ok", false, {}, 2},
        {"no game yet", {"GAME_JOINED"}, "Ok", false, {}, 0},
        {"running",
         {"GAME_JOINED", "OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y"}, "Ok", false,
         {}, 3},
    };
    for (const auto& test : cases) {
        // Every case after the first starts from a new window, so no dialog or state carries over
        // from the case before.
        if (&test != cases) {
            TearDown();
            SetUp();
        }
        Feed(test.fed);
        // Drops the lines sent while feeding, so only the click's output is compared.
        TakeSent();
        // Some states open the dialog as the lines arrive, as the server's END_CONVENTIONS does;
        // otherwise it is opened here.
        if (!Dialog())
            chess_->ShowConventions();
        TConvDlg* dialog = Dialog();
        ASSERT_NE(dialog, nullptr) << test.what;
        EXPECT_TRUE(IsWindowVisible(dialog->Handle())) << test.what;
        EXPECT_EQ(std::string(dialog->GetCaption().CStr()), "Конвенции") << test.what;
        EXPECT_EQ(DialogWindows(), 1) << test.what;
        EXPECT_EQ(ButtonText(), test.button) << test.what;
        for (const char* name : {"PLAY_TIME", "OBSERV_PRESENT", "OBSERV_SAYS", "MIN_RAIT"})
            EXPECT_EQ(Enabled(*dialog, name), test.editable) << test.what << " " << name;
        // Open already: nothing new.
        chess_->ShowConventions();
        EXPECT_EQ(Dialog(), dialog) << test.what;

        ClickButton();
        EXPECT_EQ(TakeSent(), test.sent) << test.what;
        EXPECT_EQ(chess_->GetGameState(), test.stateAfter) << test.what;
        // Freed through the window's message, after the click has returned.
        EXPECT_EQ(Dialog(), dialog) << test.what;
        EXPECT_EQ(DialogWindows(), 1) << test.what;
        // Lets the posted message that frees the dialog be handled.
        testenv::Pump(30);
        EXPECT_EQ(chess_->ConventionsDialog(), nullptr) << test.what;
        EXPECT_EQ(DialogWindows(), 0) << test.what;
    }
}

TEST_F(ConvDialog, ShowsTheServersConventionsReadOnly)
{
    Feed(Lines{"GAME_JOINED", "START_CONVENTIONS", "PLAY_TIME 5", "END_CONVENTIONS"});
    TConvDlg* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Shown(*dialog, "PLAY_TIME"), "5 минут");
    EXPECT_EQ(Shown(*dialog, "OBSERV_PRESENT"), "Да");
    EXPECT_EQ(Shown(*dialog, "OBSERV_SAYS"), "Да");
    EXPECT_EQ(Shown(*dialog, "MIN_RAIT"), "Нет");
    SetWindowPos(chess_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Repaint(chess_);

    // 320 wide, centred on the centre panel as the text dialogs are.
    const TRect centre = chess_->CentrePanel()->BoundsRect();
    EXPECT_EQ(dialog->Width(), 320);
    EXPECT_EQ(dialog->Left(), centre.left + centre.Width() / 2 - 160);
    EXPECT_EQ(dialog->Top(), centre.top + centre.Height() / 2 - 85);
    // The controls in a column at the right, 2 pixels apart, all above the button row.
    int y = 7;
    for (TConvsItem* row : dialog->Engine().Items()) {
        RECT rect;
        GetWindowRect(row->Control, &rect);
        MapWindowPoints(HWND_DESKTOP, dialog->Handle(), reinterpret_cast<POINT*>(&rect), 2);
        EXPECT_EQ(rect.left, dialog->ClientWidth() - 135) << row->Name.CStr();
        EXPECT_EQ(rect.right, dialog->ClientWidth() - 7) << row->Name.CStr();
        EXPECT_EQ(rect.top, y) << row->Name.CStr();
        EXPECT_LT(rect.bottom, dialog->Button(0)->Top()) << row->Name.CStr();
        y = rect.bottom + 2;
    }
    RECT editRect;
    GetClientRect(Row(*dialog, "MIN_RAIT")->Control, &editRect);

    // The background of the skin, the captions in black on the left, the edit in its own colour,
    // the list's entry in the entry colour.
    EXPECT_EQ(PixelOf(dialog, 3, 3), ColourOf(kDialogBack));
    // Counts black caption pixels in four rows of 21 pixels from y = 12, left of the controls;
    // more than 100 means the captions were drawn.
    const int captionRows = CountColour(dialog, RECT{7, 12, dialog->ClientWidth() - 140, 12 + 4 * 21}, RGB(0, 0, 0));
    EXPECT_GT(captionRows, 100);
    const HWND edit = Row(*dialog, "MIN_RAIT")->Control;
    HDC dc = GetDC(edit);
    EXPECT_EQ(GetPixel(dc, editRect.right - 3, editRect.bottom / 2), kBackColour);
    ReleaseDC(edit, dc);
    const HWND list = Row(*dialog, "PLAY_TIME")->Control;
    dc = GetDC(list);
    EXPECT_EQ(GetPixel(dc, 60, 4), kEntryColour);
    ReleaseDC(list, dc);
    // In the read-only dialog the list's entry is drawn in grey.
    EXPECT_GT(ListTextPixels(list, kGreyText), 10);
    testenv::SaveScreenshot(chess_->Handle(), "chess-conventions-read-only.png");

    ClickButton();
    testenv::Pump(30);
    // Confirming read-only conventions sends no conventions, only this PROTO line.
    EXPECT_EQ(TakeSent(), (Lines{"COMMAND CHESS 1 7 PROTO 1.1"}));
    EXPECT_EQ(chess_->ConventionsDialog(), nullptr);
}

TEST_F(ConvDialog, SendsTheChosenConventionsAndShowsTheAgreedOnes)
{
    Feed(Lines{"GAME_JOINED", "GAME_STARTED"});
    TakeSent();
    TConvDlg* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // Turning observers off forces OBSERV_SAYS to Нет and disables it, so it is sent as OFF below.
    Choose(*dialog, "OBSERV_PRESENT", 1);
    EXPECT_EQ(Shown(*dialog, "OBSERV_SAYS"), "Нет");
    EXPECT_FALSE(Enabled(*dialog, "OBSERV_SAYS"));
    Choose(*dialog, "PLAY_TIME", 6);
    Type(*dialog, "MIN_RAIT", "1700");
    SetWindowPos(chess_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Repaint(chess_);
    testenv::SaveScreenshot(chess_->Handle(), "chess-conventions-editable.png");
    // An entry that can be chosen is written in black, a row that cannot in grey.
    EXPECT_GT(ListTextPixels(Row(*dialog, "PLAY_TIME")->Control, RGB(0, 0, 0)), 10);
    EXPECT_EQ(ListTextPixels(Row(*dialog, "PLAY_TIME")->Control, kGreyText), 0);
    EXPECT_GT(ListTextPixels(Row(*dialog, "OBSERV_SAYS")->Control, kGreyText), 10);
    // Drops earlier calls so only those of the click are checked.
    TakeCalls();

    ClickButton();
    EXPECT_EQ(TakeSent(), (Lines{"COMMAND CHESS 1 7 START_CONVENTIONS", "COMMAND CHESS 1 7 OBSERV_SAYS OFF",
                                 "COMMAND CHESS 1 7 OBSERV_PRESENT OFF", "COMMAND CHESS 1 7 PLAY_TIME 15",
                                 "COMMAND CHESS 1 7 MIN_RAIT 1700", "COMMAND CHESS 1 7 END_CONVENTIONS"}));
    // Both clocks are set to 15 minutes as soon as the conventions are sent: 15 × 60 = 900, for
    // sides 0 and 1.
    EXPECT_EQ(TakeCalls("SetClockTime"), (Lines{"SetClockTime(0|900)", "SetClockTime(1|900)"}));
    EXPECT_EQ(chess_->GetGameState(), 2);
    testenv::Pump(30);
    EXPECT_EQ(chess_->ConventionsDialog(), nullptr);

    // The server's answer shows them read-only.
    Feed(Lines{"START_CONVENTIONS", "OBSERV_SAYS OFF", "OBSERV_PRESENT OFF", "PLAY_TIME 15", "MIN_RAIT 1700",
               "END_CONVENTIONS"});
    dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ButtonText(), "Ok");
    EXPECT_EQ(Shown(*dialog, "PLAY_TIME"), "15 минут");
    EXPECT_EQ(Shown(*dialog, "OBSERV_SAYS"), "Нет");
    EXPECT_EQ(Shown(*dialog, "MIN_RAIT"), "1700");
    EXPECT_FALSE(Enabled(*dialog, "PLAY_TIME"));
    EXPECT_TRUE(TakeSent().empty());
}

}
