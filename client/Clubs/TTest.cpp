/*
 * Draws one club button and reacts to the mouse over it. The picture is centred across the
 * button's width, and the caption and count text are drawn below it as shadowed single lines.
 * Prepare sizes the button, and only after the base's Prepare succeeds. A mouse-up anywhere calls
 * the stored callback. Moving over an opaque pixel of the picture sets the cursor that Prepare
 * kept.
 */
#include "Clubs/TTest.h"

namespace {

const COLORREF kTextColour = RGB(244, 187, 53);
const COLORREF kShadowColour = RGB(69, 90, 87);
const int kCaptionHeight = 40;

}

TTest::TTest(TCanvasTbl* canvas, const TBitmapTbl& picture, const bcbAnsiString& name, const bcbAnsiString& caption,
             TClubClick onClick)
    : TGlyph(canvas, nullptr), m_Club(name), m_Caption(caption), m_OnClick(std::move(onClick))
{
    m_Picture.Assign(picture);
}

bool TTest::Prepare()
{
    if (!TGlyph::Prepare())
        return false;
    // Keeps the cursor the base had once prepared, for OnMouseMove to set again later.
    m_HandCursor = m_Cursor;
    // Height is the picture plus one caption line plus 20 pixels. A 64-pixel picture with 16-pixel
    // text gives 100.
    SetSize(m_Picture.GetWidth(), m_Picture.GetHeight() + m_Canvas->TextHeight(m_Caption) + 20);
    return true;
}

void TTest::OnMouseUp(int x, int y, int button)
{
    if (m_OnClick)
        m_OnClick(this);
}

void TTest::OnMouseMove(int x, int y)
{
    const TRect picture = PictureRect();
    if (x < picture.left || x > picture.right || y < picture.top || y > picture.bottom)
        return;
    // With a transparent picture, a pixel of the transparent colour counts as outside, so the
    // cursor is left alone there.
    if (m_Picture.IsTransparent()
        && m_Picture.GetPixel(x - picture.left, y - picture.top) == m_Picture.GetTransparentColor())
        return;
    SetCursor(m_HandCursor);
}

void TTest::Draw(TCanvasTbl* canvas)
{
    TRect source(0, 0, m_Picture.GetWidth(), m_Picture.GetHeight());
    TRect target = PictureRect();
    canvas->DrawBitmap(&target, &m_Picture, &source);
    canvas->SetBkMode(TRANSPARENT);
    TRect text(0, m_Picture.GetHeight(), Width(), m_Picture.GetHeight() + kCaptionHeight);
    const UINT format = DT_SINGLELINE | DT_CENTER;
    canvas->DrawShadowText(m_Caption, &text, format, kTextColour, kShadowColour, true);
    // The count line starts one caption height lower, inside the same 40-pixel band.
    text.top += canvas->TextHeight(m_Caption);
    canvas->DrawShadowText(m_Count, &text, format, kTextColour, kShadowColour, true);
}

stdString TTest::GetName()
{
    return stdString(m_Club.CStr());
}

void TTest::SetCountText(const bcbAnsiString& text)
{
    m_Count = text;
}

TRect TTest::PictureRect() const
{
    // Centred by halving both widths: a 120-wide button and a 64-wide picture give left 28 and
    // right 92.
    const int left = Width() / 2 - m_Picture.GetWidth() / 2;
    return TRect(left, 0, left + m_Picture.GetWidth(), m_Picture.GetHeight());
}
