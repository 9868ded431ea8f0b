#include "UfrmError.h"

namespace {

const int kWidth = 340;
const int kHeight = 190;
const int kMargin = 8;
const int kButtonWidth = 110;
const int kButtonHeight = 25;

}

TfrmError::TfrmError(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Информация");
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(biSystemMenu);
    SetBounds(Left(), Top(), kWidth, kHeight);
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

    bClose = new TButton(this);
    bClose->SetParent(this);
    bClose->SetCaption("Закрыть");
    bClose->SetBounds(client.Width() - kMargin - kButtonWidth, client.Height() - kMargin - kButtonHeight,
                      kButtonWidth, kButtonHeight);
    bClose->SetAnchors(akRight | akBottom);
    bClose->OnClick = TNotifyEvent(this, &TfrmError::bCloseClick);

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
    if (ticks_ >= length_)
        bCloseClick(bClose);
    else
        ShowSecondsLeft(length_ - ticks_);
}

void TfrmError::bCloseClick(TObject*)
{
    CloseTimer->SetEnabled(false);
    ticks_ = 0;
    ModalResult = mrOk;
    Close();
}

void TfrmError::FormShow(TObject*)
{
    StartCountdown(kSeconds);
}

void TfrmError::FormClose(TObject*, TCloseAction& Action)
{
    CloseClosure(this);
    Action = caFree;
}
