#pragma once
#include <windows.h>

// Scoped GDI handles of one drawing step.
namespace GdiScope {

// Owns a GDI object and deletes it.
class TObject {
public:
    explicit TObject(HGDIOBJ object = nullptr) : m_Object(object) {}
    ~TObject() { Reset(); }
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    HGDIOBJ Get() const { return m_Object; }
    void Reset(HGDIOBJ object = nullptr);
    // Gives the object up without deleting it.
    HGDIOBJ Release();

private:
    HGDIOBJ m_Object;
};

// A memory DC compatible with a DC (null: the screen); puts back what was selected into it
// and deletes it.
class TMemoryDC {
public:
    explicit TMemoryDC(HDC compatible);
    ~TMemoryDC();
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;

    HDC Get() const { return m_DC; }
    // Selects a bitmap (or other object); the DC's own one is put back on destruction.
    void Select(HGDIOBJ object);

private:
    HDC m_DC;
    HGDIOBJ m_Saved = nullptr;
};

// The DC of a window's client area, released on destruction.
class TWindowDC {
public:
    explicit TWindowDC(HWND wnd) : m_Wnd(wnd), m_DC(GetDC(wnd)) {}
    ~TWindowDC() { if (m_DC) ReleaseDC(m_Wnd, m_DC); }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;

    HDC Get() const { return m_DC; }

private:
    HWND m_Wnd;
    HDC m_DC;
};

// The paint cycle of one WM_PAINT, ended on every path once begun.
class TPaintCycle {
public:
    explicit TPaintCycle(HWND wnd) : m_Wnd(wnd) {}
    ~TPaintCycle()
    {
        if (m_DC)
            EndPaint(m_Wnd, &m_Paint);
    }
    TPaintCycle(const TPaintCycle&) = delete;
    TPaintCycle& operator=(const TPaintCycle&) = delete;

    HDC Begin() { return m_DC = BeginPaint(m_Wnd, &m_Paint); }
    HDC DC() const { return m_DC; }

private:
    HWND m_Wnd;
    PAINTSTRUCT m_Paint{};
    HDC m_DC = nullptr;
};

// Fills or frames a rectangle with a solid brush of the colour made for the call.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour);
void FrameSolid(HDC dc, const RECT& rect, COLORREF colour);

}
