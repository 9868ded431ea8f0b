#include "TBackLevel.h"

#include "ClientExceptions.h"
#include "ItemColours.h"
#include <algorithm>

namespace {

const char* const kCaption = "Назад";

}

TBackLevel::TBackLevel(TCanvasTbl* canvas, TSendEvent* sender, const TBitmapTbl& picture, const stdString& name)
    : TGlyph(canvas, sender), m_Name(name)
{
    if (picture.GetBitmapDC())
        m_Picture.Assign(picture);
}

bool TBackLevel::Prepare()
{
    if (!TGlyph::Prepare())
        return false;
    const int width = std::max(m_Picture.GetWidth(), m_Canvas->TextWidth(kCaption));
    SetSize(width, m_Canvas->TextHeight(kCaption) + m_Picture.GetHeight() + 4);
    return true;
}

void TBackLevel::OnMouseUp(int x, int y, int button)
{
    const int left = PictureLeft();
    const int width = m_Picture.GetWidth();
    if (!m_Picture.GetBitmapDC()) {
        // No picture: the caption is all there is to click.
        if (x < 0 || x > Width() || y < 0 || y > Height())
            return;
    } else if (x < left || x > width || y < 0 || y > width - left + m_Picture.GetHeight()) {
        return;
    }
    if (m_Picture.IsTransparent() && m_Picture.GetPixel(x - left, y) == m_Picture.GetTransparentColor())
        return;
    SendCommand(stdString("LEAVE"));
    throw EUnload();
}

void TBackLevel::Draw(TCanvasTbl* canvas)
{
    const int height = m_Picture.GetHeight();
    if (m_Picture.GetBitmapDC()) {
        TRect place(PictureLeft(), 0, 0, 0);
        canvas->DrawWholeBitmap(&place, &m_Picture);
    }
    canvas->SetBkMode(TRANSPARENT);
    TRect caption(0, height, Width(), height + 20);
    canvas->DrawShadowText(stdString(kCaption), &caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER, kCaptionColour,
                           kCaptionShadow, true);
}
