#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "TClientInterface.h"
#include "TGlyph.h"
#include "stdString.h"
#include "vcl/Types.h"

// A page that shows TGlyph items in rows inside the host window, with a vertical scroll bar of
// its own at the right edge. It paints into the host window when the host passes WM_PAINT on
// and reacts to the mouse, keys and wheel messages the host hands to WndProc. Items are owned:
// RemoveItem and Clear delete them; a page built on the list clears it in its destructor.
class TWinScroller : public TClientInterface {
public:
    // Immediate: a redrawn item is painted at once, and the first item of an empty list lays the
    // list out. Deferred: a redrawn item waits for the next WM_PAINT, and the first item of an
    // empty list is put in place without a layout, its place waiting for the next WM_PAINT.
    enum class TRepaint { Immediate, Deferred };

    explicit TWinScroller(TRepaint repaint = TRepaint::Immediate);
    ~TWinScroller() override;

    void Create() override;
    void Hide() override;
    void Show() override;
    HWND SetWindow(HWND window) override;
    // Exceptions out of an item's mouse handler pass through to the caller.
    bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // Ignores null.
    void AddItem(TGlyph* item);
    void RemoveItem(TGlyph* item);
    // No repaint.
    void Clear();
    // In content coordinates.
    TGlyph* ItemAt(int x, int y) const;
    // The first item of the name other than except.
    TGlyph* FindItem(const stdString& name, const TGlyph* except = nullptr) const;
    bool HasItem(const TGlyph* item) const;
    size_t ItemCount() const { return m_Items.size(); }
    void RedrawItem(TGlyph* item, bool force);
    void Layout();
    void UpdateScrollBar();
    void ScrollContent(int dy);
    // The canvas items are made with: they measure and handle the mouse with it.
    TCanvasTbl* Canvas() { return &m_Canvas; }
    TPoint ContentPoint(LPARAM point) const;
    // The item's rectangle in window coordinates.
    TRect WindowRect(const TGlyph* item) const;

private:
    // The scroll-bar child, destroyed with the list.
    class TChildWindow {
    public:
        TChildWindow() = default;
        ~TChildWindow();
        TChildWindow(const TChildWindow&) = delete;
        TChildWindow& operator=(const TChildWindow&) = delete;
        HWND Get() const { return m_Wnd; }
        void Reset(HWND wnd);
    private:
        HWND m_Wnd = nullptr;
    };

    void OnSize();
    void OnPaint();
    void PaintArea(HDC dc, const TRect& area);
    void FillBackground(HDC dc, const TRect& area);
    void DrawItemBuffered(HDC dc, TGlyph* item);
    void OnVScroll(int request);
    void OnMouseWheel(WPARAM wParam);
    void OnKeyDown(WPARAM key);
    void OnMouseDown(LPARAM point, int button);
    void OnMouseUp(LPARAM point, int button);
    void OnMouseMove(LPARAM point);
    void OnDblClick(LPARAM point);
    // The pressed item while it is in the list, else the item under the content point.
    TGlyph* PressedOrUnder(const TPoint& point) const;
    // Runs a handler of the item with the content point in the item's own coordinates and the
    // canvas on a window DC, its origin at the item.
    void InItem(TGlyph* item, const TPoint& point, const std::function<void(int x, int y)>& handler);
    int ClientWidth() const { return m_Client.Width(); }
    int ClientHeight() const { return m_Client.Height(); }

    std::vector<TGlyph*> m_Items;
    TRect m_Client;
    TChildWindow m_ScrollBar;
    int m_ScrollPosition = 0;
    bool m_ScrollingActive = false;
    TGlyph* m_Pressed = nullptr;
    bool m_KeyHeld = false;
    GdiScope::TObject m_Background;
    int m_CellWidth = 0;
    int m_CellHeight = 0;
    TCanvasTbl m_Canvas;
    int m_HOffset = 0;
    int m_VOffset = 0;
    const TRepaint m_Repaint;
    // Every item is drawn into it and blitted to the window, so that nothing flickers.
    TBitmapTbl m_ItemBuffer;
};
