#pragma once
#include <windows.h>

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "vcl/Types.h"

// The canvas attached to a DC with its viewport origin moved; both put back on destruction.
class TCanvasAt {
public:
    TCanvasAt(TCanvasTbl& canvas, HDC dc, const TPoint& origin) : m_Canvas(canvas), m_DC(dc)
    {
        m_Canvas.Attach(dc);
        m_Canvas.SetViewportOrg(origin.x, origin.y, &m_Origin);
    }
    ~TCanvasAt()
    {
        m_Canvas.SetViewportOrg(m_Origin.x, m_Origin.y, nullptr);
        m_Canvas.Detach(m_DC);
    }
    TCanvasAt(const TCanvasAt&) = delete;
    TCanvasAt& operator=(const TCanvasAt&) = delete;

private:
    TCanvasTbl& m_Canvas;
    HDC m_DC;
    TPoint m_Origin;
};

// The canvas on a DC of the window, with the origin at a window point.
class TWindowCanvas {
public:
    TWindowCanvas(TCanvasTbl& canvas, HWND wnd, const TPoint& origin)
        : m_DC(wnd), m_At(canvas, m_DC.Get(), origin)
    {
    }

private:
    GdiScope::TWindowDC m_DC;
    TCanvasAt m_At;
};
