#pragma once
#include <windows.h>

#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "stdString.h"
#include "vcl/Types.h"

class TSendEvent;

// One self-drawing item of a TWinScroller. Its position is in the list's content coordinates;
// mouse points reach it relative to its top-left corner, and it draws in its own coordinates.
class TGlyph {
public:
    // Neither the canvas nor the sender is owned; the sender may be null.
    TGlyph(TCanvasTbl* canvas, TSendEvent* sender);
    TGlyph(const TGlyph&) = delete;
    TGlyph& operator=(const TGlyph&) = delete;

    virtual ~TGlyph() = default;
    // Called once when the item is added, the canvas attached to a window DC.
    virtual bool Prepare();
    // button: 0 left, 2 right.
    virtual void OnMouseUp(int x, int y, int button) = 0;
    virtual void OnMouseDown(int x, int y, int button) = 0;
    virtual void OnDblClick(int x, int y, int button) = 0;
    virtual void OnMouseMove(int x, int y);
    virtual void Draw(TCanvasTbl* canvas);
    // Both edges included.
    virtual bool HitTest(int x, int y);
    virtual stdString GetName() = 0;
    virtual void ProcessCommand(const char* line);
    virtual void OnMenuCommand(int id);

    // Sends the command through the sender with the item's name.
    void SendCommand(const str::IString& command);

    const TRect& Position() const { return m_Position; }
    int Width() const { return m_Position.Width(); }
    int Height() const { return m_Position.Height(); }
    // Keeps the size.
    void MoveTo(int x, int y);
    bool RedrawRequested() const { return m_RedrawRequest; }
    void SetRedrawRequest(bool on) { m_RedrawRequest = on; }
    bool Disabled() const { return m_Disabled; }
    void SetDisabled(bool on) { m_Disabled = on; }

protected:
    // Keeps the top-left corner.
    void SetSize(int width, int height);

    TCanvasTbl* m_Canvas;
    TSendEvent* m_Sender;
    HCURSOR m_Cursor = nullptr;

private:
    bool m_RedrawRequest = true;
    bool m_Disabled = false;
    TRect m_Position;
};
