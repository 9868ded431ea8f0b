#pragma once
#include "TPanelTbl/TPanelGlyphTbl.h"
#include "TPanelTbl/TPanelSkin.h"
#include "TTransparentWinControl/TTransparentWinControl.h"

#include <vector>

using TPanelPaintEvent = TClosure<TObject*, TCanvasTbl*, TRect*>;

// The skinned panel: a border in the non-client area, a tiled client background and a list of
// items (not owned) that paint themselves. Each item is composed off-screen over the background
// and the earlier items under it, then copied to the screen in one blit.
class TPanelTbl : public TTransparentWinControl {
public:
    TPanelTbl(TComponent* owner, TWinControl* parent);
    ~TPanelTbl() override;

    void SetSkin(const TPanelSkin* skin);
    const TPanelSkin& GetSkin() const { return m_Skin; }
    // Appends the item and paints it at once; false for null.
    bool AddGlyph(TPanelGlyphTbl* glyph);
    // False for null or an item not in the list; nothing is repainted.
    bool RemoveGlyph(TPanelGlyphTbl* glyph);
    // The first visible item whose rectangle holds the point, edges included.
    TPanelGlyphTbl* FindGlyph(int x, int y) const;
    int GlyphCount() const { return static_cast<int>(m_Glyphs.size()); }
    // Tiles the client background over the rectangle of dc as it lies under the panel's client
    // point at, the rectangle's top-left corner; false when the panel has none.
    bool DrawBackground(HDC dc, const TRect& rect, const TPoint& at);

    TPanelPaintEvent OnPaint;

    void Dispatch(TMessage& message) override;

protected:
    // Draws the frame into the window DC; false asks for the default non-client painting.
    virtual bool DrawBorder(TRect* windowRect);

    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;
    void CreateParams(TCreateParams& params) override;

private:
    void PaintBackground(TCanvasTbl* canvas, const TRect& rect);
    void PaintGlyph(TCanvasTbl* canvas, const TRect& rect, size_t index);
    // The item that gets a mouse message at the point: the captured one, else an enabled one.
    TPanelGlyphTbl* MouseTarget(int x, int y) const;
    TPanelGlyphTbl* EnabledGlyphAt(int x, int y) const;

    TPanelSkin m_Skin;
    std::vector<TPanelGlyphTbl*> m_Glyphs;
    TPanelGlyphTbl* m_Captured = nullptr;
};
