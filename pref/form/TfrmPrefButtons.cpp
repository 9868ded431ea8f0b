// The three action buttons above our hand and the answers they send.
#include <vector>

#include "TPlayer.h"
#include "TfrmPref.h"

namespace {

// m_State values of the prompts that these three buttons answer.
const unsigned char kWhist = 19;
const unsigned char kPlaySelf = 23;
const unsigned char kPlayType = 27;
const unsigned char kTakeBought = 31;
const unsigned char kChooseHand = 35;

}

// The button's meaning depends on the prompt. It sends the discard, WHIST Y, PLAY_SELF Y,
// PLAY_TYPE L or TAKE_BOUGHT N, or it picks a hand. In the learn state it resets the deal and
// continues, and in any other state it refuses the settlement.
void TfrmPref::sbDropCardsClick(TObject*)
{
    // The discard needs two selected cards of our hand.
    if (m_State.Is(rpsWaitForOurDrop) && (!m_OurPlayer || !m_OurPlayer->GetHand().HasTwoSelected()))
        return;
    KeepActionForRetry();
    HideActionButtons();
    if (m_State.Is(rpsWaitForOurDrop)) {
        SendDrop();
    } else if (m_State.Is(kWhist)) {
        // SendChoice checks that the state is still kWhist, so the state is cleared only after the
        // call.
        SendChoice(2);
        m_State.Set(0);
    } else if (m_State.Is(kPlaySelf)) {
        SendCommand("PLAY_SELF Y");
        m_State.Set(0);
    } else if (m_State.Is(kPlayType)) {
        SendChoice(4);
        m_State.Set(0);
    } else if (m_State.Is(kTakeBought)) {
        SendCommand("TAKE_BOUGHT N");
        m_State.Set(0);
    } else if (m_State.Is(kChooseHand)) {
        // SendHand takes the seat from this button's Tag and clears the state itself.
        SendHand(sbDropCards);
    } else if (m_State.Is(rpsGameLearn)) {
        ResetDeal();
        SendCommand("CONTINUE_GAME");
    } else {
        SendCommand("NO_COMPROMICE");
    }
}

// Whist sends WHIST N and play type sends PLAY_TYPE D, and in those two cases m_State is left as
// it is. In any state not listed, the pending settlement is accepted with m_SuggestTo and
// m_SuggestValue.
void TfrmPref::bAgreeClick(TObject*)
{
    KeepActionForRetry();
    HideActionButtons();
    if (m_State.Is(kWhist)) {
        SendChoice(1);
    } else if (m_State.Is(kPlaySelf)) {
        SendCommand("PLAY_SELF N");
        m_State.Set(0);
    } else if (m_State.Is(kPlayType)) {
        SendChoice(5);
    } else if (m_State.Is(kTakeBought)) {
        SendCommand("TAKE_BOUGHT Y");
        m_State.Set(0);
    } else if (m_State.Is(kChooseHand)) {
        SendHand(bAgree);
    } else {
        SendCommand("SUGGEST " + m_SuggestTo + " " + bcbAnsiString(m_SuggestValue));
    }
}

// Answers only the whist prompt, with WHIST H. In any other state the button is just hidden.
void TfrmPref::bHalfWhistClick(TObject*)
{
    KeepActionForRetry();
    HideActionButtons();
    if (m_State.Is(kWhist))
        SendChoice(3);
}

// Shows the hint text after the first '|' in status panel 0, or the whole hint if it has no '|'.
// For example, "ab|cd" shows "cd".
void TfrmPref::bHalfWhistMouseMove(TObject* Sender, TShiftState, int, int)
{
    const auto* button = dynamic_cast<TButton*>(Sender);
    if (!button || !button->Visible() || button->Hint.IsEmpty())
        return;
    const int bar = button->Hint.Pos("|");
    StatusBar1->SetPanelText(0, bar ? button->Hint.SubString(bar + 1, button->Hint.Length() - bar) : button->Hint);
}

// Codes 1 to 3 send WHIST N, Y or H, and only in the whist state. Codes 4 and 5 send PLAY_TYPE L
// or D, and only in the play-type state. Any other code or state sends nothing.
void TfrmPref::SendChoice(int code)
{
    static const char* const kWhists[] = {"WHIST N", "WHIST Y", "WHIST H"};
    static const char* const kPlayTypes[] = {"PLAY_TYPE L", "PLAY_TYPE D"};
    if (code >= 1 && code <= 3 && m_State.Is(kWhist))
        SendCommand(kWhists[code - 1]);
    else if (code >= 4 && code <= 5 && m_State.Is(kPlayType))
        SendCommand(kPlayTypes[code - 4]);
}

// Expects two selected cards in our hand, which sbDropCardsClick checks. It sends both cards,
// keeps copies in m_KeptAction and takes them out of the hand.
void TfrmPref::SendDrop()
{
    TPlayerCards& hand = m_OurPlayer->GetHand();
    std::vector<int> chosen;
    for (int i = 0; i < hand.Count() && chosen.size() < 2; ++i)
        if (hand.At(i).IsSelected())
            chosen.push_back(i);
    bcbAnsiString words = CardToText(hand.At(chosen[0]), true) + " " + CardToText(hand.At(chosen[1]), true);
    words.Trim(" ");
    SendCommand("DROP " + words);
    // Kept aside in hand order until the server takes the discard.
    for (int index : chosen) {
        const TRCard& card = hand.At(index);
        m_KeptAction.cards.push_back({card.GetRank(), card.GetSuit(), card.IsSelected()});
    }
    // The higher index is removed first, so chosen[0] still points at its card.
    hand.RemoveCardAt(chosen[1]);
    hand.RemoveCardAt(chosen[0]);
    hand.ResetHover();
    m_OurPlayer->DrawCards();
    m_State.Set(0);
}

void TfrmPref::SendHand(TButton* button)
{
    // The Tag must be a seat from 0 to 3. An empty seat sends nothing and keeps the prompt state.
    if (button->Tag < 0 || button->Tag > 3)
        return;
    TPlayer* player = PlayerAtSeat(static_cast<BYTE>(button->Tag));
    if (!player)
        return;
    SendCommand("HAND " + player->GetName());
    m_State.Set(0);
}
