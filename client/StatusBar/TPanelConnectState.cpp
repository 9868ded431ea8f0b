/*
 * Draws the chosen image-list picture centred in the panel. The picture goes onto an offscreen
 * bitmap that is first filled with the key colour, and is then drawn with transparency, so the key
 * colour does not show on the bar.
 */
#include "StatusBar/TPanelConnectState.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "vcl/ImgList.h"

namespace {
// Fills the picture's background before the image list draws on it; then taken as transparent.
const COLORREF KeyColour = RGB(255, 0, 255);
}

TPanelConnectState::TPanelConnectState(TPanelTbl* owner, TCustomImageList* images, unsigned char alignment)
    : TStatusBarPanelTbl(owner, alignment), m_Images(images)
{
    // The panel is 4 px wider than one picture.
    SetLayoutWidth(images->Width() + 4);
}

void TPanelConnectState::Paint(TCanvasTbl* canvas, TRect* rect)
{
    const int w = m_Images->Width();
    const int h = m_Images->Height();
    TBitmapTbl picture;
    picture.CreateBitmap(canvas->GetHandle(), w, h);
    HBRUSH key = ::CreateSolidBrush(KeyColour);
    RECT all{0, 0, w, h};
    ::FillRect(picture.GetBitmapDC(), &all, key);
    ::DeleteObject(key);
    // If the image list fails to draw the index, nothing is painted.
    if (!m_Images->Draw(picture.GetBitmapDC(), 0, 0, m_Image))
        return;
    picture.SetTransparent(true);
    const BYTE oldMode = canvas->SetMaskMode(1);
    // Centring plus one pixel: e.g. a 20 px panel and a 16 px picture give left 10 - 8 + 1 = 3.
    TRect place(GetWidth() / 2 - w / 2 + 1, GetHeight() / 2 - h / 2 + 1, 0, 0);
    place.right = place.left + w;
    place.bottom = place.top + h;
    canvas->DrawWholeBitmap(&place, &picture);
    // Restores the canvas's mask mode for later drawing.
    canvas->SetMaskMode(oldMode);
}

void TPanelConnectState::SetImage(int index)
{
    m_Image = index;
    Invalidate();
}
