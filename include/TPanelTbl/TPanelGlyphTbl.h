#pragma once
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "vcl/Types.h"

class TPanelTbl;

// A light-weight item of a panel: a rectangle of it that paints itself and gets the panel's
// mouse input. Not a window. An item belongs to at most one panel at a time.
class TPanelGlyphTbl {
public:
    TPanelGlyphTbl() = default;
    // Leaves its panel, so that the panel never holds a destroyed item.
    virtual ~TPanelGlyphTbl();
    TPanelGlyphTbl(const TPanelGlyphTbl&) = delete;
    TPanelGlyphTbl& operator=(const TPanelGlyphTbl&) = delete;

    // Draws the item with (0, 0) at its own top-left corner; rect is the part to draw.
    virtual void Paint(TCanvasTbl* canvas, TRect* rect) {}
    // Left button input in item coordinates.
    virtual void MouseMove(int x, int y) {}
    virtual void MouseUp(int x, int y) {}
    virtual void MouseDown(int x, int y) {}
    virtual void DblClick(int x, int y) {}
    // Width and height of the owner panel, frame included.
    virtual void ParentResized(int width, int height) {}

    // Leaves the old owner (repainting the place) and joins the new one (null: none).
    void SetOwner(TPanelTbl* panel);
    TPanelTbl* GetOwner() const { return m_Owner; }
    TRect GetRect() const { return m_Rect; }
    void SetRect(const TRect& rect) { m_Rect = rect; }
    // Repaints the item's rectangle in the owner's window, without erasing.
    void Invalidate();
    void SetVisible(bool visible);
    bool IsVisible() const { return m_Visible; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsEnabled() const { return m_Enabled; }

private:
    friend class TPanelTbl;

    TPanelTbl* m_Owner = nullptr;
    TRect m_Rect;
    bool m_Visible = false;
    bool m_Enabled = true;
};
