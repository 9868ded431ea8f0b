/*
 * Builds the error window in code: a read-only memo for the message and a close button whose
 * caption counts the seconds down on a one-second timer. Showing the window or setting new text
 * restarts the count from kSeconds. When the count runs out, the button's click handler closes the
 * window, which calls CloseClosure and frees itself.
 */
#include "UfrmError.h"

#include "WindowParts.h"

using namespace windowparts;

TfrmError::TfrmError(TComponent* AOwner) : TForm(AOwner)
{
    MakeToolWindow(this, "Информация", 340, 190);
    const TRect client = ClientRect();

    Memo1 = new TMemo(this);
    Memo1->SetParent(this);
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssVertical);
    Memo1->SetColor(clInfoBk);
    Memo1->Font()->SetColor(clOlive);
    Memo1->Font()->SetStyle(fsBold);
    Memo1->SetBounds(kMargin, kMargin, client.Width() - 2 * kMargin,
                     client.Height() - 3 * kMargin - kButtonHeight);
    Memo1->SetAnchors(akLeft | akTop | akRight | akBottom);

    bClose = AddBottomButton(this, "Закрыть", client.Width() - kMargin, 110, TNotifyEvent(this, &TfrmError::bCloseClick));
    bClose->SetAnchors(akRight | akBottom);

    CloseTimer = new TTimer(this);
    CloseTimer->SetEnabled(false);
    CloseTimer->SetInterval(1000);
    CloseTimer->OnTimer = TNotifyEvent(this, &TfrmError::CloseTimerTimer);

    OnShow = TNotifyEvent(this, &TfrmError::FormShow);
    OnClose = TCloseEvent(this, &TfrmError::FormClose);
}

void TfrmError::SetErrorText(const bcbAnsiString& text)
{
    Memo1->Lines()->Clear();
    Memo1->Lines()->SetText(text.SubString(0, kMaxText));
    StartCountdown(kSeconds);
}

void TfrmError::ShowSecondsLeft(int seconds)
{
    // The "c" is a Latin letter.
    bClose->SetCaption("Закрыть (" + IntToStr(seconds) + " c)");
}

void TfrmError::StartCountdown(int seconds)
{
    ticks_ = 0;
    length_ = seconds;
    ShowSecondsLeft(seconds);
    CloseTimer->SetEnabled(true);
}

void TfrmError::CloseTimerTimer(TObject*)
{
    ++ticks_;
    // With 25 seconds, the caption reads 1 s after tick 24, and tick 25 closes the window.
    if (ticks_ >= length_)
        bCloseClick(bClose);
    else
        ShowSecondsLeft(length_ - ticks_);
}

void TfrmError::bCloseClick(TObject*)
{
    // The timer stops first so that no tick fires again while the window closes.
    CloseTimer->SetEnabled(false);
    ticks_ = 0;
    // Close ends a modal show with "Cancel": the result is set after it.
    Close();
    ModalResult = mrOk;
}

void TfrmError::FormShow(TObject*)
{
    // Restarts the count so that it begins when the window appears.
    StartCountdown(kSeconds);
}

void TfrmError::FormClose(TObject*, TCloseAction& Action)
{
    CloseClosure(this);
    Action = caFree;
}
