#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PrefTableKit.h"
#include "TPlayer.h"
#include "support/TestEnv.h"

namespace tablekit {

// The shown table of alice with players seated by the test; the players are taken off the table
// and freed before it closes.
class SeatedTable : public PrefTable {
protected:
    void SetUp() override
    {
        PrefTable::SetUp();
        table_ = OpenTable();
        table_->Show();
        testenv::Pump(50);
    }

    void TearDown() override
    {
        if (table_ && Table() == table_) {
            table_->m_Players.clear();
            table_->m_OurPlayer = table_->m_LeftPlayer = table_->m_RightPlayer = table_->m_TopPlayer = nullptr;
        }
        for (TPlayer* player : players_)
            delete player;
        PrefTable::TearDown();
    }

    // A player at the seat (0 our, 1 left, 2 right, 3 top) on that seat's pictures and strip.
    TPlayer* Seat(const char* name, BYTE seat)
    {
        TfrmPref& t = *table_;
        TImage* hands[] = {t.ImageOurPlayer, t.ImageLeftPlayer, t.ImageRightPlayer, t.iTopCards};
        TImage* bubbles[] = {t.ImageForOurSay, t.ImageForLeftSay, t.ImageForRightSay, t.iTopOffer};
        TSafeState* strips[] = {t.m_OurState, t.m_LeftState, t.m_RightState, t.m_TopState};
        TPlayer** fields[] = {&t.m_OurPlayer, &t.m_LeftPlayer, &t.m_RightPlayer, &t.m_TopPlayer};
        auto* player = new TPlayer(table_, hands[seat], strips[seat], bubbles[seat], name, seat, t.m_Pictures);
        players_.push_back(player);
        t.m_Players.push_back(player);
        *fields[seat] = player;
        return player;
    }

    // alice at the bottom, bob left, carl right.
    void SeatThree()
    {
        Seat("alice", 0);
        Seat("bob", 1);
        Seat("carl", 2);
    }

    // A rule of the conventions set ON (true) or OFF.
    void SetRule(TPrefConventions::TKey key, bool on) { table_->m_Conventions.rules[key] = on ? 0 : 1; }

    TfrmPref* table_ = nullptr;
    std::vector<TPlayer*> players_;
};

}
