/*
 * A push button that handles its own mouse input. A left press over an opaque pixel captures the
 * mouse and shows the pressed look. While the button is held, moves make the look follow whether
 * the pointer is still on the button. A release over the button raises OnClick. When no button is
 * held, moves set the hot look and a mouse leave clears it. Paint picks the look from the hot,
 * pressed and enabled flags, draws the image or the strip cell, and then draws the caption.
 */
#include "TButtonTbl/TButtonTbl.h"

TButtonTbl::TButtonTbl(TComponent* owner, TWinControl* parent) : TTransparentWinControl(owner, parent)
{
    // The button starts with no size until SetSkin gives it one.
    SetBounds(Left(), Top(), 0, 0);
    OnMouseMove = TMouseMoveEvent(this, &TButtonTbl::ButtonMouseMove);
    OnMouseDown = TMouseEvent(this, &TButtonTbl::ButtonMouseDown);
    OnMouseUp = TMouseEvent(this, &TButtonTbl::ButtonMouseUp);
    OnDblClick = TNotifyEvent(this, &TButtonTbl::ButtonDblClick);
    OnMouseLeave = TControlEvent(this, &TButtonTbl::ButtonMouseLeave);
}

void TButtonTbl::SetSkin(const TButtonSkin* skin)
{
    // The skin is copied, but the pictures it points to are not.
    m_Skin = *skin;
    // With an image, only the height comes from the skin; the width stays whatever the caller set.
    if (m_Skin.Image)
        SetHeight(m_Skin.Image->GetPieceSize().cy);
    else
        SetBounds(Left(), Top(), m_Skin.CellWidth, m_Skin.CellHeight);
}

void TButtonTbl::SetCaption(const bcbAnsiString& caption)
{
    m_Caption = caption;
    TWinControl::SetCaption(AnsiString(caption.CStr()));
    Invalidate();
}

void TButtonTbl::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

bool TButtonTbl::HitTest(int x, int y) const
{
    const TBitmapTbl* strip = m_Skin.Strip;
    if (!strip || !strip->IsTransparent())
        return true;
    // While pressed, the pixel is read from the pressed cell one cell height down, so the shape of
    // the look on screen decides the hit.
    return strip->GetPixel(x, y + (m_Pressed ? m_Skin.CellHeight : 0)) != strip->GetTransparentColor();
}

void TButtonTbl::SetPressed(bool pressed)
{
    if (m_Pressed == pressed)
        return;
    m_Pressed = pressed;
    Invalidate();
}

void TButtonTbl::ButtonMouseDown(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    if (!m_Enabled)
        return;
    // The press point is recorded for every button, so a double click can replay it.
    m_DownX = x;
    m_DownY = y;
    if (button != mbLeft)
        return;
    // Held is set by any left press, so later moves track the pointer; only a press on the button
    // captures the mouse and shows it pressed at once.
    m_Held = true;
    if (HitTest(x, y)) {
        CaptureMouse();
        m_Pressed = true;
        Invalidate();
    }
}

bool TButtonTbl::PointerOnButton(int x, int y)
{
    POINT cursor;
    RECT screen;
    ::GetCursorPos(&cursor);
    ::GetWindowRect(Handle(), &screen);
    // The pointer must lie strictly inside the window's screen rectangle and over an opaque pixel,
    // because a captured mouse still reports moves outside the button.
    return cursor.x > screen.left && cursor.x < screen.right && cursor.y > screen.top && cursor.y < screen.bottom
           && HitTest(x, y);
}

void TButtonTbl::ButtonMouseMove(TObject*, TShiftState, int x, int y)
{
    if (!m_Enabled)
        return;
    if (m_Held) {
        // SetPressed repaints only when the pressed state actually changes.
        SetPressed(PointerOnButton(x, y));
        return;
    }
    if (!HitTest(x, y)) {
        // A move over a transparent pixel is handled as leaving, which clears the hot look.
        Perform(WM_MOUSELEAVE, 0, 0);
        return;
    }
    TrackMouseLeave();
    if (!m_Hot) {
        m_Hot = true;
        Invalidate();
    }
}

void TButtonTbl::ButtonMouseUp(TObject*, TMouseButton button, TShiftState, int x, int y)
{
    if (!m_Enabled || button != mbLeft)
        return;
    ReleaseMouse();
    m_Held = false;
    // No click unless the pressed look was still showing; a release away from the button gives no
    // click either.
    if (!m_Pressed)
        return;
    m_Pressed = false;
    if (HitTest(x, y)) {
        if (OnClick)
            OnClick(this);
        Invalidate();
    }
}

void TButtonTbl::ButtonDblClick(TObject*)
{
    // The second press of a double click is replayed at the recorded point, so it presses the
    // button like a single click.
    if (m_Enabled && HitTest(m_DownX, m_DownY))
        ButtonMouseDown(this, mbLeft, TShiftState(), m_DownX, m_DownY);
}

void TButtonTbl::ButtonMouseLeave(TTransparentWinControl*)
{
    if (!m_Enabled)
        return;
    m_Hot = false;
    Invalidate();
}

void TButtonTbl::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    // Pressed wins over hot, and hot shows only when the button is enabled: hot and pressed
    // together give blPressed, which is 1.
    const int look = m_Hot && !m_Pressed && m_Enabled ? blHot : m_Pressed ? blPressed : blNormal;
    if (m_Skin.Image) {
        m_Skin.Image->Draw(canvas->GetHandle(), 0, 0, Width(), look);
    } else if (m_Skin.Strip) {
        // Looks are stacked vertically: look 2 with a cell height of 24 takes rows 48 to 72.
        TRect source(0, look * m_Skin.CellHeight, m_Skin.CellWidth, (look + 1) * m_Skin.CellHeight);
        TRect dest(0, 0, m_Skin.CellWidth, m_Skin.CellHeight);
        canvas->DrawBitmap(&dest, m_Skin.Strip, &source);
    }

    HGDIOBJ oldFont = canvas->SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    canvas->SetBkMode(TRANSPARENT);
    const COLORREF text = m_Enabled ? m_Skin.TextColor : m_Skin.DisabledTextColor;
    const COLORREF shadow = m_Enabled ? m_Skin.ShadowColor : m_Skin.DisabledShadowColor;
    // When pressed, the caption moves 2 pixels right and down.
    const int d = m_Pressed ? 2 : 0;
    TRect area(d, d, ClientWidth(), ClientHeight());
    canvas->DrawShadowText(m_Caption, &area, DT_SINGLELINE | DT_VCENTER | DT_CENTER, text, shadow, m_Skin.Shadow);
    canvas->SelectObject(oldFont);
}
