#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DealTableKit.h"
#include "HandClicks.h"

using tablekit::DealTable;
using tablekit::Markup;
using tablekit::Sent;
using tablekit::Text;

namespace {

// Four seated players, dave at the top; the deal dealt by bob with dave on the talon.
class FourSeatDeal : public DealTable {
protected:
    void SetUp() override
    {
        DealTable::SetUp();
        Line("TOP_PLAYER_IS dave");
        table_->Show();
        Line("START_DEAL bob 3 dave");
    }
};

}

TEST_F(FourSeatDeal, TheTalonHolderSitsOutOfTheContractTheRefusalAndTheHandChoice)
{
    EXPECT_EQ(Caption(), "Преферанс - <alice>. Раздача №3. Первый ход: bob. На прикупе: dave");
    EXPECT_EQ(Seat(3).GetRole(), TPlayer::rlSitsOut);
    EXPECT_EQ(Seat(1).GetRole(), TPlayer::rlBidding);

    Lines({"CALLS carl 6S", "WHISTS alice Y", "WHISTS bob N"});
    EXPECT_EQ(Seat(3).GetRole(), TPlayer::rlSitsOut);
    EXPECT_EQ(Seat(1).GetRole(), TPlayer::rlPasses);

    // The refusal shows the three players' parts; the talon holder's bubble goes.
    Line("START_ROUND");
    table_->ShowSpeech(3, "Думаю...", 0);
    Lines({"SUGGESTS carl carl 6", "NO_COMPROMICES alice"});
    const std::vector<std::string> bubbles = {"Вист", "Пас", "Играю " + Markup("6S")};
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(Bubble(seat), bubbles[seat]) << seat;
    EXPECT_FALSE(table_->iTopOffer->Visible());

    // The whister opens one of the two defenders' hands, never the talon holder's.
    Line("WAITING_FOR_CHOSE_HAND alice T:0:30");
    EXPECT_EQ(Text(table_->sbDropCards->Caption()), "alice");
    EXPECT_EQ(Text(table_->bAgree->Caption()), "bob");
    EXPECT_TRUE(table_->bAgree->Visible());
    TakeSent();
    SendMessageA(table_->bAgree->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(TakeSent(), Sent("HAND bob"));
}

TEST_F(FourSeatDeal, ANewDealAndAReplacedHolderMoveTheSeatOut)
{
    table_->ResetDeal();
    Line("START_DEAL carl 4 alice");
    EXPECT_EQ(Seat(0).GetRole(), TPlayer::rlSitsOut);
    EXPECT_EQ(Seat(3).GetRole(), TPlayer::rlBidding);
    // A holder who is not seated leaves the caption and the roles as they were.
    table_->ResetDeal();
    Line("START_DEAL carl 5 nobody");
    EXPECT_EQ(Caption(), "Преферанс - <alice>. Раздача №4. Первый ход: carl. На прикупе: alice");
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(Seat(seat).GetRole(), TPlayer::rlBidding) << seat;
}
