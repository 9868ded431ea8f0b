/*
 * Implements a windowed panel that hosts glyphs and paints a skin. It paints its background around
 * the glyphs, composes each glyph over the background and the glyphs below it in an off-screen
 * bitmap, and draws its frame in the non-client area. Glyphs join and leave through AddGlyph and
 * RemoveGlyph, normally via TPanelGlyphTbl::SetOwner. The list order is the stacking order, with
 * the first glyph at the bottom. Left-button input goes to the glyph under the point, in that
 * glyph's coordinates. A pressed glyph keeps receiving moves and the release until the button
 * comes up.
 */
#include "TPanelTbl/TPanelTbl.h"

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "TPanelTbl/BorderFrame.h"
#include "vcl/MessageBox.h"

#include <algorithm>

namespace {

// When the rects do not meet, IntersectRect leaves out empty and the result is false.
bool Intersect(const TRect& a, const TRect& b, TRect* out = nullptr)
{
    RECT r;
    const bool hit = ::IntersectRect(&r, &a, &b) != FALSE;
    if (out)
        *out = TRect(r);
    return hit;
}

TRect Offset(TRect r, int dx, int dy)
{
    ::OffsetRect(&r, dx, dy);
    return r;
}

// Keeps the clip region of a DC and puts it back on destruction: the DC's own clip region
// when it has one, else the painted rectangle.
class TClipKeeper {
public:
    TClipKeeper(HDC dc, const TRect& rect) : m_DC(dc), m_Region(::CreateRectRgnIndirect(&rect))
    {
        ::GetClipRgn(dc, m_Region);
    }
    // SelectClipRgn takes a copy of the region, so the region can be deleted right after.
    ~TClipKeeper()
    {
        ::SelectClipRgn(m_DC, m_Region);
        ::DeleteObject(m_Region);
    }
    TClipKeeper(const TClipKeeper&) = delete;
    TClipKeeper& operator=(const TClipKeeper&) = delete;

private:
    HDC m_DC;
    HRGN m_Region;
};

// Anchors the tiling of a background at a point of the panel and puts the old phase back.
class TPhaseKeeper {
public:
    // A tile with a zero side leaves the origin alone. Example: with a 32x32 tile, painting from
    // (70, 40) sets the origin to (6, 8).
    TPhaseKeeper(TBackground* background, int x, int y) : m_Background(background)
    {
        const SIZE tile = background->GetTileSize();
        if (tile.cx != 0 && tile.cy != 0) {
            m_Old = background->SetOrigin(x % tile.cx, y % tile.cy);
            m_Set = true;
        }
    }
    ~TPhaseKeeper()
    {
        if (m_Set)
            m_Background->SetOrigin(m_Old.x, m_Old.y);
    }
    TPhaseKeeper(const TPhaseKeeper&) = delete;
    TPhaseKeeper& operator=(const TPhaseKeeper&) = delete;

private:
    TBackground* m_Background;
    TPoint m_Old;
    bool m_Set = false;
};

}

TPanelTbl::TPanelTbl(TComponent* owner, TWinControl* parent) : TTransparentWinControl(owner, parent)
{
    SetBackBuffer(false);
}

// Each SetOwner(nullptr) removes the front glyph through RemoveGlyph, so the loop ends. The glyphs
// themselves are not deleted.
TPanelTbl::~TPanelTbl()
{
    while (!m_Glyphs.empty())
        m_Glyphs.front()->SetOwner(nullptr);
}

void TPanelTbl::CreateParams(TCreateParams& params)
{
    TTransparentWinControl::CreateParams(params);
    // Replaces every style bit the base class set, leaving a plain child window that clips its
    // siblings.
    params.Style = WS_CHILD | WS_CLIPSIBLINGS;
}

// Only the pointers are copied; the border and background must outlive the panel's use of them.
void TPanelTbl::SetSkin(const TPanelSkin* skin)
{
    m_Skin = *skin;
    UpdateFrame(this);
    Invalidate();
}

// Paints the glyph's rect at once through a window DC. The glyph itself is drawn only if it is
// already visible, which SetOwner arranges afterwards.
bool TPanelTbl::AddGlyph(TPanelGlyphTbl* glyph)
{
    if (!glyph)
        return false;
    m_Glyphs.push_back(glyph);
    TRect rect = glyph->GetRect();
    GdiScope::TWindowDC dc(Handle());
    TCanvasTbl canvas(dc.Get());
    Paint(nullptr, &canvas, &rect);
    return true;
}

// A capture held by the glyph is dropped even when the glyph is not in the list.
bool TPanelTbl::RemoveGlyph(TPanelGlyphTbl* glyph)
{
    if (!glyph)
        return false;
    if (m_Captured == glyph)
        m_Captured = nullptr;
    auto it = std::find(m_Glyphs.begin(), m_Glyphs.end(), glyph);
    if (it == m_Glyphs.end())
        return false;
    m_Glyphs.erase(it);
    return true;
}

// All four edges count as inside. The first match is the lowest glyph in stacking order.
TPanelGlyphTbl* TPanelTbl::FindGlyph(int x, int y) const
{
    for (TPanelGlyphTbl* glyph : m_Glyphs) {
        const TRect& r = glyph->m_Rect;
        if (glyph->IsVisible() && r.left <= x && x <= r.right && r.top <= y && y <= r.bottom)
            return glyph;
    }
    return nullptr;
}

// A disabled glyph under the point returns null; the search does not go on to a glyph below it.
TPanelGlyphTbl* TPanelTbl::EnabledGlyphAt(int x, int y) const
{
    TPanelGlyphTbl* glyph = FindGlyph(x, y);
    return glyph && glyph->IsEnabled() ? glyph : nullptr;
}

// While a glyph holds the capture it gets the input wherever the point is.
TPanelGlyphTbl* TPanelTbl::MouseTarget(int x, int y) const
{
    return m_Captured ? m_Captured : EnabledGlyphAt(x, y);
}

// Draws the background first with the glyph rects clipped out, then each visible glyph that meets
// rect in list order, then OnPaint over everything.
void TPanelTbl::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    if (m_Skin.Background)
        PaintBackground(canvas, *rect);
    for (size_t i = 0; i < m_Glyphs.size(); ++i)
        if (m_Glyphs[i]->IsVisible() && Intersect(m_Glyphs[i]->m_Rect, *rect))
            PaintGlyph(canvas, *rect, i);
    if (OnPaint)
        OnPaint(sender, canvas, rect);
}

// The clip exclusions last only until clip restores the region at the end of the call. The tiling
// is anchored at rect's top-left corner.
void TPanelTbl::PaintBackground(TCanvasTbl* canvas, const TRect& rect)
{
    TClipKeeper clip(canvas->GetHandle(), rect);
    TPhaseKeeper phase(m_Skin.Background, rect.left, rect.top);
    for (TPanelGlyphTbl* glyph : m_Glyphs) {
        const TRect& r = glyph->m_Rect;
        if (glyph->IsVisible() && Intersect(r, rect))
            canvas->ExcludeClipRect(r.left, r.top, r.right, r.bottom);
    }
    m_Skin.Background->Draw(canvas->GetHandle(), rect.left, rect.top, rect.Width(), rect.Height());
}

// Lets other code draw this panel's background into its own DC, with the tiling anchored at at.
// Returns false when there is no background.
bool TPanelTbl::DrawBackground(HDC dc, const TRect& rect, const TPoint& at)
{
    if (!m_Skin.Background)
        return false;
    TPhaseKeeper phase(m_Skin.Background, at.x, at.y);
    m_Skin.Background->Draw(dc, rect.left, rect.top, rect.Width(), rect.Height());
    return true;
}

// Composes in a bitmap of the glyph's size. The background is anchored at the glyph's place, each
// lower visible glyph that overlaps is drawn, and then the glyph itself. One BitBlt copies the
// whole result to the glyph's place.
void TPanelTbl::PaintGlyph(TCanvasTbl* canvas, const TRect& rect, size_t index)
{
    TPanelGlyphTbl* glyph = m_Glyphs[index];
    const TRect place = glyph->m_Rect;
    TBitmapTbl bitmap;
    bitmap.CreateBitmap(canvas->GetHandle(), place.Width(), place.Height());
    TCanvasTbl composed(bitmap.GetBitmapDC());

    if (m_Skin.Background) {
        {
            TPhaseKeeper phase(m_Skin.Background, place.left, place.top);
            m_Skin.Background->Draw(composed.GetHandle(), 0, 0, place.Width(), place.Height());
        }
        // Lower glyphs are composed only when there is a background.
        for (size_t k = 0; k < index; ++k) {
            TPanelGlyphTbl* under = m_Glyphs[k];
            const TRect& r = under->m_Rect;
            if (!under->IsVisible() || !Intersect(r, place))
                continue;
            TPoint old;
            // Example: with a lower glyph at (10, 10) and this one at (30, 20), the viewport moves
            // to (-20, -10). The lower glyph is then asked for place offset by (-10, -10), which
            // is in its own coordinates.
            composed.SetViewportOrg(r.left - place.left, r.top - place.top, &old);
            TRect part = Offset(place, -r.left, -r.top);
            under->Paint(&composed, &part);
            composed.SetViewportOrg(old.x, old.y, nullptr);
        }
    }

    TRect part;
    // The glyph is asked only for the part of rect it covers, moved into glyph coordinates.
    Intersect(rect, place, &part);
    part = Offset(part, -place.left, -place.top);
    glyph->Paint(&composed, &part);

    TRect dest = place;
    TRect source(0, 0, place.Width(), place.Height());
    canvas->BitBlt(&dest, &bitmap, &source);
}

// Returns false when there is no border or drawing failed, so Dispatch falls back to the base
// class's frame painting. A failure is first shown in a message box. A border with no flagged
// sides counts as drawn, and nothing is painted.
bool TPanelTbl::DrawBorder(TRect* windowRect)
{
    if (!m_Skin.Border)
        return false;
    if (m_Skin.Border->Sides == 0)
        return true;
    const char* failure = nullptr;
    try {
        BorderFrame::TNonClientDC dc(Handle());
        m_Skin.Border->Draw(dc.Get(), windowRect->left, windowRect->top, windowRect->Width(), windowRect->Height());
    } catch (const EDrawFail&) {
        failure = "TPanelTbl::DrawBorder() catch(EDrawFail)";
    } catch (const ENotSurface&) {
        failure = "TPanelTbl::DrawBorder() catch(ENotSurface)";
    } catch (...) {
        failure = "TPanelTbl::DrawBorder() catch(...)";
    }
    if (failure) {
        ShowMessageBox(nullptr, failure, "", MB_OK);
        return false;
    }
    return true;
}

void TPanelTbl::Dispatch(TMessage& message)
{
    // The point is read for every message but used only by the mouse cases.
    const int x = LOWORD(message.LParam);
    const int y = HIWORD(message.LParam);
    switch (message.Msg) {
    case WM_SIZE:
        TTransparentWinControl::Dispatch(message);
        // Walks a copy of the list, so a glyph's ParentResized can join or leave the panel safely.
        for (TPanelGlyphTbl* glyph : std::vector<TPanelGlyphTbl*>(m_Glyphs))
            glyph->ParentResized(Width(), Height());
        return;
    // Erasing is skipped; Paint draws the background.
    case WM_ERASEBKGND:
        message.Result = 0;
        return;
    case WM_NCCALCSIZE:
        TTransparentWinControl::Dispatch(message);
        // The client rect shrinks by the border pieces, which leaves the frame in the non-client
        // area.
        if (m_Skin.Border)
            BorderFrame::Exclude(*m_Skin.Border, reinterpret_cast<RECT*>(message.LParam));
        return;
    case WM_NCPAINT: {
        // The frame is drawn over the whole window, starting at (0, 0).
        message.Result = 0;
        TRect rect(BorderFrame::WindowArea(Handle()));
        if (!DrawBorder(&rect))
            TTransparentWinControl::Dispatch(message);
        return;
    }
    case WM_CTLCOLOREDIT:
        // The message is sent back to the edit control named in LParam, and its answer becomes the
        // panel's answer.
        message.Result = ::SendMessageA(reinterpret_cast<HWND>(message.LParam), WM_CTLCOLOREDIT, message.WParam,
                                        message.LParam);
        return;
    case WM_MOUSEMOVE:
        // Moves also reach the base class after the glyph has them.
        if (TPanelGlyphTbl* glyph = MouseTarget(x, y))
            glyph->MouseMove(x - glyph->m_Rect.left, y - glyph->m_Rect.top);
        break;
    case WM_LBUTTONDOWN:
        // The base class handles the press first. The enabled glyph under the point then takes the
        // capture.
        TTransparentWinControl::Dispatch(message);
        if (TPanelGlyphTbl* glyph = EnabledGlyphAt(x, y)) {
            glyph->MouseDown(x - glyph->m_Rect.left, y - glyph->m_Rect.top);
            m_Captured = glyph;
        }
        return;
    case WM_LBUTTONUP:
        TTransparentWinControl::Dispatch(message);
        if (TPanelGlyphTbl* glyph = MouseTarget(x, y))
            glyph->MouseUp(x - glyph->m_Rect.left, y - glyph->m_Rect.top);
        // The capture ends on every release, with or without a target.
        m_Captured = nullptr;
        return;
    case WM_LBUTTONDBLCLK:
        // A double click also captures its glyph, and the base class gets the message afterwards.
        if (TPanelGlyphTbl* glyph = EnabledGlyphAt(x, y)) {
            glyph->DblClick(x - glyph->m_Rect.left, y - glyph->m_Rect.top);
            m_Captured = glyph;
        }
        break;
    }
    TTransparentWinControl::Dispatch(message);
}
