/*
 * Implements the skinned dialog base. The skin is copied in, buttons are laid out right to left
 * along the bottom edge, and the frame is drawn by hand in the non-client area. WM_NCCALCSIZE
 * shrinks the client area only when all three frame parts exist, while WM_NCPAINT draws whichever
 * parts are present.
 */
#include "TDialogTbl/TDialogTbl.h"
#include "TPanelTbl/BorderFrame.h"

namespace {

const COLORREF CaptionShadowColor = RGB(0x2E, 0x3F, 0x56);
// Sent as WM_SYSCOMMAND, this makes the system run its own move loop, as if the caption were
// grabbed.
const WPARAM DragByCaption = SC_MOVE | HTCAPTION;

// A mouse button is down now: the only time a drag of the window may start.
bool MouseButtonHeld()
{
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0;
}

}

TDialogTbl::TDialogTbl(TComponent* owner, TWinControl* parent) : TTransparentWinControl(owner, parent)
{
    OnMouseMove = TMouseMoveEvent(this, &TDialogTbl::IgnoreMouseMove);
    OnResize = TNotifyEvent(this, &TDialogTbl::Resized);
}

TDialogTbl::~TDialogTbl()
{
    ClearButtons();
}

void TDialogTbl::SetSkin(const TDialogSkin* skin)
{
    // The skin is copied and each button gets the address of the copy's Buttons member, so the
    // caller's structure need not outlive the call; the objects it points to still must.
    m_Skin = *skin;
    for (TButtonTbl* button : m_Buttons)
        button->SetSkin(&m_Skin.Buttons);
    SkinChanged();
    AlignButtons(0);
    UpdateFrame(this);
}

void TDialogTbl::AddButton(const DialogTbl::TButtonUnit* unit)
{
    auto* button = new TButtonTbl(this, this);
    button->SetSkin(&m_Skin.Buttons);
    button->SetCaption(unit->Caption);
    button->SetWidth(ButtonWidth);
    button->SetTop(ClientHeight() - button->Height() - ButtonGap);
    button->OnClick = unit->OnClick;
    // Each new button goes left of the last: with a client width of 400, the first lands at 304
    // and the second at 208.
    const int right = m_Buttons.empty() ? ClientWidth() : m_Buttons.back()->Left();
    button->SetLeft(right - ButtonWidth - ButtonGap);
    m_Buttons.push_back(button);
    SkinChanged();
}

void TDialogTbl::ClearButtons()
{
    for (TButtonTbl* button : m_Buttons)
        delete button;
    m_Buttons.clear();
}

void TDialogTbl::SetCaption(const bcbAnsiString& caption)
{
    m_Caption = caption;
    TWinControl::SetCaption(AnsiString(caption.CStr()));
    UpdateFrame(this);
}

int TDialogTbl::CaptionHeight() const
{
    return m_Skin.CaptionBar ? m_Skin.CaptionBar->GetPieceSize().cy : 0;
}

void TDialogTbl::StartDrag()
{
    ::SendMessageA(Handle(), WM_SYSCOMMAND, DragByCaption, 0);
}

void TDialogTbl::AlignButtons(int)
{
    int x = ClientWidth() - ButtonGap;
    for (TButtonTbl* button : m_Buttons) {
        button->SetBounds(x - button->Width(), ClientHeight() - button->Height() - ButtonGap, button->Width(),
                          button->Height());
        x = button->Left() - ButtonGap;
    }
    Invalidate();
}

void TDialogTbl::GetContentRect(TRect* rect)
{
    int reserve = 0;
    // The reserve is the button row plus its bottom gap, plus the separator and one more gap above
    // it.
    if (!m_Buttons.empty())
        reserve += ClientHeight() - m_Buttons.front()->Top();
    if (m_Skin.Separator)
        reserve += m_Skin.Separator->GetPieceSize().cy + ButtonGap;
    *rect = TRect(0, 0, ClientWidth(), ClientHeight() - reserve);
}

void TDialogTbl::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    if (m_Skin.Background)
        m_Skin.Background->Draw(canvas->GetHandle(), 0, 0, Width(), Height());
    if (!m_Buttons.empty() && m_Skin.Separator) {
        // The separator sits 3 pixels above the button row and is inset 5 pixels from either side.
        const int y = m_Buttons.front()->Top() - m_Skin.Separator->GetPieceSize().cy - 3;
        m_Skin.Separator->Draw(canvas->GetHandle(), 5, y, ClientWidth() - 10, 0);
    }
}

bool TDialogTbl::HasFullFrame() const
{
    return m_Skin.OuterBorder && m_Skin.InnerBorder && m_Skin.CaptionBar;
}

void TDialogTbl::CalcFrame(RECT* rect)
{
    // Both borders are dereferenced unchecked; Dispatch calls this only when HasFullFrame holds.
    const TBorder& outer = *m_Skin.OuterBorder;
    const TBorder& inner = *m_Skin.InnerBorder;
    // The top also loses the caption: with piece heights of 4 and 2 and a 20-pixel caption, it
    // moves down by 26.
    rect->left += outer.PieceWidth + inner.PieceWidth;
    rect->top += CaptionHeight() + outer.PieceHeight + inner.PieceHeight;
    rect->right -= outer.PieceWidth + inner.PieceWidth;
    rect->bottom -= outer.PieceHeight + inner.PieceHeight;
}

void TDialogTbl::PaintFrame()
{
    const RECT area = BorderFrame::WindowArea(Handle());
    const int width = area.right;
    const int height = area.bottom;
    const int ow = m_Skin.OuterBorder ? m_Skin.OuterBorder->PieceWidth : 0;
    const int oh = m_Skin.OuterBorder ? m_Skin.OuterBorder->PieceHeight : 0;
    const int caption = CaptionHeight();

    BorderFrame::TNonClientDC window(Handle());
    HDC dc = window.Get();
    {
        TCanvasTbl canvas(dc);
        if (m_Skin.OuterBorder)
            m_Skin.OuterBorder->Draw(dc, 0, 0, width, height);
        if (m_Skin.CaptionBar)
            m_Skin.CaptionBar->Draw(dc, ow, oh, width - 2 * ow, 0);
        if (m_Skin.InnerBorder)
            m_Skin.InnerBorder->Draw(dc, ow, oh + caption, width - 2 * ow, height - 2 * oh - caption);
        if (caption > 0) {
            // The old font is restored only if one was selected; without a caption font the DC's
            // own font is used.
            HGDIOBJ oldFont = m_Skin.CaptionFont ? canvas.SelectObject(m_Skin.CaptionFont) : nullptr;
            canvas.SetBkMode(TRANSPARENT);
            TRect area(ow, oh, width - ow, oh + caption);
            canvas.DrawShadowText(m_Caption, &area, DT_SINGLELINE | DT_VCENTER | DT_CENTER, m_Skin.CaptionColor,
                                  CaptionShadowColor, true);
            if (oldFont)
                canvas.SelectObject(oldFont);
        }
    }
}

void TDialogTbl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_NCCALCSIZE:
        TTransparentWinControl::Dispatch(message);
        if (HasFullFrame())
            CalcFrame(reinterpret_cast<RECT*>(message.LParam));
        return;
    case WM_NCPAINT:
        TTransparentWinControl::Dispatch(message);
        PaintFrame();
        return;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
        // These non-client mouse messages are all swallowed, and a drag starts only while a mouse
        // button is really down.
        if (MouseButtonHeld())
            StartDrag();
        return;
    }
    TTransparentWinControl::Dispatch(message);
}
