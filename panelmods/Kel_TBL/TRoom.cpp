/*
 * Sizes and draws a room item from the shared room picture and the room's title, wrapping the
 * title within the picture's width plus 20; the picture pointer must be non-null, since Prepare
 * and Draw dereference it.
 */
#include "TRoom.h"

#include "ItemColours.h"

TRoom::TRoom(TCanvasTbl* canvas, TBitmapTbl* picture, const stdString& name, const stdString& title)
    : TGlyph(canvas, nullptr), m_Picture(picture), m_Name(name), m_Title(title)
{
}

bool TRoom::Prepare()
{
    if (!TGlyph::Prepare())
        return false;
    const int width = m_Picture->GetWidth();
    TRect text(0, 0, width + 20, 100);
    // DT_CALCRECT only measures: the rectangle's bottom moves to the wrapped title's height, and
    // nothing is drawn.
    m_Canvas->DrawText(m_Title, &text, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    SetSize(width + 20, m_Picture->GetHeight() + text.Height());
    return true;
}

void TRoom::OnMouseUp(int x, int y, int button)
{
    throw 10;
}

void TRoom::Draw(TCanvasTbl* canvas)
{
    const int width = m_Picture->GetWidth();
    const int height = m_Picture->GetHeight();
    if (m_Picture->GetBitmapDC()) {
        // Centred: half the item's width less half the picture's width, which is 10 pixels in for
        // the 20 extra pixels Prepare added.
        TRect place(Width() / 2 - width / 2, 0, 0, 0);
        canvas->DrawWholeBitmap(&place, m_Picture);
    }
    canvas->SetBkMode(TRANSPARENT);
    TRect caption(0, height, Width(), Height());
    canvas->DrawShadowText(m_Title, &caption, DT_WORDBREAK | DT_CENTER, kCaptionColour, kCaptionShadow, true);
}
