#pragma once
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "TGlyph.h"

// "Назад", the first item of every level: the level's back picture with the caption under it.
// A click on it sends "LEAVE" and throws EUnload; the page goes back a level on it, or, at the
// rooms level, hands it to the host, which unloads the module.
class TBackLevel : public TGlyph {
public:
    // The picture is copied, mask included; name: the last component of the level path.
    TBackLevel(TCanvasTbl* canvas, TSendEvent* sender, const TBitmapTbl& picture, const stdString& name);

    // As wide as the picture, or as the caption when that is wider (a missing picture).
    bool Prepare() override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseDown(int x, int y, int button) override {}
    void OnDblClick(int x, int y, int button) override {}
    void Draw(TCanvasTbl* canvas) override;
    stdString GetName() override { return m_Name; }

private:
    int PictureLeft() const { return Width() / 2 - m_Picture.GetWidth() / 2; }
    // Where the item draws: the picture but its see-through pixels, and the caption's band under it.
    bool OnPicture(int x, int y) const;
    bool OnCaption(int x, int y) const;

    TBitmapTbl m_Picture;
    stdString m_Name;
};
