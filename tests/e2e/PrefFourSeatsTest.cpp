#include "PrefClient.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <string>

// A four-player deal in the real ZarvoClient.exe whose dealer, dave at the top, holds the talon:
// he sits out of the bidding, the contract, the hand choice and the settlement.
namespace {

const char Command[] = "expect COMMAND PREF 1 7 ";
const int kSpeechDownLeft = 2;
const int kSpeechDownRight = 3;
const int kSpeechUpRight = 5;

class PrefFourSeats : public testing::Test {
protected:
    // Whether the table shows a bubble of the element: the picture of the element.
    bool BubbleShown(HWND table, int element) const
    {
        POINT at{};
        return FindColour(table, prefskin::ElementColour(look_, element), at);
    }

    // Whether the table shows the top seat's bubble.
    bool TopBubbleShown(HWND table) const { return BubbleShown(table, kSpeechUpRight); }

    const prefskin::TSkinLook& look_ = prefskin::StandardLook();
    std::unique_ptr<LobbyClient> client_;
};

TEST_F(PrefFourSeats, TheDealerOnTheTalonSitsOutFromTheBiddingToTheSettlement)
{
    const std::string script =
        JoinedPartyScript({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "TOP_PLAYER_IS dave",
                           "CONVENTIONS", "PLAY_KIND SOCHI", "PARTY_END POOL 10", "PLAYERS 4", "END_CONVENTIONS"}) +
        Sends({"QUIT_MASK +-+++--", "START_DEAL bob 1 dave", "YOUR_CARDS AS KS QS JS 10S 9S AH KH 7C 7D",
               "SHIRT_CARDS bob 10", "SHIRT_CARDS carl 10", "SHIRT_BOUGHT", "WAITING_FOR_OFFER bob 6S WB T:0:30",
               "OFFERS bob 6S", "WAITING_FOR_OFFER carl 7S WB T:0:30", "OFFERS carl 7S",
               "WAITING_FOR_OFFER alice 8S WB T:0:30"}) +
        Command + "OFFER P\n" +
        Sends({"OFFERS alice P", "WAITING_FOR_OFFER bob 8S WB T:0:30", "OFFERS bob P", "CALLS carl 7S",
               "WHISTS alice Y", "WHISTS bob N", "WAITING_FOR_CHOSE_HAND alice T:0:30"}) +
        Command + "HAND bob\n" +
        Sends({"HANDS alice bob", "START_ROUND", "SUGGESTS carl carl 7"}) + Command + "NO_COMPROMICE\n" +
        Send("NO_COMPROMICES alice") + "expect CHAT_EX PREF/1/7 Сидит\n" +
        Sends({"PARTY_FINISH +------", "GAME_OVER LE"}) + "expect LOGOUT\n";
    testenv::FakeServer server(script);
    client_.reset(new LobbyClient("pref-four-seats", server, IDNO));
    AddPref(client_->folder, true);
    client_->lobby->Say("партия");

    const HWND conventions = WaitForWindow(client_->Id(), "Соглашения");
    ASSERT_NE(conventions, nullptr) << server.Finish().message;
    const HWND accept = ChildWithText(conventions, "Принять");
    ASSERT_NE(accept, nullptr);
    ASSERT_TRUE(testenv::WaitFor([&] { return ButtonOnScreen(accept) && ReachedAt(accept, Middle(accept)); }, 10000))
        << WhatAClickMeets(accept);
    UserClickMiddle(accept);
    const HWND table = testenv::FindProcessWindow(client_->Id(), "Преферанс - <alice>", true);
    ASSERT_NE(table, nullptr);

    // The bidding: dave is named on the talon, is never asked and says nothing; alice passes.
    HWND bidding = nullptr;
    ASSERT_TRUE(testenv::WaitFor([&] { return (bidding = ChildStartingWith(table, "Торговля")) != nullptr; }, 20000))
        << server.Finish().message;
    EXPECT_NE(TextOf(table).find("На прикупе: dave"), std::string::npos) << TextOf(table);
    // The table painted with the bidding's bubbles, of both shapes, before dave's is looked for.
    EXPECT_TRUE(testenv::WaitFor(
        [&] { return BubbleShown(table, kSpeechDownLeft) && BubbleShown(table, kSpeechDownRight); }))
        << "the bidding's bubbles";
    EXPECT_FALSE(TopBubbleShown(table));
    testenv::SaveScreenshot(table, "pref-four-seats-bidding.png");
    const HWND pass = ChildWithText(bidding, "Пас");
    ASSERT_NE(pass, nullptr);
    UserClickMiddle(pass);

    // carl plays seven spades, alice whists, bob passes: alice opens one of the two defenders'
    // hands, hers or bob's, never the dealer's.
    const HWND bob = WaitForChildWithText(table, "bob");
    ASSERT_NE(bob, nullptr) << server.Finish().message;
    EXPECT_NE(ChildWithText(table, "alice"), nullptr);
    EXPECT_EQ(ChildWithText(table, "dave"), nullptr);
    testenv::Pump(300);
    testenv::SaveScreenshot(table, "pref-four-seats-hand-choice.png");
    UserClickMiddle(bob);

    // carl's offer: everyone thinks it over, dave too; alice refuses and each shows his part
    // again, the dealer's bubble gone.
    const HWND refuse = WaitForChildWithText(table, "Не согласен");
    ASSERT_NE(refuse, nullptr) << server.Finish().message;
    EXPECT_TRUE(testenv::WaitFor([&] { return TopBubbleShown(table); }, 5000)) << "dave thinks the offer over";
    UserClickMiddle(refuse);
    EXPECT_TRUE(testenv::WaitFor([&] { return !TopBubbleShown(table); }, 20000)) << server.Finish().message;
    testenv::Pump(300);
    testenv::SaveScreenshot(table, "pref-four-seats-settlement.png");
    ChatAtTable(table, L"Сидит");

    ASSERT_TRUE(CloseAtThePartysEnd(table)) << server.Finish().message;
    PostMessageA(client_->lobby->Handle(), WM_CLOSE, 0, 0);
    testenv::FakeServer::Result r = server.Finish();
    EXPECT_TRUE(r.passed) << r.message;
    EXPECT_TRUE(ClosesWithCodeZero(*client_->process));
    EXPECT_TRUE(client_->answerer->Boxes().empty());
}

}
