/*
 * Tests the preference table's options dialog by driving its real windows the way a user would.
 * Each test starts with a speechs.ini whose phrase keys have gaps and sit between two other
 * sections; the table is then opened, shown and brought to the front. Tests open the dialog
 * through its menu item and change controls with button clicks, typed text or mouse drags. They
 * then save or cancel and compare the settings record, prams.ini and speechs.ini with what they
 * expect. Save and Cancel both clear the table's m_OptionsForm, so Dialog() is only valid between
 * ShowDialog() and one of them.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PrefTableKit.h"
#include "UfrmOptions.h"
#include "support/Pointer.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

using tablekit::PrefTable;
using tablekit::Text;

namespace {

// The quick phrases of the program's "speechs.ini" with keys that have gaps, between two
// sections of the lobby.
const char* const kSpeechsFile = "[LOBBY]\r\n"
                                 "NICK=alice\r\n"
                                 "[SPEECHS]\r\n"
                                 "3=Привет\r\n"
                                 "7=Удачи=всем\r\n"
                                 "10=  Пока  \r\n"
                                 "[ROOMS]\r\n"
                                 "LAST=Преферанс\r\n";

std::vector<std::string> Section(const std::string& path, const char* section)
{
    // The API fills the buffer with null-separated "key=value" strings and returns the characters
    // written, not counting the final null; an absent section returns 0 and yields an empty
    // vector.
    std::vector<char> buffer(32768);
    const DWORD length = GetPrivateProfileSectionA(section, buffer.data(), DWORD(buffer.size()), path.c_str());
    std::vector<std::string> lines;
    // Each step skips the string just read plus its null: "NICK=alice" has 10 characters, so i
    // goes from 0 to 11.
    for (DWORD i = 0; i < length; i += DWORD(lines.back().size()) + 1)
        lines.emplace_back(&buffer[i]);
    return lines;
}

std::vector<std::string> Items(TListBox* list)
{
    std::vector<std::string> items;
    // Reads the control's item list first, then checks that the list box window shows the same
    // texts in the same order.
    for (int i = 0; i < list->Items()->Count(); ++i)
        items.push_back(Text(list->Items()->Strings[i]));
    // What the window itself shows.
    const int shown = int(SendMessageA(list->Handle(), LB_GETCOUNT, 0, 0));
    EXPECT_EQ(shown, int(items.size()));
    // Bounded by both counts so a count mismatch, already reported above, cannot read past either
    // list.
    for (int i = 0; i < shown && i < int(items.size()); ++i) {
        char text[512] = "";
        SendMessageA(list->Handle(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(items[i], text);
    }
    return items;
}

std::vector<std::string> Phrases(const TSpeechTxt& phrases)
{
    std::vector<std::string> texts;
    for (int i = 0; i < phrases.GetCount(); ++i)
        texts.push_back(Text(phrases.GetAt(i)));
    return texts;
}

// A click of the user on a button, check box or radio button of the dialog.
void Press(TWinControl* control)
{
    // BM_CLICK sends the control a press and release, so its click handlers and any check toggling
    // run as for a real click.
    SendMessageA(control->Handle(), BM_CLICK, 0, 0);
    testenv::Pump(10);
}

// The screen point of the middle of the list item.
POINT ItemPoint(TListBox* list, int index)
{
    RECT item{};
    // LB_GETITEMRECT gives client coordinates; the midpoint is turned into screen coordinates
    // because the pointer helpers move in screen space. For example, an item from top 16 to bottom
    // 32 gives y 24.
    SendMessageA(list->Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list->Handle(), &at);
    return at;
}

// A press at from, moves in steps to to, and, when release is set, the release there: as the
// user's mouse makes them.
void MouseDrag(POINT from, POINT to, bool release)
{
    testenv::MovePointer(from);
    testenv::PressButton(testenv::MouseButton::Left);
    // Four intermediate moves, each from + delta*step/4 in integer arithmetic: from x 10 to x 30
    // gives 15, 20, 25, 30, so the last step lands exactly on the target.
    for (int step = 1; step <= 4; ++step)
        testenv::MovePointer(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
    // With release false the left button stays down, leaving the caller to end the drag and
    // release the button.
    if (release)
        testenv::ReleaseButton(testenv::MouseButton::Left);
}

class OptionsDialog : public PrefTable {
protected:
    void SetUp() override
    {
        PrefTable::SetUp();
        // Written before Open so the table loads these phrases; binary mode keeps the \r\n line
        // ends exactly as given.
        std::ofstream(SpeechsPath(), std::ios::binary) << kSpeechsFile;
        ASSERT_TRUE(PrefTable::Open());
        table_ = Table();
        table_->Show();
        // Mouse tests need the table in front; the drag tests wait for this again before moving
        // the pointer.
        SetForegroundWindow(table_->Handle());
        testenv::Pump(50);
    }
    void TearDown() override
    {
        PrefTable::TearDown();
        // Removed after the base teardown so every test starts from the file SetUp writes.
        DeleteFileA(SpeechsPath().c_str());
    }

    static std::string SpeechsPath() { return Root() + "speechs.ini"; }

    // The dialog as the menu item opens it.
    TfrmOptions* ShowDialog()
    {
        // Clicking the menu item creates the dialog or shows the existing one; Dialog() then reads
        // it from the table.
        table_->mmOptions->Click();
        testenv::Pump(20);
        return Dialog();
    }
    // Null whenever no dialog is open, including right after Save or Cancel.
    TfrmOptions* Dialog() const { return static_cast<TfrmOptions*>(table_->m_OptionsForm); }

    // "Сохранить"; the dialog closes and the table forgets it.
    void Save()
    {
        Press(Dialog()->bApply);
        // Saving must both close the dialog and clear the table's pointer to it.
        EXPECT_EQ(table_->m_OptionsForm, nullptr);
        testenv::Pump(20);
    }

    void Select(int index)
    {
        Dialog()->m_SpeechsList->SetItemIndex(index);
        // Setting ItemIndex does not run the list's click handler, so it is called here to make
        // the edit follow the selection; index -1 leaves the edit empty.
        Dialog()->m_SpeechsListClick(Dialog()->m_SpeechsList);
    }
    void Type(const char* text) { Dialog()->m_TextMessage->SetText(text); }
    std::string Edit() const { return Text(Dialog()->m_TextMessage->Text()); }

    TfrmPref* table_ = nullptr;
};

// sort indexes rbSort1 to rbSort4 (0 to 3) and move indexes rbSingle, rbDouble and rbUp (0 to 2);
// larger values stand for records no radio button can show.
struct TRecordCase {
    unsigned char sort, move;
    bool descending, raise, params, conventions;
};

// The checks the dialog shows for the record.
TRecordCase Shown(const TfrmOptions& d, const TRecordCase& record)
{
    // Starts as a copy so a mode with no checked button keeps the record's value.
    TRecordCase shown = record;
    const TRadioButton* sorts[] = {d.rbSort1, d.rbSort2, d.rbSort3, d.rbSort4};
    const TRadioButton* moves[] = {d.rbSingle, d.rbDouble, d.rbUp};
    int checkedSorts = 0, checkedMoves = 0;
    for (int i = 0; i < 4; ++i)
        if (sorts[i]->Checked()) {
            shown.sort = static_cast<unsigned char>(i);
            ++checkedSorts;
        }
    for (int i = 0; i < 3; ++i)
        if (moves[i]->Checked()) {
            shown.move = static_cast<unsigned char>(i);
            ++checkedMoves;
        }
    // An in-range mode must check exactly one button of its group; an out-of-range one must check
    // none.
    EXPECT_EQ(checkedSorts, record.sort < 4 ? 1 : 0);
    EXPECT_EQ(checkedMoves, record.move < 3 ? 1 : 0);
    shown.descending = d.m_DescSort->Checked();
    shown.raise = d.CheckBox1->Checked();
    shown.params = d.cbAutosetParams->Checked();
    shown.conventions = d.cbAutosetConv->Checked();
    return shown;
}

void ExpectRecord(const TPrefSettings& s, const TRecordCase& c)
{
    EXPECT_EQ(s.SortMode, c.sort);
    EXPECT_EQ(s.MoveMode, c.move);
    EXPECT_EQ(s.Descending, c.descending);
    EXPECT_EQ(s.RaiseTalon, c.raise);
    EXPECT_EQ(s.LoadParams, c.params);
    EXPECT_EQ(s.LoadConventions, c.conventions);
}

}

TEST_F(OptionsDialog, EachControlShowsItsFieldAndSavingWritesItBack)
{
    // Sort and move modes out of range check no button, and saving keeps them.
    const TRecordCase cases[] = {
        {0, 0, false, true, false, true}, {1, 1, true, false, true, false}, {2, 2, false, false, false, false},
        {3, 0, true, true, true, true},   {9, 7, false, true, true, false},
    };
    // Each case is written into the record, shown, and then saved without any click; the record
    // must come back unchanged, including the out-of-range 9 and 7.
    for (const TRecordCase& c : cases) {
        SCOPED_TRACE(int(c.sort));
        TPrefSettings& s = table_->m_Settings;
        s.SortMode = c.sort;
        s.MoveMode = c.move;
        s.Descending = c.descending;
        s.RaiseTalon = c.raise;
        s.LoadParams = c.params;
        s.LoadConventions = c.conventions;
        TfrmOptions* dialog = ShowDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->Visible());
        const TRecordCase shown = Shown(*dialog, c);
        EXPECT_EQ(shown.descending, c.descending);
        EXPECT_EQ(shown.raise, c.raise);
        EXPECT_EQ(shown.params, c.params);
        EXPECT_EQ(shown.conventions, c.conventions);
        if (c.sort < 4) {
            EXPECT_EQ(shown.sort, c.sort);
        }
        if (c.move < 3) {
            EXPECT_EQ(shown.move, c.move);
        }
        Save();
        ExpectRecord(s, c);
    }

    // Every control changed by the user's clicks reaches the record and "prams.ini".
    TfrmOptions* dialog = ShowDialog();
    // The record still holds the last case {9, 7, false, true, true, false}: rbSort2 makes sort 1,
    // rbUp makes move 2, and the four check boxes toggle to true, false, false, true, which gives
    // the record expected below.
    for (TWinControl* control : {static_cast<TWinControl*>(dialog->rbSort2), static_cast<TWinControl*>(dialog->rbUp),
                                 static_cast<TWinControl*>(dialog->m_DescSort),
                                 static_cast<TWinControl*>(dialog->CheckBox1),
                                 static_cast<TWinControl*>(dialog->cbAutosetParams),
                                 static_cast<TWinControl*>(dialog->cbAutosetConv)})
        Press(control);
    Save();
    ExpectRecord(table_->m_Settings, {1, 2, true, false, false, true});
    const std::string prams = Root() + "PREF\\prams.ini";
    for (const char* key : {"SORT_CARDS_MODE=1", "DROP_CARDS=2", "DESC_SORT=1", "BOUGHT_DRAWUP=0", "LOAD_PARAMS=0",
                            "LOAD_CONVENTIONS=1"}) {
        // The section is read again for each key, and each key must appear as an exact "KEY=value"
        // line.
        const std::vector<std::string> general = Section(prams, "GENERAL");
        EXPECT_NE(std::find(general.begin(), general.end(), key), general.end()) << key;
    }
}

TEST_F(OptionsDialog, TheDialogIsAChildOfTheTableCaptionedParametersWithTwoPages)
{
    TfrmOptions* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog->Caption()), "Параметры");
    EXPECT_EQ(GetParent(dialog->Handle()), table_->Handle());
    EXPECT_EQ(Text(dialog->tsGeneral->Caption()), "Общие");
    EXPECT_EQ(Text(dialog->tsPhrases->Caption()), "Быстрые сообщения");
    EXPECT_EQ(Edit(), "Быстрое сообщение, которое будет доступно в чате");
    testenv::Pump(100);
    testenv::SaveScreenshot(table_->Handle(), "pref_options_general");
    dialog->PageControl1->SetActivePage(dialog->tsPhrases);
    // SetActivePage does not run the page control's change handler, so it is called directly; the
    // handler must then focus the phrase edit.
    dialog->PageControl1Change(dialog->PageControl1);
    testenv::Pump(100);
    EXPECT_TRUE(dialog->m_TextMessage->Focused());
    testenv::SaveScreenshot(dialog->Handle(), "pref_options_phrases");

    // "Отмена" writes nothing; the table forgets the dialog and makes a new one next time.
    table_->m_Settings.SortMode = 0;
    // The dialog's radio button moves to the third sort mode, but Cancel must leave the record at
    // 0.
    Press(dialog->rbSort3);
    Press(dialog->bCancel);
    EXPECT_EQ(table_->m_OptionsForm, nullptr);
    testenv::Pump(20);
    EXPECT_EQ(table_->m_Settings.SortMode, 0);
    // After Cancel, the menu item must build a new dialog.
    EXPECT_NE(ShowDialog(), nullptr);
}

TEST_F(OptionsDialog, TrayOffDisablesTheSoundBoxKeepingItsCheck)
{
    TPrefSettings& s = table_->m_Settings;
    TfrmOptions* dialog = ShowDialog();
    // A fresh fixture starts with both tray notification and sound on, and the sound box enabled.
    EXPECT_TRUE(dialog->cbTrayNotify->Checked());
    EXPECT_TRUE(dialog->cbPlaySound->Checked());
    EXPECT_TRUE(dialog->cbPlaySound->Enabled());
    Press(dialog->cbTrayNotify);
    EXPECT_FALSE(dialog->cbPlaySound->Enabled());
    EXPECT_TRUE(dialog->cbPlaySound->Checked());
    // Drops any tray calls made so far, so only the calls made by Save are counted.
    TakeTray();
    Save();
    EXPECT_FALSE(s.Tray);
    EXPECT_TRUE(s.Sound);
    // Turning the tray off must remove the icon with a single NIM_DELETE while the sound setting
    // stays true.
    std::vector<tablekit::TTrayCall> calls = TakeTray();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, DWORD(NIM_DELETE));

    // With the tray off the sound box is shown unchecked and disabled, whatever the sound.
    dialog = ShowDialog();
    EXPECT_FALSE(dialog->cbTrayNotify->Checked());
    EXPECT_FALSE(dialog->cbPlaySound->Checked());
    EXPECT_FALSE(dialog->cbPlaySound->Enabled());
    Press(dialog->cbTrayNotify);
    EXPECT_TRUE(dialog->cbPlaySound->Enabled());
    Save();
    EXPECT_TRUE(s.Tray);
    // The sound box was shown unchecked while the tray was off, so saving after re-enabling the
    // tray stores Sound as false.
    EXPECT_FALSE(s.Sound);
    // The icon is made anew.
    calls = TakeTray();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].message, DWORD(NIM_DELETE));
    EXPECT_EQ(calls[1].message, DWORD(NIM_ADD));
}

TEST_F(OptionsDialog, TheSoundSwitchHandsTheRecordAgainToAShownDialog)
{
    TfrmOptions* dialog = ShowDialog();
    Press(dialog->m_DescSort);
    // While the dialog is visible, switching sound off reloads every control from the record,
    // undoing the unsaved DescSort press.
    table_->SoundOff();
    EXPECT_FALSE(dialog->cbPlaySound->Checked());
    // Every control is reset to the record.
    EXPECT_FALSE(dialog->m_DescSort->Checked());
    table_->SoundOn();
    EXPECT_TRUE(dialog->cbPlaySound->Checked());

    dialog->Hide();
    // A hidden dialog is not updated: its box keeps the checked state.
    table_->SoundOff();
    EXPECT_TRUE(dialog->cbPlaySound->Checked());
}

TEST_F(OptionsDialog, PhrasesAreEditedInAWorkingCopyAndSavedRenumberedFromZero)
{
    // The keys 3, 7 and 10 load in file order; the second "=" stays part of the value, and the
    // padded "  Пока  " is expected without its spaces.
    const std::vector<std::string> stored{"Привет", "Удачи=всем", "Пока"};
    EXPECT_EQ(Phrases(table_->m_Settings.Phrases), stored);
    ShowDialog();
    // A second opening shows each phrase once.
    TListBox* list = ShowDialog()->m_SpeechsList;
    EXPECT_EQ(Items(list), stored);

    Select(1);
    EXPECT_EQ(Edit(), "Удачи=всем");
    Type("Новая");
    // Button1 inserts the edit's text before the selected phrase and clears the edit, so the
    // selection moves from index 1 to 2 with "Удачи=всем".
    Press(Dialog()->Button1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Привет", "Новая", "Удачи=всем", "Пока"}));
    EXPECT_EQ(Edit(), "");
    EXPECT_EQ(list->ItemIndex(), 2) << "the selection stays with its phrase";

    // Enter in the edit adds too; without a selection at the end.
    Select(-1);
    EXPECT_EQ(Edit(), "");
    Type("В конец");
    // Enter posted to the edit adds the text the same way; with no selection the phrase goes to
    // the end.
    PostMessageA(Dialog()->m_TextMessage->Handle(), WM_CHAR, '\r', 0);
    testenv::Pump(20);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Привет", "Новая", "Удачи=всем", "Пока", "В конец"}));

    Select(0);
    Type("Здравствуйте");
    // m_Change replaces the selected phrase; after Select(-1) the next press appends "Ещё"
    // instead.
    Press(Dialog()->m_Change);
    Select(-1);
    Type("Ещё");
    Press(Dialog()->m_Change);
    EXPECT_EQ(Items(list),
              (std::vector<std::string>{"Здравствуйте", "Новая", "Удачи=всем", "Пока", "В конец", "Ещё"}));

    Select(3);
    // Deleting index 3 removes "Пока" and leaves no selection, so the second press removes
    // nothing.
    Press(Dialog()->m_Delete);
    EXPECT_EQ(list->ItemIndex(), -1);
    Press(Dialog()->m_Delete);
    const std::vector<std::string> edited{"Здравствуйте", "Новая", "Удачи=всем", "В конец", "Ещё"};
    EXPECT_EQ(Items(list), edited);
    EXPECT_EQ(Phrases(table_->m_Settings.Phrases), stored) << "the record changes only on saving";

    Save();
    EXPECT_EQ(Phrases(table_->m_Settings.Phrases), edited);
    // Saving writes the working copy under keys renumbered from 0 and leaves the other sections as
    // they were.
    EXPECT_EQ(Section(SpeechsPath(), "SPEECHS"), (std::vector<std::string>{"0=Здравствуйте", "1=Новая",
                                                                           "2=Удачи=всем", "3=В конец", "4=Ещё"}));
    EXPECT_EQ(Section(SpeechsPath(), "LOBBY"), std::vector<std::string>{"NICK=alice"});
    EXPECT_EQ(Section(SpeechsPath(), "ROOMS"), std::vector<std::string>{"LAST=Преферанс"});

    // Cleared and saved: the section goes, the lobby's stay.
    ShowDialog();
    Press(Dialog()->m_Clear);
    EXPECT_TRUE(Items(Dialog()->m_SpeechsList).empty());
    Save();
    EXPECT_EQ(table_->m_Settings.Phrases.GetCount(), 0);
    // After Clear and Save the whole SPEECHS section is gone, not just its keys.
    EXPECT_TRUE(Section(SpeechsPath(), "SPEECHS").empty());
    EXPECT_EQ(Section(SpeechsPath(), "LOBBY"), std::vector<std::string>{"NICK=alice"});
}

// A list that holds as many phrases as a file keeps refuses another with a box, whether it is
// added or put in by "Изменить" without a selection; what is saved comes back whole.
TEST_F(OptionsDialog, TheDialogRefusesThe201stPhraseWithABox)
{
    std::string file = "[SPEECHS]\r\n";
    // Fills the file to exactly kMaxPhrases phrases; Load reads it again into the record.
    for (int i = 0; i < TSpeechTxt::kMaxPhrases; ++i)
        file += std::to_string(i) + "=Фраза " + std::to_string(i) + "\r\n";
    std::ofstream(SpeechsPath(), std::ios::binary) << file;
    table_->m_Settings.Phrases.Load();
    ASSERT_EQ(table_->m_Settings.Phrases.GetCount(), TSpeechTxt::kMaxPhrases);
    TListBox* list = ShowDialog()->m_SpeechsList;
    ASSERT_EQ(list->Items()->Count(), TSpeechTxt::kMaxPhrases);
    size_t boxes = 0;
    // With no selection, both adding and changing must be refused: the count stays full and each
    // press adds exactly one box.
    for (TButton* button : {Dialog()->Button1, Dialog()->m_Change}) {
        SCOPED_TRACE(Text(button->Caption()));
        Select(-1);
        Type("Лишняя");
        Press(button);
        EXPECT_EQ(list->Items()->Count(), TSpeechTxt::kMaxPhrases);
        const std::vector<testenv::BoxSeen> seen = Boxes();
        ASSERT_EQ(seen.size(), ++boxes);
        EXPECT_EQ(seen.back().caption, "Параметры");
        EXPECT_EQ(seen.back().text, "Быстрых сообщений не может быть больше 200");
    }
    Select(0);
    // Deleting one phrase frees a slot, so the next add appends without a box, and after saving
    // and loading the last phrase is the new one.
    Press(Dialog()->m_Delete);
    Type("Последняя");
    Press(Dialog()->Button1);
    EXPECT_EQ(Boxes().size(), boxes);
    Save();
    table_->m_Settings.Phrases.Load();
    ASSERT_EQ(table_->m_Settings.Phrases.GetCount(), TSpeechTxt::kMaxPhrases);
    EXPECT_EQ(Text(table_->m_Settings.Phrases.GetAt(TSpeechTxt::kMaxPhrases - 1)), "Последняя");
}

TEST_F(OptionsDialog, SavingWithoutChangesRenumbersTheStoredKeys)
{
    // Saving with nothing changed still rewrites the gapped keys 3, 7 and 10 as 0, 1 and 2.
    table_->m_Settings.Tray = false;
    ShowDialog();
    EXPECT_EQ(Items(Dialog()->m_SpeechsList), (std::vector<std::string>{"Привет", "Удачи=всем", "Пока"}));
    Save();
    EXPECT_EQ(Section(SpeechsPath(), "SPEECHS"), (std::vector<std::string>{"0=Привет", "1=Удачи=всем", "2=Пока"}));
}

// Settings files the table may not write: "Сохранить" still closes the dialog and the table still
// quits its party. Only the settings box may come up, naming the file; it is shown once a run, so
// an earlier test of this program may have had it.
TEST_F(OptionsDialog, WithReadOnlySettingsSavingAndQuittingGoOnAfterOneBox)
{
    const std::string prams = Root() + "PREF\\prams.ini";
    const auto fileText = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The write-protected speechs.ini cannot be written, but saving must still close the dialog
    // and update the record, and prams.ini still gets USE_TRAY=1.
    testenv::WriteProtectedFile speechsProtected(SpeechsPath());
    table_->m_Settings.Tray = false;
    ShowDialog();
    Press(Dialog()->cbTrayNotify);
    Save();
    EXPECT_TRUE(table_->m_Settings.Tray);
    EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "USE_TRAY", -1, prams.c_str()), 1) << "the writable file is written";

    // The bytes of prams.ini are taken before it is protected, so the test can check that quitting
    // leaves the file unchanged.
    const std::string pramsBefore = fileText(prams);
    testenv::WriteProtectedFile pramsProtected(prams);
    // Drops lines sent earlier, so the count below covers only the quit.
    TakeSent();
    table_->mmQuit->Click();
    EXPECT_TRUE(WaitGone());
    const std::vector<std::string> sent = TakeSent();
    // Exactly one line containing QUIT must be sent even though neither settings file can be
    // written.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.find("QUIT") != std::string::npos; }),
              1);
    EXPECT_EQ(fileText(SpeechsPath()), kSpeechsFile);
    EXPECT_EQ(fileText(prams), pramsBefore);
    const std::vector<testenv::BoxSeen> boxes = Boxes();
    // At most one box may appear, because it comes up only once a run.
    ASSERT_LE(boxes.size(), 1u);
    for (const testenv::BoxSeen& box : boxes) {
        EXPECT_EQ(box.caption, "Настройки не сохранены");
        EXPECT_NE(box.text.find("speechs.ini"), std::string::npos) << box.text;
    }
}

TEST_F(OptionsDialog, APhraseDraggedWithTheMouseOntoAnotherExchangesWithIt)
{
    TfrmOptions* dialog = ShowDialog();
    dialog->PageControl1->SetActivePage(dialog->tsPhrases);
    TListBox* list = dialog->m_SpeechsList;
    testenv::Pump(50);
    // Waits up to 5000 ms for the table to be in front, since the drag needs real mouse input to
    // reach the list.
    ASSERT_TRUE(testenv::WaitFor([&] { return SetForegroundWindow(table_->Handle()) && GetForegroundWindow() == table_->Handle(); }, 5000));

    MouseDrag(ItemPoint(list, 0), ItemPoint(list, 2), true);
    // The list is polled for up to 3000 ms: dropping item 0 onto item 2 swaps the two and leaves
    // the middle item in place.
    ASSERT_TRUE(testenv::WaitFor([&] { return Items(list)[0] == "Пока"; }, 3000));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Пока", "Удачи=всем", "Привет"}));
    EXPECT_EQ(Edit(), "Привет") << "the press selected the dragged phrase";
    EXPECT_FALSE(list->Dragging());
    testenv::SaveScreenshot(dialog->Handle(), "pref_options_dragged");

    // Dropped where there is no phrase: nothing changes.
    RECT client{};
    GetClientRect(list->Handle(), &client);
    // A point 4 pixels above the client bottom, below the three items, so the drop has no target
    // phrase.
    POINT below{client.right / 2, client.bottom - 4};
    ClientToScreen(list->Handle(), &below);
    MouseDrag(ItemPoint(list, 1), below, true);
    testenv::Pump(300);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Пока", "Удачи=всем", "Привет"}));
    // The press alone selected item 1, and the failed drop keeps that selection.
    EXPECT_EQ(list->ItemIndex(), 1);

    // A press and release without a move only selects.
    MouseDrag(ItemPoint(list, 2), ItemPoint(list, 2), true);
    ASSERT_TRUE(testenv::WaitFor([&] { return list->ItemIndex() == 2; }, 3000));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Пока", "Удачи=всем", "Привет"}));
}

namespace {

// Runs once the drag is under way: a line that closes the table is given to it.
struct DragCloser {
    // Static because a timer callback gets no user pointer; it must be set before the timer starts
    // and stay valid while the timer runs.
    static DragCloser* current;
    TfrmPref* table = nullptr;
    TListBox* list = nullptr;
    bool posted = false;
    bool sawDrag = false;

    // A thread timer callback, run only when this thread dispatches messages; it waits until the
    // list reports a drag.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        DragCloser& closer = *current;
        // posted makes sure only one closing line is sent, however many ticks follow.
        if (closer.posted || !closer.list->Dragging())
            return;
        closer.sawDrag = true;
        closer.posted = true;
        // SERVER_LOST is posted as input to the table while the drag is still under way.
        closer.table->PostInput(TInputMessage(TPath(), "SERVER_LOST"));
    }
};
DragCloser* DragCloser::current = nullptr;

}

TEST_F(OptionsDialog, ALineClosingTheTableDuringADragIsSafe)
{
    TfrmOptions* dialog = ShowDialog();
    dialog->PageControl1->SetActivePage(dialog->tsPhrases);
    testenv::Pump(50);
    ASSERT_TRUE(testenv::WaitFor([&] { return SetForegroundWindow(table_->Handle()) && GetForegroundWindow() == table_->Handle(); }, 5000));
    DragCloser closer;
    closer.table = table_;
    closer.list = dialog->m_SpeechsList;
    DragCloser::current = &closer;
    // A thread timer with a null window, firing every 30 ms.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, &DragCloser::Tick);
    // The button stays down: only the line ends the drag.
    MouseDrag(ItemPoint(closer.list, 0), ItemPoint(closer.list, 2), false);
    const bool gone = WaitGone();
    // The timer is killed before current is cleared, because Tick dereferences current without a
    // null check.
    KillTimer(nullptr, timer);
    DragCloser::current = nullptr;
    EXPECT_TRUE(closer.sawDrag);
    EXPECT_TRUE(gone);
    // Releases the button held since the drag so later tests do not start with it down.
    testenv::ReleaseButton(testenv::MouseButton::Left);
    testenv::Pump(100);
}
