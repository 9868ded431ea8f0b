#include "UfrmAccount.h"

namespace {

const int kMinWidth = 300;
const int kMinHeight = 336;

}

TfrmAccount::TfrmAccount(TComponent* AOwner, TBullet* bullet) : TForm(AOwner), bullet_(bullet)
{
    SetCaption("Пуля");
    SetBorderStyle(bsSizeToolWin);
    SetBorderIcons(biSystemMenu);
    Constraints.MinWidth = kMinWidth;
    Constraints.MinHeight = kMinHeight;
    ImageForAccount = new TImage(this);
    ImageForAccount->SetParent(this);
    ImageForAccount->SetAlign(alClient);
    SetBounds(Left(), Top(), kMinWidth, kMinHeight);
    OnShow = TNotifyEvent(this, &TfrmAccount::FormShow);
    OnResize = TNotifyEvent(this, &TfrmAccount::FormResize);
    OnClose = TCloseEvent(this, &TfrmAccount::FormClose);
}

void TfrmAccount::DrawSheet()
{
    if (!bullet_)
        return;
    bullet_->Draw(ImageForAccount->Picture()->Bitmap(), BulletData::bmFull);
    ImageForAccount->Invalidate();
}

void TfrmAccount::FormShow(TObject*)
{
    DrawSheet();
}

void TfrmAccount::FormResize(TObject*)
{
    ImageForAccount->Picture()->Bitmap()->SetSize(ImageForAccount->Width(), ImageForAccount->Height());
    DrawSheet();
}

void TfrmAccount::FormClose(TObject*, TCloseAction& Action)
{
    CloseClosure(this);
    Action = caFree;
}
