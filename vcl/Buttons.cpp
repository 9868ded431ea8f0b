/*
 * Implements the speed button as an owner-drawn BUTTON whose notifications come back as
 * CN_DRAWITEM, answered by Draw, and CN_COMMAND, answered by Click. Click toggles Down for grouped
 * buttons. SetDown then raises the other down buttons of the same group among the parent's
 * controls and repaints. Draw paints the face, the edge, one glyph frame and the caption, shifting
 * all of it one pixel while pressed.
 */
#include "vcl/Buttons.h"

TSpeedButton::TSpeedButton(TComponent* AOwner) : TWinControl(AOwner)
{
    width_ = 23;
    height_ = 22;
}

void TSpeedButton::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    lstrcpynA(Params.WinClassName, "BUTTON", sizeof Params.WinClassName);
    // With BS_OWNERDRAW the button leaves all of its painting to the WM_DRAWITEM its parent
    // receives.
    Params.Style |= BS_OWNERDRAW;
}

void TSpeedButton::SetDown(bool value)
{
    if (value == down_)
        return;
    down_ = value;
    // Only pressing a grouped button affects its siblings. They are cleared through down_
    // directly, so releasing them triggers no further group scan.
    if (down_ && groupIndex_ > 0 && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
                other && other != this && other->groupIndex_ == groupIndex_ && other->down_)
            {
                other->down_ = false;
                other->Invalidate();
            }
    Invalidate();
}

void TSpeedButton::Click()
{
    if (groupIndex_ > 0)
        SetDown(down_ ? !AllowAllUp : true);
    TWinControl::Click();
}

void TSpeedButton::Draw(const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0 || down_;
    HBRUSH face = CreateSolidBrush(ColorToRGB(down_ ? cl3DLight : EffectiveColor()));
    FillRect(dc, &r, face);
    DeleteObject(face);
    // Flat buttons get an edge only while pressed.
    if (!flat_ || pressed)
        DrawEdge(dc, &r, pressed ? (flat_ ? BDR_SUNKENOUTER : EDGE_SUNKEN) : EDGE_RAISED, BF_RECT);
    const int shift = pressed ? 1 : 0;
    const AnsiString caption = Caption();
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    SIZE textSize{};
    GetTextExtentPoint32A(dc, caption.c_str(), caption.Length(), &textSize);
    // A bitmap 32 pixels wide with NumGlyphs 2 gives frames 16 pixels wide.
    const int frameWidth = glyph_.Empty() ? 0 : glyph_.Width() / numGlyphs_;
    const int gap = caption.IsEmpty() || glyph_.Empty() ? 0 : 4;
    int glyphX = r.left + 4 + shift;
    int textX = glyphX + frameWidth + gap;
    if (caption.IsEmpty())
        glyphX = (r.right - r.left - frameWidth) / 2 + shift;
    else if (layout_ == blGlyphRight && frameWidth > 0) {
        // Text, gap and glyph are centred as one block. With a width of 80, text 40, gap 4 and
        // frame 16, textX is 10 and glyphX is 54.
        textX = (r.right - r.left - textSize.cx - gap - frameWidth) / 2 + shift;
        glyphX = textX + textSize.cx + gap;
    }
    if (frameWidth > 0) {
        // The second frame is used only while disabled and only when at least two exist.
        const int frame = !Enabled() && numGlyphs_ > 1 ? 1 : 0;
        const int y = (r.bottom - r.top - glyph_.Height()) / 2 + shift;
        // The transparent colour is the bottom-left pixel of the chosen frame.
        const COLORREF transparent = GetPixel(glyph_.Canvas()->Handle(), frame * frameWidth, glyph_.Height() - 1);
        TransparentBlt(dc, glyphX, y, frameWidth, glyph_.Height(), glyph_.Canvas()->Handle(), frame * frameWidth, 0,
                       frameWidth, glyph_.Height(), transparent);
    }
    if (!caption.IsEmpty()) {
        // Without a glyph the caption is centred over the whole face; with one it starts at textX,
        // left-aligned.
        RECT text{frameWidth == 0 ? r.left + shift : textX, r.top + shift, r.right + shift, r.bottom + shift};
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
        DrawTextA(dc, caption.c_str(), caption.Length(), &text,
                  (frameWidth == 0 ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
    }
    // Puts back the font that was selected before drawing.
    SelectObject(dc, old);
}

void TSpeedButton::Dispatch(TMessage& Message)
{
    switch (Message.Msg)
    {
    case CN_DRAWITEM:
        Draw(*reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam));
        // TRUE tells the button that the item was drawn.
        Message.Result = TRUE;
        return;
    case CN_COMMAND:
        // A double click counts as a click too, so quick repeated clicks still toggle.
        if (HIWORD(Message.WParam) == BN_CLICKED || HIWORD(Message.WParam) == BN_DOUBLECLICKED)
        {
            Click();
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::Dispatch(Message);
}
