#include "UfrmGameOver.h"

#include "EndTexts.h"

namespace {

const int kWidth = 380;
const int kHeight = 220;
const int kMargin = 8;
const int kButtonWidth = 90;
const int kButtonHeight = 25;

}

TfrmGameOver::TfrmGameOver(TComponent* AOwner, IGameOverOwner* table) : TForm(AOwner), table_(table)
{
    SetCaption("Конец");
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(biSystemMenu);
    SetBounds(Left(), Top(), kWidth, kHeight);
    const TRect client = ClientRect();
    const int buttonTop = client.Height() - kMargin - kButtonHeight;

    Label1 = new TLabel(this);
    Label1->SetParent(this);
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);
    Label1->SetAlignment(taCenter);
    Label1->SetColor(clInfoBk);
    Label1->Font()->SetName("Courier New");
    Label1->Font()->SetHeight(-21);
    Label1->Font()->SetStyle(fsBold);
    Label1->Font()->SetColor(clOlive);
    Label1->SetBounds(kMargin, kMargin, client.Width() - 2 * kMargin, buttonTop - 2 * kMargin);

    bClose = new TButton(this);
    bClose->SetParent(this);
    bClose->SetCaption("Закрыть");
    bClose->SetBounds(client.Width() - kMargin - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    bClose->OnClick = TNotifyEvent(this, &TfrmGameOver::bCloseClick);

    bShowBullet = new TButton(this);
    bShowBullet->SetParent(this);
    bShowBullet->SetCaption("Пуля");
    bShowBullet->SetBounds(bClose->Left() - 6 - kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    bShowBullet->OnClick = TNotifyEvent(this, &TfrmGameOver::bShowBulletClick);

    OnClose = TCloseEvent(this, &TfrmGameOver::FormClose);
}

void TfrmGameOver::SetReason(const bcbAnsiString& text)
{
    Label1->SetCaption(GameOverReason(text, bcbAnsiString(Label1->Caption())).SubString(0, kMaxReason));
}

void TfrmGameOver::bShowBulletClick(TObject*)
{
    if (table_)
        table_->ShowBulletWindow();
}

void TfrmGameOver::bCloseClick(TObject*)
{
    Close();
}

void TfrmGameOver::FormClose(TObject*, TCloseAction& Action)
{
    Action = caHide;
    if (table_)
        table_->ForceClose();
}
