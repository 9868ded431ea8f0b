// Clicks on the four hands: the discard's selection and the card played.
#include "TConteinerCards.h"
#include "TPlayer.h"
#include "TfrmPref.h"

namespace {

// State value in which our own hand may play a card; ClickOurHand tests it only after the discard
// state.
const unsigned char kOurMove = 40;
// These three are the states tested by the side-hand click methods; only in the matching state
// does a click on that hand reach OnPlayerClickCardArea.
const unsigned char kMoveForLeft = 44;
const unsigned char kMoveForRight = 45;
const unsigned char kMoveForTop = 46;
// Bid level that CanPlayCard treats as no trump: a hand void in the led suit may then play any
// card.
const unsigned char kNoTrump = 5;
// DROP_CARDS: a double click plays; a first click raises.
const unsigned char kDoubleClick = 1;
// In this mode the first mouse-up raises a card and a mouse-up on the already raised card plays
// it; any mode other than these two plays on the first mouse-up.
const unsigned char kRaiseFirst = 2;

using TSeatClick = void (TfrmPref::*)(int, int);

// A left-button release either stores the point for the coming double click or acts at once. A
// right release opens the context menu in any mode, and other buttons do nothing. The point is
// stored because the double-click event carries no coordinates.
void HandMouseUp(TfrmPref& table, TSeatClick click, TObject* sender, TMouseButton button, int x, int y)
{
    if (button == mbLeft) {
        if (table.m_Settings.MoveMode == kDoubleClick) {
            table.m_ClickPos[0] = x;
            table.m_ClickPos[1] = y;
        } else {
            (table.*click)(x, y);
        }
    } else if (button == mbRight) {
        table.ShowContextMenu(sender, x, y);
    }
}

// Replays the point saved by HandMouseUp. Outside double-click mode the mouse-ups of a double
// click have already acted, so this does nothing and the card is not handled again.
void HandDblClick(TfrmPref& table, TSeatClick click)
{
    if (table.m_Settings.MoveMode == kDoubleClick)
        (table.*click)(table.m_ClickPos[0], table.m_ClickPos[1]);
}

}

// Each seat's image forwards to the shared helpers with its own click method, so the four handler
// pairs differ only in the seat they act on.
void TfrmPref::ImageOurPlayerMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    HandMouseUp(*this, &TfrmPref::ClickOurHand, Sender, Button, X, Y);
}

void TfrmPref::ImageOurPlayerDblClick(TObject*)
{
    HandDblClick(*this, &TfrmPref::ClickOurHand);
}

void TfrmPref::ImageLeftPlayerMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    HandMouseUp(*this, &TfrmPref::ClickLeftHand, Sender, Button, X, Y);
}

void TfrmPref::ImageLeftPlayerDblClick(TObject*)
{
    HandDblClick(*this, &TfrmPref::ClickLeftHand);
}

void TfrmPref::ImageRightPlayerMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    HandMouseUp(*this, &TfrmPref::ClickRightHand, Sender, Button, X, Y);
}

void TfrmPref::ImageRightPlayerDblClick(TObject*)
{
    HandDblClick(*this, &TfrmPref::ClickRightHand);
}

void TfrmPref::iTopCardsMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    HandMouseUp(*this, &TfrmPref::ClickTopHand, Sender, Button, X, Y);
}

void TfrmPref::iTopCardsDblClick(TObject*)
{
    HandDblClick(*this, &TfrmPref::ClickTopHand);
}

void TfrmPref::ClickOurHand(int x, int y)
{
    // State 0 is set once a move has been sent or played, so clicks are ignored until the server
    // asks again; observers never act.
    if (IsObserver() || m_State.Is(0))
        return;
    // While our discard is awaited, clicks only toggle selection, and the drop button is enabled
    // just when the hand reports two selected.
    if (m_State.Is(rpsWaitForOurDrop)) {
        if (!m_OurPlayer)
            return;
        TPlayerCards& hand = m_OurPlayer->GetHand();
        hand.ToggleSelectAt(x, y);
        sbDropCards->SetEnabled(hand.HasTwoSelected());
    } else if (m_State.Is(kOurMove)) {
        // A null m_OurPlayer here reaches the error message in OnPlayerClickCardArea, unlike the
        // silent return in the discard branch.
        OnPlayerClickCardArea(m_OurPlayer, x, y);
    }
}

void TfrmPref::ClickLeftHand(int x, int y)
{
    // A side hand is playable only in that seat's move state, which is how moving for another
    // player is allowed.
    if (!IsObserver() && m_LeftPlayer && m_State.Is(kMoveForLeft))
        OnPlayerClickCardArea(m_LeftPlayer, x, y);
}

void TfrmPref::ClickRightHand(int x, int y)
{
    if (!IsObserver() && m_RightPlayer && m_State.Is(kMoveForRight))
        OnPlayerClickCardArea(m_RightPlayer, x, y);
}

void TfrmPref::ClickTopHand(int x, int y)
{
    if (!IsObserver() && m_TopPlayer && m_State.Is(kMoveForTop))
        OnPlayerClickCardArea(m_TopPlayer, x, y);
}

// Turns a click point into a MOVE command for the card under it, after the follow rules and the
// raise mode allow it.
void TfrmPref::OnPlayerClickCardArea(TPlayer* player, int x, int y)
{
    // A seat with no player is reported instead of dereferenced.
    if (!player) {
        ShowError("TfrmPref::OnPlayerClickCardArea: Warning", "_Player == NULL");
        return;
    }
    TPlayerCards& hand = player->GetHand();
    TRCard* card = hand.GetCardAt(x, y);
    // Clicks between cards, or on a card the follow rules forbid, are ignored without feedback.
    if (!card || !CanPlayCard(hand, *card))
        return;
    // In raise mode, a first click on an unraised card moves the raise to it; clicking it again
    // falls through and plays it.
    if (m_Settings.MoveMode == kRaiseFirst && !card->IsSelected()) {
        hand.ClearSelection();
        card->Select();
        return;
    }
    // Saved before sending, so an ERROR reply can take the action back through TakeBackAction.
    KeepActionForRetry();
    SendCommand("MOVE " + player->GetName() + " " + CardToText(*card, true));
    // Clearing the state blocks further clicks until the next move request, so one click sends one
    // MOVE.
    m_State.Set(0);
    hand.ResetHover();
}

bool TfrmPref::CanPlayCard(const TSortContCards& hand, const TCard& card)
{
    // Leading a trick allows any card, as does having no trick object.
    if (!m_Trick || m_Trick->GetCount() == 0)
        return true;
    const unsigned char led = m_Trick->GetCard(0)->GetSuit();
    if (card.GetSuit() == led)
        return true;
    // Holding the led suit forces following it.
    if (hand.GetSuitCount(led) > 0)
        return false;
    if (m_BidLevel == kNoTrump)
        return true;
    // m_BidLevel is compared with suit values here. A void hand may trump, and may throw another
    // suit only when it also holds no trump. For example, with hearts led, spades trump, no hearts
    // held but a spade held, a club is refused and a spade allowed.
    if (card.GetSuit() == m_BidLevel)
        return true;
    return hand.GetSuitCount(m_BidLevel) == 0;
}
