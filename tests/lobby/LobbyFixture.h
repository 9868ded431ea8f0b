#pragma once
#include "Lobby/TfrmMClient.h"
#include "support/Boxes.h"
#include "support/TestEnv.h"
#include "vcl/RichEdit.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

// A lobby window of this process, without a login window or a connection, fed with
// queued server lines.
class LobbyFixture : public ::testing::Test {
protected:
    void SetUp() override { lobby_.reset(new TfrmMClient(nullptr)); }
    void TearDown() override { lobby_.reset(); }

    // Queues the plain line as the parser does and lets the window drain it.
    void Line(const std::string& text) { Item(text, false, "-", "-", "-", qrLobby); }
    void Item(const std::string& text, bool envelope, const char* club, const char* room, const char* table,
              TQueRoute route)
    {
        lobby_->QueueLine(MakeItem(text, envelope, club, room, table, route));
        testenv::Pump(0);
        WaitChatShown();
    }
    static TMessageQueItem MakeItem(const std::string& text, bool envelope, const char* club, const char* room,
                                    const char* table, TQueRoute route)
    {
        TMessageQueItem item;
        item.Route = route;
        item.Envelope = envelope;
        item.Club = club;
        item.Room = room;
        item.Table = table;
        item.Text = text.c_str();
        item.Word = text.substr(0, text.find(' ')).c_str();
        return item;
    }
    // Queues the plain line without draining: a batch ends at the next Drain.
    void Queue(const std::string& text) { Queue(*lobby_, text); }

public:
    static void Queue(TfrmMClient& lobby, const std::string& text)
    {
        TMessageQueItem item;
        item.Club = "-";
        item.Room = "-";
        item.Table = "-";
        item.Text = text.c_str();
        item.Word = text.substr(0, text.find(' ')).c_str();
        lobby.QueueLine(item);
    }

protected:
    void Drain() { testenv::Pump(0); }
    // Pumps until no chat line or other change waits for the controls (a change that follows a
    // recent one waits for the controls' next refresh).
    void WaitChatShown()
    {
        ASSERT_TRUE(testenv::WaitFor([&] { return !lobby_->ChatFeed().HasPending() && !lobby_->RefreshPending(); },
                                     2000));
    }
    int ChatCount() { return lobby_->Chat()->Lines()->Count(); }
    std::string ChatLine(int index) { return (*lobby_->Chat()->Lines())[index].c_str(); }

    std::unique_ptr<TfrmMClient> lobby_;
};
