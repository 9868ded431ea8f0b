// The bidding dialog of the table.
#include "TfrmPref.h"
#include "UTrade.h"

void TfrmPref::ShowTradeWindow()
{
    // The dialog is made once and kept until m_TradeForm is cleared; the miser choice is set from
    // m_MiserOffer on every call.
    if (!m_TradeForm) {
        auto* dialog = new TfrmTrade(this);
        dialog->BidClosure = TClosure<const bcbAnsiString&>(this, &TfrmPref::OnTradeResult);
        dialog->CloseClosure = TNotifyEvent(this, &TfrmPref::OnChildFormClose);
        CentreOnPlayPanel(dialog);
        dialog->SetParentWindow(Handle());
        m_TradeForm = dialog;
    }
    auto* dialog = static_cast<TfrmTrade*>(m_TradeForm);
    if (m_MiserOffer)
        dialog->EnableMiser();
    else
        dialog->DisableMiser();
}

void TfrmPref::OnTradeResult(const bcbAnsiString& word)
{
    // REMIZE is sent in any state; other words go as OFFER in state 7 and as CALL in state 15.
    if (word == "REMIZE")
        SendCommand("GO_TO_REMIZE");
    else if (m_State.Is(7))
        SendCommand("OFFER " + word);
    else if (m_State.Is(15))
        SendCommand("CALL " + word);
    // In state 15 the action, with its call minimum, is kept for a retry, also after REMIZE.
    if (m_State.Is(15)) {
        KeepActionForRetry();
        m_KeptAction.callMinimum = m_CallMinimum;
    }
}

void TfrmPref::OfferCall(const bcbAnsiString& minimum)
{
    // Stored before the dialog opens so OnTradeResult can keep it for a retry.
    m_CallMinimum = minimum;
    DisableMiserOffer();
    ShowTradeWindow();
    auto* dialog = static_cast<TfrmTrade*>(m_TradeForm);
    dialog->SetCaption("Объявление игры");
    dialog->EnableBidsFrom(minimum);
    dialog->DisablePass();
    // Remize is offered only while WITHOUT_3 is 0.
    if (m_Conventions.rules[TPrefConventions::ckWithout3] != 0)
        dialog->DisableRemize();
    ShowChildForm(dialog);
}

void TfrmPref::Trade1Click(TObject*)
{
    if (IsObserver()) {
        ShowError("Информация", "Наблюдающий не имеет права торговаться");
        return;
    }
    if (!m_State.Is(7)) {
        ShowError("Информация", "Сейчас вы не можете торговаться");
        return;
    }
    // Checked before ShowTradeWindow, which creates the dialog.
    const bool fresh = !m_TradeForm;
    ShowTradeWindow();
    // A dialog freed by an earlier choice offers again what the prompt offered.
    if (fresh && !m_TradeOffer.Empty())
        m_TradeOffer.ApplyTo(*static_cast<TfrmTrade*>(m_TradeForm));
    ShowChildForm(m_TradeForm);
}
