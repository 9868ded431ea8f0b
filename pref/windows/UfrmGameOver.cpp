/*
 * Builds the game-over window in code: a large centred label for the reason and two buttons at the
 * bottom. The reason is formatted by GameOverReason and cut by kMaxReason. When there is a table,
 * the buttons ask it to show the score sheet or, on close, to close itself.
 */
#include "UfrmGameOver.h"

#include "EndTexts.h"
#include "WindowParts.h"

using namespace windowparts;

namespace {

const int kButtonWidth = 90;

}

TfrmGameOver::TfrmGameOver(TComponent* AOwner, IGameOverOwner* table) : TForm(AOwner), table_(table)
{
    MakeToolWindow(this, "Конец", 380, 220);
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

    bClose = AddBottomButton(this, "Закрыть", client.Width() - kMargin, kButtonWidth,
                             TNotifyEvent(this, &TfrmGameOver::bCloseClick));
    // Placed to the left of the close button, with 6 pixels between the two.
    bShowBullet = AddBottomButton(this, "Пуля", bClose->Left() - 6, kButtonWidth,
                                  TNotifyEvent(this, &TfrmGameOver::bShowBulletClick));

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
    // The window is only hidden, not freed, while the table closes.
    Action = caHide;
    if (table_)
        table_->ForceClose();
}
