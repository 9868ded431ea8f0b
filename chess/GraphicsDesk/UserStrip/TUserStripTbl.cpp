/*
 * Draws one player's strip: the colour icon centred vertically at the left, the name in a bold
 * 16-pixel font 20 pixels after it, and the status right after the name in the GUI font. The clock
 * and seat button are child controls that are placed at the right edge again on each WM_SIZE.
 * Paint records where the name landed in nameRect_. Mouse moves test against that rectangle to
 * show the name in blue with a hand cursor, redrawing only the name, and WM_MOUSELEAVE turns it
 * black again.
 */
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "GraphicsDesk/DcState/TDcState.h"

namespace {

const COLORREF kHotName = RGB(0, 0, 200);
const UINT kLine = DT_SINGLELINE | DT_VCENTER;

// The DC's current font at height -16, bold.
HFONT NameFont(HDC dc)
{
    // Copies the DC's current font and changes only the height, width and weight. The caller owns
    // the returned font, and both callers hold it in a GdiScope::TObject.
    LOGFONTA font{};
    ::GetObjectA(::GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    font.lfHeight = -16;
    font.lfWidth = 0;
    font.lfWeight = FW_BOLD;
    return ::CreateFontIndirectA(&font);
}

}

TUserStripTbl::TUserStripTbl(TComponent* owner, TWinControl* parent)
    : TPanelTbl(owner, parent), handCursor_(::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)))
{
    // Both children start hidden. The desk shows the seat button in NewStrip, and UpdateStripState
    // switches between the button and the clock.
    clock_ = new TGraphicsClock(this, this);
    clock_->Hide();
    seatButton_ = new TButtonTbl(this, this);
    seatButton_->Hide();
    seatButton_->SetCaption("Сесть");
}

TUserStripTbl::~TUserStripTbl()
{
    delete seatButton_;
    delete clock_;
}

void TUserStripTbl::SetIcons(TImageLevel* icons)
{
    icons_ = icons;
    Invalidate();
}

void TUserStripTbl::SetColourIndex(unsigned char index)
{
    colourIndex_ = index;
    Invalidate();
}

void TUserStripTbl::SetName(const bcbAnsiString& name)
{
    name_ = name;
    hot_ = false;
    Invalidate();
}

void TUserStripTbl::SetStatus(const bcbAnsiString& status, COLORREF colour)
{
    status_ = status;
    statusColour_ = colour;
    Invalidate();
}

void TUserStripTbl::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TPanelTbl::Paint(sender, canvas, rect);
    TRect icon;
    // With no icons, or when the icon lookup throws, only the base panel is painted, so the name
    // and status are not drawn either.
    try {
        if (!icons_)
            return;
        icons_->GetBitmapRect(colourIndex_, 0, &icon);
    } catch (...) {
        return;
    }
    // For example, a client height of 36 and an icon 24 high give top = 18 − 12 − 1 = 5.
    const int top = ClientHeight() / 2 - icon.Height() / 2 - 1;
    TRect iconDest(0, top, icon.Width(), top + icon.Height());
    canvas->DrawBitmap(&iconDest, icons_->GetBitmap(), &icon);

    HDC dc = canvas->GetHandle();
    TDcState state(dc);
    GdiScope::TObject font(NameFont(dc));
    ::SelectObject(dc, font.Get());
    // The text area runs from 20 pixels after the icon to the clock's left edge, at the icon's
    // height. DT_CALCRECT sizes nameRect_ to the name. The bottom is then reset so the hover area
    // spans the icon's height.
    const TRect area(icon.Width() + 20, iconDest.top, clock_->Left(), iconDest.bottom);
    nameRect_ = area;
    ::DrawTextA(dc, name_.CStr(), -1, &nameRect_, kLine | DT_CALCRECT);
    nameRect_.bottom = area.bottom;
    canvas->SetBkMode(TRANSPARENT);
    ::DrawTextA(dc, name_.CStr(), -1, &nameRect_, kLine);

    TRect statusRect = area;
    ::OffsetRect(&statusRect, nameRect_.Width(), 0);
    ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    canvas->SetTextColor(statusColour_);
    ::DrawTextA(dc, status_.CStr(), -1, &statusRect, kLine);
}

void TUserStripTbl::PlaceChildren()
{
    const int width = ClientWidth();
    const int height = ClientHeight();
    const SIZE clock = clock_->GetSize();
    // The clock gets 3 pixels more than its own size and sits 13 pixels from the right. The seat
    // button keeps its size and sits 10 pixels from the right. Both are centred vertically in the
    // same spot.
    clock_->SetBounds(width - clock.cx - 13, height / 2 - (clock.cy + 3) / 2, clock.cx + 3, clock.cy + 3);
    seatButton_->SetBounds(width - seatButton_->Width() - 10, height / 2 - seatButton_->Height() / 2,
                           seatButton_->Width(), seatButton_->Height());
}

void TUserStripTbl::RedrawName()
{
    GdiScope::TWindowDC window(Handle());
    HDC dc = window.Get();
    TDcState state(dc);
    GdiScope::TObject font(NameFont(dc));
    ::SelectObject(dc, font.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, hot_ ? kHotName : RGB(0, 0, 0));
    TRect rect = nameRect_;
    ::DrawTextA(dc, name_.CStr(), -1, &rect, kLine);
}

void TUserStripTbl::MouseOver(int x, int y)
{
    // The edges count as inside. The name is redrawn on every move, and TrackMouseLeave is called
    // so a WM_MOUSELEAVE arrives when the pointer leaves.
    hot_ = nameRect_.left <= x && x <= nameRect_.right && nameRect_.top <= y && y <= nameRect_.bottom;
    if (hot_)
        ::SetCursor(handCursor_);
    RedrawName();
    TrackMouseLeave();
}

void TUserStripTbl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        // The return stops the base handler from running a second time after the children are
        // placed.
        TPanelTbl::Dispatch(message);
        PlaceChildren();
        return;
    case WM_MOUSEMOVE:
        if (!name_.IsEmpty())
            MouseOver(short(LOWORD(message.LParam)), short(HIWORD(message.LParam)));
        break;
    case WM_MOUSELEAVE:
        if (!name_.IsEmpty()) {
            hot_ = false;
            RedrawName();
        }
        break;
    }
    TPanelTbl::Dispatch(message);
}
