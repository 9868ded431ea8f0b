#pragma once
// A table of three seated players fed server lines, directly or through its input queue.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "PrefTableKit.h"
#include "TCard.h"
#include "TChat/TChat.h"
#include "TPlayer.h"
#include "UfrmError.h"
#include "form_interface/TPartyProducer.h"
#include "support/PartyDriver.h"
#include "support/TestEnv.h"

namespace tablekit {

// A bid in the mark-up that the bubbles and the history show.
inline std::string Markup(const char* bid)
{
    return BidToText(bid, true).CStr();
}

class DealTable : public PrefTable {
protected:
    void SetUp() override
    {
        PrefTable::SetUp();
        Reopen();
    }

    // A new table with alice (us), bob at the left and carl at the right.
    void Reopen()
    {
        CloseAll();
        table_ = OpenTable();
        for (const char* line : {"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl"})
            Line(line);
        TakeSent();
    }

    // Handled at once, as the queue hands it over.
    void Line(const std::string& line) { table_->ProcessCommand(TInputMessage(TablePath(), line.c_str())); }
    void Lines(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            Line(line);
    }
    // Through the party registry and the table's queue, as the lobby delivers it.
    static void Post(const std::string& line, const TPath& path = TablePath())
    {
        PartyProducer().ProcessCommand(path, line.c_str());
    }

    // Plays recorded lines through the table's queue, as the lobby delivers them.
    testenv::PartyDriver Driver()
    {
        testenv::PartyDriver::TParty party;
        party.address = "PREF 1 7";
        party.post = [this](const std::string& line, bool notice) {
            if (TfrmPref* table = Table())
                table->PostInput(TInputMessage(notice ? TPath() : TablePath(), line.c_str()));
        };
        party.settled = [this] {
            TfrmPref* table = Table();
            return !table || (table->QueuedCount() == 0 && table->LockCount() == 0);
        };
        party.takeSent = &PrefTable::TakeSent;
        return testenv::PartyDriver(party);
    }

    TPlayer& Seat(int seat)
    {
        TPlayer* player = table_->PlayerAtSeat(seat);
        if (!player)
            throw std::runtime_error("no player at the seat");
        return *player;
    }
    std::string Bubble(int seat) { return Text(Seat(seat).GetBubble().GetText()); }
    std::string Status() const { return Text(table_->StatusBar1->PanelText(0)); }
    std::string Caption() const { return Text(table_->Caption()); }
    int ChatLines() const { return table_->m_Chat->LineCount(); }

    // The caption and text of the error shown last, in the error window or a box; empty when none.
    std::pair<std::string, std::string> ShownError() const
    {
        if (auto* window = dynamic_cast<TfrmError*>(table_->m_ErrorForm))
            return {Text(window->Caption()), Text(window->Memo1->Text())};
        const std::vector<testenv::BoxSeen> boxes = Boxes();
        if (boxes.empty())
            return {};
        return {boxes.back().caption, boxes.back().text};
    }

    TfrmPref* table_ = nullptr;
};

}
