/*
 * Lays out and draws the back item as its picture centred over a single-line caption. A release on
 * either part sends the leave command and then throws EUnload. Prepare sets the size, and both the
 * hit tests and the drawing work out the picture's left edge from that size, so Prepare must run
 * before them.
 */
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
    // A source without a DC is not copied, so m_Picture stays empty: OnPicture then never hits,
    // and only the caption sizes and draws the item.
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
    if (!OnPicture(x, y) && !OnCaption(x, y))
        return;
    // The command goes out before the throw, because EUnload leaves the method and the page acts
    // on it.
    SendCommand(stdString("LEAVE"));
    throw EUnload();
}

bool TBackLevel::OnPicture(int x, int y) const
{
    // Example: a picture 40 wide on an item 60 wide has its left edge at 10, so only x from 10 to
    // 49 can hit it.
    const int left = PictureLeft();
    if (!m_Picture.GetBitmapDC() || x < left || x >= left + m_Picture.GetWidth() || y < 0 ||
        y >= m_Picture.GetHeight())
        return false;
    // On a transparent picture, pixels of the transparent colour count as misses, so a click
    // through its see-through parts does not leave.
    return !m_Picture.IsTransparent() || m_Picture.GetPixel(x - left, y) != m_Picture.GetTransparentColor();
}

bool TBackLevel::OnCaption(int x, int y) const
{
    // The hit area is the item's full width, from the picture's bottom edge down.
    return x >= 0 && x < Width() && y >= m_Picture.GetHeight() && y < Height();
}

void TBackLevel::Draw(TCanvasTbl* canvas)
{
    const int height = m_Picture.GetHeight();
    if (m_Picture.GetBitmapDC()) {
        TRect place(PictureLeft(), 0, 0, 0);
        canvas->DrawWholeBitmap(&place, &m_Picture);
    }
    canvas->SetBkMode(TRANSPARENT);
    // The caption band is 20 pixels high and starts at the picture's bottom, whatever height
    // Prepare gave the item.
    TRect caption(0, height, Width(), height + 20);
    canvas->DrawShadowText(stdString(kCaption), &caption, DT_SINGLELINE | DT_VCENTER | DT_CENTER, kCaptionColour,
                           kCaptionShadow, true);
}
