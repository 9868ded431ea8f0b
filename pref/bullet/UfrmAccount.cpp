/*
 * A resizable tool window that shows the score sheet in an image filling its client area, redrawn
 * whenever the window is shown or resized. The painter callback supplies the TBullet to draw with,
 * so the form keeps no sheet of its own. A missing callback or a null result means nothing is
 * drawn.
 */
#include "UfrmAccount.h"

#include <utility>

namespace {

const int kMinWidth = 300;
const int kMinHeight = 336;

}

TfrmAccount::TfrmAccount(TComponent* AOwner, TPainter painter) : TForm(AOwner), painter_(std::move(painter))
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
    TBullet* bullet = painter_ ? painter_() : nullptr;
    if (!bullet)
        return;
    bullet->Draw(ImageForAccount->Picture()->Bitmap(), BulletData::bmFull);
    ImageForAccount->Invalidate();
}

void TfrmAccount::FormShow(TObject*)
{
    DrawSheet();
}

void TfrmAccount::FormResize(TObject*)
{
    // The bitmap is resized to the image first, because Draw takes the sheet's geometry from the
    // bitmap's size.
    ImageForAccount->Picture()->Bitmap()->SetSize(ImageForAccount->Width(), ImageForAccount->Height());
    DrawSheet();
}

void TfrmAccount::FormClose(TObject*, TCloseAction& Action)
{
    CloseClosure(this);
    Action = caFree;
}
