#pragma once
#include <windows.h>

#include <vector>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "vcl/Classes.h"
#include "vcl/Types.h"

// One way-point of an animation.
struct TPointTbl {
    TPointTbl() = default;
    TPointTbl(int ax, int ay) : x(ax), y(ay) {}
    bool operator==(const TPointTbl& other) const { return x == other.x && y == other.y; }
    bool operator!=(const TPointTbl& other) const { return !(*this == other); }
    int x = 0;
    int y = 0;
};

class TAnimateTbl;
using TAnimateEvent = TClosure<TAnimateTbl*>;

// A sprite moved over a window along way-points, a few pixels a step, drawn straight onto
// the window; what lay under it is kept and put back before each move.
class TAnimateTbl {
public:
    explicit TAnimateTbl(HWND wnd);
    ~TAnimateTbl();
    TAnimateTbl(const TAnimateTbl&) = delete;
    TAnimateTbl& operator=(const TAnimateTbl&) = delete;

    // The sprite becomes a copy of the rectangle of the source, masked by the source's
    // transparent colour; false when its bitmap cannot be made.
    bool SetSprite(HWND wnd, TBitmapTbl* source, TRect* rect);
    // The sprite is kept inside the bounds; none when left = right or top = bottom.
    void SetBounds(const TRect& bounds) { m_Bounds = bounds; }
    void SetHotSpot(int dx, int dy);
    void SetStepsPerTick(int count) { m_StepsPerTick = count; }
    DWORD GetInterval() const { return m_Interval; }
    void SetInterval(DWORD ms) { m_Interval = ms; }
    void* GetData() const { return m_Data; }
    void SetData(void* data) { m_Data = data; }
    TPointTbl GetPosition() const { return m_Position; }

    // Moves the point into the bounds; true when it touched or crossed one.
    bool ClampToBounds(int& x, int& y) const;
    // Appends a way-point, clamped; returns whether it was clamped.
    bool AddPoint(const TPointTbl& point);
    // Puts the hot spot at (x, y) and draws.
    void MoveTo(int x, int y);
    void Draw();
    // Puts back what lay under the sprite.
    void Hide();
    // One tick of movement; false when the animation is over.
    bool Step();
    // A repaint of the window over the sprite makes the kept background stale.
    void WindowRepainted(bool flag, const TRect& rect);

    TAnimateEvent OnFinish;
    TAnimateEvent OnStart;

private:
    void StartSegment();
    void MoveOnePixel();

    HWND m_Wnd;
    bool m_BackgroundSaved = false;
    TPointTbl m_LastDrawn{-1, -1};
    TPointTbl m_Position;
    DWORD m_Interval = 0;
    int m_StepsPerTick = 2;
    bool m_NotStarted = true;
    bool m_OwnsSprite = false;
    TRect m_Bounds;
    TRect m_SavedRect;
    int m_HotSpotX = 0;
    int m_HotSpotY = 0;
    TBitmapTbl* m_Sprite = nullptr;
    TCanvasTbl m_Canvas;
    TBitmapTbl m_Buffer;
    std::vector<TPointTbl> m_Points;
    void* m_Data = nullptr;

    // The segment towards the first way-point.
    TPointTbl m_SegmentPosition;
    int m_Major = 0;
    int m_Minor = 0;
    int m_SignX = 0;
    int m_SignY = 0;
    int m_Error = 0;
    int m_Counter = 0;
    bool m_InSegment = false;
    bool m_YLeads = false;
};
