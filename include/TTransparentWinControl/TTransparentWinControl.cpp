/*
 * Gives skinned child windows a common base: a window class with no border that redraws whole on
 * resize, a back-buffer bitmap kept at the client size, and a paint path that takes the bounding
 * box of the update region and hands it to the virtual Paint on a canvas. Erasing is left to
 * Paint, and mouse capture and leave tracking are wrapped for the subclasses.
 */
#include "TTransparentWinControl/TTransparentWinControl.h"

#include "Graphics/GdiScope/GdiScope.h"

#include <vector>

namespace {

// The update region of one WM_PAINT.
class TRegion {
public:
    // Starts empty; GetUpdateRgn fills it and the destructor frees it, so every return path of
    // WMPaint releases it.
    TRegion() : m_Region(::CreateRectRgn(0, 0, 0, 0)) {}
    ~TRegion() { ::DeleteObject(m_Region); }
    TRegion(const TRegion&) = delete;
    TRegion& operator=(const TRegion&) = delete;
    HRGN Get() const { return m_Region; }

private:
    HRGN m_Region;
};

bool HasArea(const TRect& r)
{
    // True when either side is positive, not only when both are.
    return r.Width() > 0 || r.Height() > 0;
}

}

TTransparentWinControl::TTransparentWinControl(TComponent* owner, TWinControl* parent) : TWinControl(owner)
{
    SetParent(parent);
    // Every control starts with a back buffer.
    SetBackBuffer(true);
}

TTransparentWinControl::~TTransparentWinControl()
{
    delete m_BackBuffer;
}

void TTransparentWinControl::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    params.Style = (params.Style | WS_CHILD) & ~static_cast<DWORD>(WS_BORDER);
    // A resized control is painted anew as a whole: its pictures stretch and its texts are
    // centred, so the part painted before would no longer fit.
    params.WindowClass.style |= CS_HREDRAW | CS_VREDRAW;
    lstrcpynA(params.WinClassName, "TZarvoSkinnedControl", sizeof params.WinClassName);
}

void TTransparentWinControl::SetBackBuffer(bool on)
{
    m_UseBackBuffer = on;
    if (!on) {
        delete m_BackBuffer;
        m_BackBuffer = nullptr;
        return;
    }
    if (m_BackBuffer)
        return;
    m_BackBuffer = new TBitmapTbl;
    ::GetClientRect(Handle(), &m_ClientRect);
    // A client with no area gets its bitmap later, from WMSize.
    if (HasArea(m_ClientRect))
        CreateBackBufferBitmap();
}

void TTransparentWinControl::CreateBackBufferBitmap()
{
    GdiScope::TWindowDC dc(Handle());
    m_BackBuffer->CreateBitmap(dc.Get(), m_ClientRect.Width(), m_ClientRect.Height());
}

BOOL TTransparentWinControl::TrackMouseLeave()
{
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = Handle();
    // The hover time matters only for hover tracking; with TME_LEAVE alone one WM_MOUSELEAVE is
    // posted when the pointer leaves.
    track.dwHoverTime = 10000;
    return ::TrackMouseEvent(&track);
}

void TTransparentWinControl::CaptureMouse()
{
    ::SetCapture(Handle());
}

void TTransparentWinControl::ReleaseMouse()
{
    ::ReleaseCapture();
}

bool TTransparentWinControl::IsVisible() const
{
    return Visible();
}

void TTransparentWinControl::ShowWindow()
{
    ::ShowWindow(Handle(), SW_SHOW);
}

void TTransparentWinControl::HideWindow()
{
    ::ShowWindow(Handle(), SW_HIDE);
}

void TTransparentWinControl::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        WMSize(message);
        break;
    case WM_KILLFOCUS:
        // Capture is given up only if this window holds it.
        if (::GetCapture() == Handle())
            ReleaseMouse();
        break;
    case WM_PAINT:
        WMPaint(message);
        return;
    case WM_ERASEBKGND:
        // Reported as not erased and left to Paint.
        message.Result = 0;
        return;
    case WM_MOUSELEAVE:
        // The closure runs before the subclass's virtual MouseLeave.
        if (OnMouseLeave)
            OnMouseLeave(this);
        MouseLeave();
        break;
    }
    TWinControl::Dispatch(message);
}

void TTransparentWinControl::WMSize(TMessage& message)
{
    // LParam carries the new client width and height in its low and high words.
    m_ClientRect = TRect(0, 0, LOWORD(message.LParam), HIWORD(message.LParam));
    // The bitmap is remade only for a new, non-empty size.
    if (m_BackBuffer && m_UseBackBuffer && HasArea(m_ClientRect)
        && (m_ClientRect.Width() != m_BackBuffer->GetWidth() || m_ClientRect.Height() != m_BackBuffer->GetHeight()))
        CreateBackBufferBitmap();
}

void TTransparentWinControl::WMPaint(TMessage& message)
{
    TRegion region;
    // TRUE sends WM_ERASEBKGND first, which Dispatch answers without erasing; the kind tells
    // whether there is anything to paint.
    const int kind = ::GetUpdateRgn(Handle(), region.Get(), TRUE);
    if (kind == ERROR || kind == NULLREGION)
        return;

    GdiScope::TPaintCycle cycle(Handle());
    // A first call with no buffer returns the size the region data needs.
    const DWORD size = ::GetRegionData(region.Get(), 0, nullptr);
    std::vector<char> data(size ? size : sizeof(RGNDATAHEADER));
    auto* header = reinterpret_cast<RGNDATA*>(data.data());
    // Only the bounding rectangle of the region is painted, in one Paint call.
    if (size && ::GetRegionData(region.Get(), size, header) && header->rdh.iType == RDH_RECTANGLES) {
        HDC dc = cycle.Begin();
        TRect rect(header->rdh.rcBound);
        DoPaint(dc, &rect);
    }
    // The base handler gets the DC of this paint cycle in WParam.
    message.WParam = reinterpret_cast<WPARAM>(cycle.DC());
    TWinControl::Dispatch(message);
}

void TTransparentWinControl::DoPaint(HDC dc, TRect* rect)
{
    TCanvasTbl canvas(dc);
    Paint(this, &canvas, rect);
}

// SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, so the client area is worked out again
// without moving, sizing or reordering the window.
void UpdateFrame(TWinControl* control)
{
    ::SetWindowPos(control->Handle(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}
