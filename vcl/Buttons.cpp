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
    Params.Style |= BS_OWNERDRAW;
}

void TSpeedButton::SetDown(bool value)
{
    if (value == down_)
        return;
    down_ = value;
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
    if (!flat_ || pressed)
        DrawEdge(dc, &r, pressed ? (flat_ ? BDR_SUNKENOUTER : EDGE_SUNKEN) : EDGE_RAISED, BF_RECT);
    const int shift = pressed ? 1 : 0;
    int x = r.left + 4 + shift;
    const AnsiString caption = Caption();
    if (!glyph_.Empty())
    {
        const int y = (r.bottom - r.top - glyph_.Height()) / 2 + shift;
        if (caption.IsEmpty())
            x = (r.right - r.left - glyph_.Width()) / 2 + shift;
        const COLORREF transparent = GetPixel(glyph_.Canvas()->Handle(), 0, glyph_.Height() - 1);
        TransparentBlt(dc, x, y, glyph_.Width(), glyph_.Height(), glyph_.Canvas()->Handle(), 0, 0, glyph_.Width(),
                       glyph_.Height(), transparent);
        x += glyph_.Width() + 4;
    }
    if (caption.IsEmpty())
        return;
    RECT text{glyph_.Empty() ? r.left + shift : x, r.top + shift, r.right + shift, r.bottom + shift};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : clGrayText));
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    DrawTextA(dc, caption.c_str(), caption.Length(), &text,
              (glyph_.Empty() ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
}

void TSpeedButton::Dispatch(TMessage& Message)
{
    switch (Message.Msg)
    {
    case CN_DRAWITEM:
        Draw(*reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam));
        Message.Result = TRUE;
        return;
    case CN_COMMAND:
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
