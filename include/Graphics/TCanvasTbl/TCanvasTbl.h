#pragma once
#include <windows.h>

#include "Graphics/TCanvasTbl/EGraphics.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Types.h"

class TBitmapTbl;

// The drawing surface: a thin object over a device context that it never creates or deletes.
// It remembers the pen and font it replaced and puts them back in Reset, so the DC leaves the
// canvas as it came in. Pens it made are deleted; fonts belong to the caller.
class TCanvasTbl {
public:
    explicit TCanvasTbl(HDC dc = nullptr);
    virtual ~TCanvasTbl();
    TCanvasTbl(const TCanvasTbl&) = delete;
    TCanvasTbl& operator=(const TCanvasTbl&) = delete;

    void Reset();
    bool Attach(HDC dc);
    // Reset, but only when dc is the attached one.
    void Detach(HDC dc);
    HDC GetHandle() const { return m_DC; }

    void SetPenColor(COLORREF colour);
    HFONT SelectFont(HFONT font);
    DWORD SetCopyMode(DWORD mode);
    // 1: masked bitmaps are blitted straight onto the target; else through an off-screen composite.
    BYTE SetMaskMode(BYTE mode);

    int SetBkMode(int mode) { return ::SetBkMode(m_DC, mode); }
    COLORREF SetTextColor(COLORREF colour) { return ::SetTextColor(m_DC, colour); }
    COLORREF SetBkColor(COLORREF colour) { return ::SetBkColor(m_DC, colour); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_DC); }
    int FillRect(TRect* rect, HBRUSH brush) { return ::FillRect(m_DC, rect, brush); }
    int FrameRect(TRect* rect, HBRUSH brush) { return ::FrameRect(m_DC, rect, brush); }
    BOOL TextOut(int x, int y, const char* text, int count) { return ::TextOutA(m_DC, x, y, text, count); }
    UINT SetTextAlign(int align) { return ::SetTextAlign(m_DC, static_cast<UINT>(align)); }
    BOOL DrawFocusRect(TRect* rect) { return ::DrawFocusRect(m_DC, rect); }
    HGDIOBJ GetCurrentObject(UINT type) const { return ::GetCurrentObject(m_DC, type); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_DC, object); }
    int ExcludeClipRect(int left, int top, int right, int bottom)
    {
        return ::ExcludeClipRect(m_DC, left, top, right, bottom);
    }
    BOOL SetViewportOrg(int x, int y, TPoint* old) { return ::SetViewportOrgEx(m_DC, x, y, old); }
    BOOL OffsetViewportOrg(int dx, int dy, POINT* old) { return ::OffsetViewportOrgEx(m_DC, dx, dy, old); }
    BOOL GetViewportOrg(POINT* origin) const { return ::GetViewportOrgEx(m_DC, origin); }
    BOOL Line(int x1, int y1, int x2, int y2);
    BOOL Rectangle(int left, int top, int width, int height)
    {
        return ::Rectangle(m_DC, left, top, left + width, top + height);
    }
    // Frames with a null brush: draws nothing.
    int FrameRectXYWH(int x, int y, int width, int height);
    static BOOL DeleteObject(HGDIOBJ object) { return ::DeleteObject(object); }
    static HBRUSH CreateSolidBrush(COLORREF colour) { return ::CreateSolidBrush(colour); }

    // TextOut with the given alignment; the DC's alignment is put back.
    BOOL TextOutAligned(int x, int y, const str::IString& text, UINT align);
    int DrawText(const str::IString& text, TRect* rect, UINT format);
    // The text in its colour over a shadow one pixel right and down; the text colour is put back.
    void DrawShadowText(const str::IString& text, TRect* rect, UINT format, COLORREF textColour,
                        COLORREF shadowColour, bool withShadow);
    int TextHeight(const bcbAnsiString& text) const;
    int TextWidth(const bcbAnsiString& text) const;

    // The three draw nothing and give FALSE without a bitmap (a skin item without a picture).
    // Plain blit of the source rectangle with the copy mode.
    BOOL BitBlt(TRect* dest, TBitmapTbl* bitmap, TRect* src);
    // Through the mask when the bitmap is transparent (the copy mode is then not used).
    BOOL DrawBitmap(TRect* dest, TBitmapTbl* bitmap, TRect* src);
    BOOL DrawWholeBitmap(TRect* dest, TBitmapTbl* bitmap);
    // Light blue vertical gradient, one row at a time.
    void DrawGradient(TRect* rect);

private:
    SIZE TextExtent(const bcbAnsiString& text) const;
    BOOL DrawMaskedDirect(TRect* dest, TBitmapTbl* bitmap, TRect* src);
    BOOL DrawMaskedComposite(TRect* dest, TBitmapTbl* bitmap, TRect* src);

    HPEN m_SavedPen = nullptr;
    HFONT m_SavedFont = nullptr;
    DWORD m_CopyMode = SRCCOPY;
    BYTE m_MaskMode = 0;
    HDC m_DC = nullptr;
};
