// The chess window's own frame, drawn from skin items 0-3, and its message map.
#include "GraphicsDesk/TGraphicsDesk.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "TFlagScope/TFlagScope.h"
#include "TPanelTbl/BorderFrame.h"
#include "vcl/Graphics.h"

namespace {

const UINT kFirstFreeMessage = WM_FREE_EXIT_DIALOG;
const UINT kLastFreeMessage = WM_FREE_QUESTION_DIALOG;
// The three caption buttons are drawn as one bar of this width.
const int kCaptionButtonsWidth = 48;
const int kCornerEllipse = 11;
const COLORREF kInactiveCaptionText = RGB(162, 183, 200);
const COLORREF kCaptionShadow = RGB(46, 63, 86);

// A region object deleted when it goes out of use.
class TRegion {
public:
    explicit TRegion(HRGN region) : region_(region) {}
    ~TRegion()
    {
        if (region_)
            DeleteObject(region_);
    }
    TRegion(const TRegion&) = delete;
    TRegion& operator=(const TRegion&) = delete;
    HRGN Get() const { return region_; }
    // The system owns the region from now on.
    HRGN Release()
    {
        HRGN region = region_;
        region_ = nullptr;
        return region;
    }

private:
    HRGN region_;
};

}

void TGraphicsDesk::CreateParams(TCreateParams& params)
{
    TDesk::CreateParams(params);
    params.Style &= ~(WS_CAPTION | WS_SYSMENU);
}

void TGraphicsDesk::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        WMSize(message);
        break;
    case WM_ERASEBKGND:
    case WM_SIZING:
        break;
    case WM_MOUSEACTIVATE:
    case WM_NCACTIVATE:
        WMNCActivate(message);
        break;
    case WM_NCCALCSIZE:
        WMNCCalcSize(message);
        break;
    case WM_NCPAINT:
    case WM_PRINT:
    case WM_PRINTCLIENT:
        WMNCPaint(message);
        break;
    case WM_NCHITTEST:
        // The self-drawn frame is no part of the system's look: a point on it is on the border,
        // so that the pointer and the buttons over it reach the frame's handlers.
        TDesk::Dispatch(message);
        if (message.Result == HTNOWHERE)
            message.Result = HTBORDER;
        break;
    case WM_NCMOUSEMOVE:
        WMNCMouseMove(message);
        break;
    case WM_NCMOUSELEAVE:
        WMNCMouseLeave();
        break;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        WMNCLButtonDown(message);
        break;
    default:
        if ((message.Msg >= kFirstFreeMessage && message.Msg <= kLastFreeMessage) ||
            message.Msg == WM_FREE_TRANSFORM_DIALOG)
            WMFreeDialog(message);
        else
            TDesk::Dispatch(message);
    }
}

void TGraphicsDesk::WMNCCalcSize(TMessage& message)
{
    message.Result = 0;
    try {
        TImageDup* caption = skin_.GetByID(0)->GetImageDup();
        TBorder* outer = skin_.GetByID(2)->GetBorder();
        TBorder* inner = skin_.GetByID(3)->GetBorder();
        if (!caption || !outer || !inner)
            return;
        RECT* rect = reinterpret_cast<RECT*>(message.LParam);
        const int sides = outer->PieceWidth + inner->PieceWidth;
        const int ends = outer->PieceHeight + inner->PieceHeight;
        rect->left += sides;
        rect->top += caption->GetPieceSize().cy + ends;
        rect->right -= sides;
        rect->bottom -= ends;
        if (rect->right < rect->left)
            rect->right = rect->left;
        if (rect->bottom < rect->top)
            rect->bottom = rect->top;
    } catch (const ECSBase&) {
    }
}

// Each part is drawn once its item is found; an item the skin lacks ends the painting there.
void TGraphicsDesk::WMNCPaint(TMessage& message)
{
    message.Result = 0;
    if (!HandleAllocated())
        return;
    try {
        TBorder* outer = skin_.GetByID(2)->GetBorder();
        TChessSkinItem* captionItem = skin_.GetByID(0);
        TImageDup* caption = captionItem->GetImageDup();
        if (!outer || !caption)
            return;
        const RECT area = BorderFrame::WindowArea(Handle());
        const int width = area.right;
        const int height = area.bottom;
        const int bw = outer->PieceWidth;
        const int bh = outer->PieceHeight;
        const int captionHeight = caption->GetPieceSize().cy;
        BorderFrame::TNonClientDC dc(Handle());
        if (!dc.Get())
            return;
        outer->Draw(dc.Get(), 0, 0, width, height);
        caption->Draw(dc.Get(), bw, bh, width - 2 * bw, 0);

        const int textLeft = captionItem->GetArgs()[12];
        TRect text(textLeft == -1 ? bw : textLeft, bh, width - 2 * bw, bh + captionHeight);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (textLeft == -1)
            format |= DT_CENTER;
        TCanvasTbl canvas(dc.Get());
        canvas.SelectFont(Font()->Handle());
        canvas.SetBkMode(TRANSPARENT);
        canvas.DrawShadowText(bcbAnsiString(Caption().c_str()), &text, format,
                              active_ ? captionItem->Colour(10) : kInactiveCaptionText, kCaptionShadow, true);
        canvas.Reset();

        if (TImageDup* buttons = skin_.GetByID(1)->GetImageDup()) {
            const SIZE cell = buttons->GetPieceSize();
            const int top = bh + captionHeight / 2 - cell.cy / 2;
            buttons->Draw(dc.Get(), width - bw - kCaptionButtonsWidth, top, kCaptionButtonsWidth, 0);
            // The button under the pointer stays lit however often the frame is painted.
            if (hotCaptionButton_ != -1)
                buttons->DrawCell(dc.Get(), hotCaptionButton_ + 3,
                                  width - bw - 3 * cell.cx + hotCaptionButton_ * cell.cx, top);
        }
        if (TBorder* inner = skin_.GetByID(3)->GetBorder())
            inner->Draw(dc.Get(), bw, bh + captionHeight, width - 2 * bw, height - 2 * bh - captionHeight);
    } catch (const EBaseGraphicsException&) {
        // A skin that lacks a picture, or a picture that cannot be drawn, ends the frame's painting.
    } catch (const TGfuBaseExcept&) {
    }
}

void TGraphicsDesk::WMNCActivate(TMessage& message)
{
    const bool active = message.WParam != 0;
    if (active != active_) {
        active_ = active;
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    }
    message.Result = 1;
}

void TGraphicsDesk::WMNCMouseMove(TMessage& message)
{
    try {
        TImageDup* caption = skin_.GetByID(0)->GetImageDup();
        TImageDup* buttons = skin_.GetByID(1)->GetImageDup();
        TBorder* outer = skin_.GetByID(2)->GetBorder();
        if (!caption || !buttons || !outer)
            return DefaultHandler(message);
        RECT window;
        GetWindowRect(Handle(), &window);
        const int x = short(LOWORD(message.LParam)) - window.left;
        const int y = short(HIWORD(message.LParam)) - window.top;
        const int width = window.right - window.left;
        const SIZE cell = buttons->GetPieceSize();
        const int bw = outer->PieceWidth;
        const int middle = outer->PieceHeight + caption->GetPieceSize().cy / 2;
        const int edge = width - bw - 3 * cell.cx;
        int hot = -1;
        if (cell.cx > 0 && middle - cell.cy / 2 < y && y < middle + cell.cy / 2 && edge < x && x < width - bw)
            hot = (x - edge) / cell.cx;
        if (hot == hotCaptionButton_)
            return DefaultHandler(message);
        SetHotCaptionButton(hot);
        if (hot != -1) {
            // The pointer may leave the window without crossing the frame again.
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, Handle(), 0};
            TrackMouseEvent(&track);
            // A move taken up once the pointer has gone on is watched by no one: its button
            // would stay lit.
            TRACKMOUSEEVENT watched{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
            if (TrackMouseEvent(&watched) && (watched.hwndTrack != Handle() || !(watched.dwFlags & TME_LEAVE)))
                SetHotCaptionButton(-1);
        }
    } catch (const ECSBase&) {
        // Once: the pointer moves on over the same skin.
        if (!frameReported_) {
            frameReported_ = true;
            ShowError("Reason: Can't load skin items\nMethod: TGraphicsDesk::WMNCMouseMove", "Внутренняя ошибка");
        }
    }
}

void TGraphicsDesk::WMNCMouseLeave()
{
    try {
        SetHotCaptionButton(-1);
    } catch (const ECSBase&) {
        hotCaptionButton_ = -1;
    }
}

// Redraws the old hot button in its normal look and the new one (-1: none) in its hot look.
void TGraphicsDesk::SetHotCaptionButton(int hot)
{
    if (hot == hotCaptionButton_)
        return;
    TImageDup* caption = skin_.GetByID(0)->GetImageDup();
    TImageDup* buttons = skin_.GetByID(1)->GetImageDup();
    TBorder* outer = skin_.GetByID(2)->GetBorder();
    if (caption && buttons && outer && buttons->GetBitmap()) {
        BorderFrame::TNonClientDC dc(Handle());
        if (dc.Get()) {
            const SIZE cell = buttons->GetPieceSize();
            const int edge = BorderFrame::WindowArea(Handle()).right - outer->PieceWidth - 3 * cell.cx;
            const int top = outer->PieceHeight + caption->GetPieceSize().cy / 2 - cell.cy / 2;
            if (hotCaptionButton_ != -1)
                buttons->DrawCell(dc.Get(), hotCaptionButton_, edge + hotCaptionButton_ * cell.cx, top);
            if (hot != -1)
                buttons->DrawCell(dc.Get(), hot + 3, edge + hot * cell.cx, top);
        }
    }
    hotCaptionButton_ = hot;
}

void TGraphicsDesk::WMNCLButtonDown(TMessage&)
{
    if (hotCaptionButton_ == 2)
        Close();
    else
        SendMessageA(Handle(), WM_SYSCOMMAND, 0xF012, 0);
}

void TGraphicsDesk::WMSize(TMessage& message)
{
    if (sizing_) {
        TDesk::Dispatch(message);
    } else {
        TFlagScope scope(sizing_);
        TDesk::Dispatch(message);
    }
    if (!sizing_ && grown_) {
        grown_ = false;
        Realign();
    }
    const RECT area = BorderFrame::WindowArea(Handle());
    TRegion region(CreateRoundRectRgn(0, 0, area.right, area.bottom, kCornerEllipse, kCornerEllipse));
    if (region.Get() && SetWindowRgn(Handle(), region.Get(), TRUE))
        region.Release();
}
