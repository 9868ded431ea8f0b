// An answer sent to the server is kept until the next line of the deal: an error in its place
// gives the player the same choice again.
#include "TPlayer.h"
#include "TfrmPref.h"

void TfrmPref::KeepActionForRetry()
{
    TKeptAction kept;
    kept.kept = true;
    kept.state = m_State.Get();
    for (TButton* button : {sbDropCards, bAgree, bHalfWhist})
        kept.buttons.push_back({button, button->Visible(), button->Enabled(), button->Caption(), button->Hint,
                                button->Tag});
    m_KeptAction = kept;
}

void TfrmPref::TakeBackAction()
{
    if (!m_KeptAction.kept)
        return;
    const TKeptAction kept = m_KeptAction;
    ForgetAction();
    m_State.Set(kept.state);
    for (const TKeptAction::TButtonLook& look : kept.buttons) {
        look.button->SetCaption(look.caption);
        look.button->Hint = look.hint;
        look.button->Tag = look.tag;
        look.button->SetEnabled(look.enabled);
        look.button->SetVisible(look.visible);
    }
    if (m_OurPlayer && !kept.cards.empty()) {
        TPlayerCards& hand = m_OurPlayer->GetHand();
        for (const TKeptAction::TKeptCard& card : kept.cards)
            hand.AddCard(card.rank, card.suit, card.selected);
        hand.SortCard();
        hand.Draw();
    }
    ArrangeActionButtons();
    if (!kept.callMinimum.IsEmpty())
        OfferCall(kept.callMinimum);
}

void TfrmPref::ForgetAction()
{
    m_KeptAction = TKeptAction();
}
