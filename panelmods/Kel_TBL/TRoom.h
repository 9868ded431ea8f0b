#pragma once
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "TGlyph.h"

// A room of the rooms level: the page's room picture with the room's title under it. A click
// by either button throws the integer 10, which the page takes as the order to enter the room.
class TRoom : public TGlyph {
public:
    // The picture is the page's, shared by every room.
    TRoom(TCanvasTbl* canvas, TBitmapTbl* picture, const stdString& name, const stdString& title);

    bool Prepare() override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseDown(int x, int y, int button) override {}
    void OnDblClick(int x, int y, int button) override {}
    void Draw(TCanvasTbl* canvas) override;
    stdString GetName() override { return m_Name; }

private:
    TBitmapTbl* m_Picture;
    stdString m_Name;
    stdString m_Title;
};
