/*
 * Lays out a mark-up text beside an optional icon: the content rectangle is moved right by the
 * icon and inset, the text rectangle is inset again inside it, and the dialog grows when a
 * measuring pass finds the text taller than that.
 */
#include "TTextDialog/TTextDialog.h"

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TFormatTextTbl/TFormatTextTbl.h"

namespace {

const int TextMargin = 4;
const int GrowthMargin = 12;

void Shrink(TRect* rect, int dx, int dy)
{
    ::InflateRect(rect, -dx, -dy);
}

}

TTextDialog::TTextDialog(TComponent* owner, TWinControl* parent) : TDialogTbl(owner, parent) {}

void TTextDialog::SetIcon(const TBitmapPiece* icon)
{
    m_Icon = *icon;
    // A text set before the icon was laid out across the icon's band.
    if (!m_Text.IsEmpty())
        LayOutText();
    AlignButtons(0);
}

void TTextDialog::SkinChanged()
{
    TDialogTbl::SkinChanged();
}

void TTextDialog::GetContentRect(TRect* rect)
{
    TDialogTbl::GetContentRect(rect);
    if (m_Icon.IsValid())
        rect->left += m_Icon.GetWidth();
    Shrink(rect, TextMargin, TextMargin);
}

void TTextDialog::DrawMessage(TRect* rect, TCanvasTbl* canvas)
{
    TFormatTextTbl text;
    text.SetText(m_Text);
    text.Draw(canvas, rect, false);
}

void TTextDialog::MeasureText(TRect* rect)
{
    // Measures against the window DC; any failure leaves the rectangle as it was given.
    GdiScope::TWindowDC dc(Handle());
    try {
        TCanvasTbl canvas(dc.Get());
        TFormatTextTbl text;
        text.SetText(m_Text);
        const TPoint end = text.Draw(&canvas, rect, true);
        rect->right = end.x;
        rect->bottom = end.y;
    } catch (...) {
    }
}

void TTextDialog::SetText(const bcbAnsiString& text)
{
    m_Text = text;
    LayOutText();
}

void TTextDialog::LayOutText()
{
    GetContentRect(&m_TextRect);
    if (const TBorder* inner = GetSkin().InnerBorder)
        Shrink(&m_TextRect, inner->PieceWidth, inner->PieceHeight);
    Shrink(&m_TextRect, TextMargin, TextMargin);

    TRect measured = m_TextRect;
    MeasureText(&measured);
    // The text fits already; the dialog never shrinks.
    if (m_TextRect.Height() >= measured.Height())
        return;
    m_TextRect = measured;
    TRect content;
    GetContentRect(&content);
    // e.g. content 60 high and text measured at 90 make the dialog 90 - 60 + 12 = 42 pixels
    // taller.
    SetHeight(Height() + measured.Height() - content.Height() + GrowthMargin);
}

void TTextDialog::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TDialogTbl::Paint(sender, canvas, rect);
    TRect content;
    GetContentRect(&content);
    if (m_Icon.IsValid())
        m_Icon.Draw(canvas, content.left / 2 - m_Icon.GetWidth() / 2, content.top);
    if (TBackground* background = GetSkin().TextBackground)
        background->Draw(canvas->GetHandle(), content.left, content.top, content.Width(), content.Height());
    if (TBorder* inner = GetSkin().InnerBorder)
        inner->Draw(canvas->GetHandle(), content.left, content.top, content.Width(), content.Height());
    // The text goes on top of the background and inner border.
    DrawMessage(&m_TextRect, canvas);
}
