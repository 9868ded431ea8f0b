/*
 * Implements the PrefTable fixture. It swaps the table's send, tray and sound hooks for recorders
 * that append to three file-level lists, writes skins, sounds and a fresh prams file below the
 * program's folder, and opens or finds the party at TablePath through the party registry. The
 * lists are shared by every table in the process, so SetUp empties them, and each Take call hands
 * over what was recorded and leaves the list empty.
 */
#include "PrefTableKit.h"

#include <stdexcept>

#include "ProgramFolder/ProgramFolder.h"
#include "UfrmError.h"
#include "form_interface/TPartyProducer.h"
#include "support/PrefTableFiles.h"
#include "support/TestEnv.h"

namespace tablekit {

namespace {
std::vector<std::string> g_sent;
std::vector<TTrayCall> g_tray;
std::vector<std::string> g_sounds;

void Send(const char* line)
{
    g_sent.push_back(line);
}

BOOL RecordTray(DWORD message, NOTIFYICONDATAA* data)
{
    g_tray.push_back({message, data->cbSize, data->hWnd, data->uID, data->uFlags, data->uCallbackMessage,
                      data->hIcon != nullptr, data->szTip});
    return TRUE;
}

BOOL RecordSound(const char* sound, DWORD)
{
    g_sounds.push_back(sound);
    return TRUE;
}

// Swapping with an empty container returns the records and empties the source in one step, so two
// Takes never return the same entry.
template <class T> T Take(T& items)
{
    T taken;
    taken.swap(items);
    return taken;
}
}

TPath TablePath()
{
    TPath path;
    path.SetName("alice");
    path.Append("PREF");
    path.Append("1");
    path.Append("7");
    return path;
}

std::string PrefTable::Root()
{
    return ProgramFolder().c_str();
}

void PrefTable::WritePrams(const std::string& form)
{
    preftable::WritePrams(Root(), preftable::PramsForm(form));
}

void PrefTable::SetUp()
{
    g_sent.clear();
    g_tray.clear();
    g_sounds.clear();
    // The old hooks are kept so that TearDown can put them back after the parties are closed.
    oldTray_ = SetNotifyIconFunc(RecordTray);
    oldSound_ = SetPlaySoundFunc(RecordSound);
    prefskin::WriteSkins(Root());
    preftable::WriteSounds(Root());
    WritePrams("fresh");
}

void PrefTable::TearDown()
{
    CloseAll();
    SetNotifyIconFunc(oldTray_);
    SetPlaySoundFunc(oldSound_);
}

::testing::AssertionResult PrefTable::Open()
{
    // An AddParty result of 1 counts as opened; any other result fails with the caption and text
    // of each box that was shown.
    if (PartyProducer().AddParty<TfrmPref>(0, Send, TablePath()) == 1)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult refused = ::testing::AssertionFailure() << "the party registry refused the table";
    for (const testenv::BoxSeen& box : Boxes())
        refused << "; a box \"" << box.caption << "\": " << box.text;
    return refused;
}

TfrmPref* PrefTable::OpenTable()
{
    const ::testing::AssertionResult opened = Open();
    if (!opened)
        throw std::runtime_error(opened.message());
    TfrmPref* table = Table();
    if (!table)
        throw std::runtime_error("the party opened without a window");
    return table;
}

TfrmPref* PrefTable::Table() const
{
    _ThreadWndClsBase* party = PartyProducer().FindParty(TablePath());
    // The party's form is cast to TfrmPref, the type Open creates it as; a missing party gives
    // nullptr.
    return party ? static_cast<TfrmPref*>(party->GetForm()) : nullptr;
}

bool PrefTable::WaitGone(DWORD ms) const
{
    return testenv::WaitFor([this] { return Table() == nullptr; }, ms);
}

void PrefTable::CloseAll()
{
    PartyProducer().DeleteAllParty();
    testenv::Pump(20);
}

void PrefTable::ExpectOneBox(const std::string& caption, const std::string& text) const
{
    const std::vector<testenv::BoxSeen> boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, caption);
    EXPECT_EQ(boxes[0].text, text);
}

void PrefTable::ExpectErrorWindow(const std::string& caption, const std::string& text) const
{
    EXPECT_TRUE(Boxes().empty());
    TfrmPref* table = Table();
    ASSERT_NE(table, nullptr);
    auto* window = static_cast<TfrmError*>(table->m_ErrorForm);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(Text(window->Caption()), caption);
    std::string shown = Text(window->Memo1->Lines()->Text());
    // Trailing CR and LF are dropped so that the memo's final line break does not fail the
    // comparison.
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
        shown.pop_back();
    EXPECT_EQ(shown, text);
}

std::vector<std::string> PrefTable::TakeSent()
{
    return Take(g_sent);
}

std::vector<TTrayCall> PrefTable::TakeTray()
{
    return Take(g_tray);
}

std::vector<std::string> PrefTable::TakeSounds()
{
    return Take(g_sounds);
}

}
