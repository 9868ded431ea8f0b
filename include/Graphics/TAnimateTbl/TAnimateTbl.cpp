/*
 * Moves a sprite over a window along a queue of way-points, drawing straight onto the window DC.
 * Draw first restores the saved background at the old place, then copies the area under the new
 * place into m_Buffer, then draws the masked sprite; Hide only restores. Step walks an integer
 * error-term line towards the front way-point, at most m_StepsPerTick one-pixel moves per call,
 * and drops the point when the line is done or when clamping cuts it short. The segment fields
 * keep their values between Step calls while m_InSegment is true.
 */
#include "Graphics/TAnimateTbl/TAnimateTbl.h"

#include <cstdlib>
#include <memory>

#include "Graphics/GdiScope/GdiScope.h"

namespace {
// Returns -1, 0 or 1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}
}

TAnimateTbl::TAnimateTbl(HWND wnd) : m_Wnd(wnd) {}

TAnimateTbl::~TAnimateTbl()
{
    if (m_OwnsSprite)
        delete m_Sprite;
}

// With a null wnd, the sprite becomes an empty bitmap and nothing is copied. If a bitmap cannot be
// made, the function returns false: the old sprite stays, already hidden and not redrawn.
bool TAnimateTbl::SetSprite(HWND wnd, TBitmapTbl* source, TRect* rect)
{
    // The kept background belongs to the old sprite's place and size: put it back first.
    const bool wasShown = m_BackgroundSaved;
    Hide();
    m_Wnd = wnd;
    // unique_ptr frees the new sprite on the early return.
    auto sprite = std::make_unique<TBitmapTbl>();
    if (wnd) {
        const int width = rect->Width();
        const int height = rect->Height();
        GdiScope::TWindowDC dc(wnd);
        try {
            sprite->CreateBitmap(dc.Get(), width, height);
            m_Buffer.CreateBitmap(dc.Get(), width, height);
        } catch (const ECantCreateBitmap&) {
            return false;
        }
        ::BitBlt(sprite->GetBitmapDC(), 0, 0, width, height, source->GetBitmapDC(), rect->left, rect->top, SRCCOPY);
        sprite->CreateMask(source->GetTransparentColor());
        // m_Buffer was made again, so the next Draw must copy the background even if the position
        // has not changed.
        m_LastDrawn = TPointTbl(-1, -1);
    }
    if (m_OwnsSprite)
        delete m_Sprite;
    m_Sprite = sprite.release();
    m_OwnsSprite = true;
    if (wasShown)
        Draw();
    return true;
}

void TAnimateTbl::SetHotSpot(int dx, int dy)
{
    m_HotSpotX = dx;
    m_HotSpotY = dy;
}

// Touching a bound counts as clamped, not only crossing it. With no sprite, the width and height
// are 0. For bounds 0..100 and width 20: x=90 becomes 80, and x=0 stays 0 but still returns true.
bool TAnimateTbl::ClampToBounds(int& x, int& y) const
{
    if (m_Bounds.left == m_Bounds.right || m_Bounds.top == m_Bounds.bottom)
        return false;
    const int width = m_Sprite ? m_Sprite->GetWidth() : 0;
    const int height = m_Sprite ? m_Sprite->GetHeight() : 0;
    bool clamped = false;
    if (!(x > m_Bounds.left && x + width < m_Bounds.right)) {
        x = x <= m_Bounds.left ? m_Bounds.left : m_Bounds.right - width;
        clamped = true;
    }
    if (!(y > m_Bounds.top && y + height < m_Bounds.bottom)) {
        y = y <= m_Bounds.top ? m_Bounds.top : m_Bounds.bottom - height;
        clamped = true;
    }
    return clamped;
}

bool TAnimateTbl::AddPoint(const TPointTbl& point)
{
    TPointTbl clamped = point;
    const bool moved = ClampToBounds(clamped.x, clamped.y);
    m_Points.push_back(clamped);
    return moved;
}

void TAnimateTbl::MoveTo(int x, int y)
{
    m_Position = TPointTbl(x + m_HotSpotX, y + m_HotSpotY);
    // Clamping is applied after the hot-spot offset, so the stored top-left corner is the one kept
    // inside the bounds.
    ClampToBounds(m_Position.x, m_Position.y);
    Draw();
}

// m_Canvas is attached to the window DC only for this call and is detached on both the normal and
// the exception path. m_SavedRect takes m_Buffer's size, which SetSprite makes equal to the
// sprite's size.
void TAnimateTbl::Draw()
{
    if (!m_Sprite || !m_Wnd)
        return;
    GdiScope::TWindowDC dc(m_Wnd);
    m_Canvas.Attach(dc.Get());
    try {
        const int width = m_Buffer.GetWidth();
        const int height = m_Buffer.GetHeight();
        TRect whole(0, 0, width, height);
        // Restoring before copying keeps the old sprite image out of the new background copy.
        if (m_BackgroundSaved)
            m_Canvas.BitBlt(&m_SavedRect, &m_Buffer, &whole);
        // When the position has not changed, m_Buffer already holds what lies there.
        if (m_Position != m_LastDrawn)
            ::BitBlt(m_Buffer.GetBitmapDC(), 0, 0, width, height, dc.Get(), m_Position.x, m_Position.y, SRCCOPY);
        m_LastDrawn = m_Position;
        TRect dest(m_Position.x, m_Position.y, m_Position.x + m_Sprite->GetWidth(),
                   m_Position.y + m_Sprite->GetHeight());
        m_Canvas.DrawWholeBitmap(&dest, m_Sprite);
    } catch (...) {
        m_Canvas.Detach(dc.Get());
        throw;
    }
    m_Canvas.Detach(dc.Get());
    m_SavedRect = TRect(m_LastDrawn.x, m_LastDrawn.y, m_LastDrawn.x + m_Buffer.GetWidth(),
                        m_LastDrawn.y + m_Buffer.GetHeight());
    m_BackgroundSaved = true;
}

void TAnimateTbl::Hide()
{
    if (!m_Sprite || !m_Wnd)
        return;
    if (m_BackgroundSaved) {
        GdiScope::TWindowDC dc(m_Wnd);
        ::BitBlt(dc.Get(), m_LastDrawn.x, m_LastDrawn.y, m_Buffer.GetWidth(), m_Buffer.GetHeight(),
                 m_Buffer.GetBitmapDC(), 0, 0, SRCCOPY);
    }
    // The next Draw will skip the restore.
    m_BackgroundSaved = false;
}

// From (0,0) to (5,2): dx is 5 and dy is 2, so x leads, m_Major is 5, m_Minor is 2 and m_Error is
// 4 - 5 = -1. m_Counter is checked against m_Major + m_Minor = 7.
void TAnimateTbl::StartSegment()
{
    const TPointTbl& target = m_Points.front();
    m_SegmentPosition = m_Position;
    const int dx = std::abs(target.x - m_Position.x);
    const int dy = std::abs(target.y - m_Position.y);
    m_SignX = Sign(target.x - m_Position.x);
    m_SignY = Sign(target.y - m_Position.y);
    m_Error = 2 * dy - dx;
    m_YLeads = !(dy < dx);
    m_Major = m_YLeads ? dy : dx;
    m_Minor = m_YLeads ? dx : dy;
    m_Counter = 1;
    m_InSegment = true;
}

// Each move changes one coordinate: the leading one while the error allows, else the other.
void TAnimateTbl::MoveOnePixel()
{
    // From (0,0) towards (5,2) with m_Error -1, the moves go x, x, y, x, x, y, x and end at (5,2).
    const bool alongLeading = m_Error < m_Major;
    if (alongLeading == m_YLeads)
        m_SegmentPosition.y += m_SignY;
    else
        m_SegmentPosition.x += m_SignX;
    m_Error += alongLeading ? 2 * m_Minor : -2 * m_Major;
}

// OnStart fires once, on the first call; OnFinish fires on every call made when no way-points are
// left.
bool TAnimateTbl::Step()
{
    if (m_NotStarted) {
        OnStart(this);
        m_NotStarted = false;
    }
    if (m_Points.empty()) {
        OnFinish(this);
        return false;
    }
    if (!m_InSegment)
        StartSegment();

    int moves = 0;
    do {
        MoveOnePixel();
        ++moves;
        if (m_Counter > m_Major + m_Minor) {
            // The position snaps exactly to the way-point before the point is removed.
            m_SegmentPosition = m_Points.front();
            m_Points.erase(m_Points.begin());
            m_InSegment = false;
        }
        ++m_Counter;
    } while (m_Counter <= m_Major + m_Minor && moves < m_StepsPerTick);

    m_Position = m_SegmentPosition;
    // If clamping moved the position, the front way-point is dropped and the next Step starts a
    // new segment from the clamped place.
    if (ClampToBounds(m_Position.x, m_Position.y) && !m_Points.empty()) {
        m_Points.erase(m_Points.begin());
        m_InSegment = false;
    }
    return true;
}

void TAnimateTbl::WindowRepainted(bool flag, const TRect& rect)
{
    RECT overlap;
    // With flag false and an overlap, the next Draw skips the restore, so old pixels are not
    // written back over the fresh paint.
    if (!flag && IntersectRect(&overlap, &rect, &m_SavedRect))
        m_BackgroundSaved = false;
}
