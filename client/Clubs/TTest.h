#pragma once
#include <functional>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "TGlyph.h"
#include "bcbAnsiString/bcbAnsiString.h"

class TTest;
using TClubClick = std::function<void(TTest* button)>;

// One club button of the clubs page: the club's picture, its title and its player count.
class TTest : public TGlyph {
public:
    // The picture is copied; name is the club word, also the button's name.
    TTest(TCanvasTbl* canvas, const TBitmapTbl& picture, const bcbAnsiString& name, const bcbAnsiString& caption,
          TClubClick onClick);

    bool Prepare() override;
    // Calls the click callback whatever the button.
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseDown(int x, int y, int button) override {}
    void OnDblClick(int x, int y, int button) override {}
    // The hand cursor over the picture's opaque pixels only.
    void OnMouseMove(int x, int y) override;
    void Draw(TCanvasTbl* canvas) override;
    stdString GetName() override;

    // "(n)" or empty.
    void SetCountText(const bcbAnsiString& text);

private:
    // In button coordinates.
    TRect PictureRect() const;

    TBitmapTbl m_Picture;
    bcbAnsiString m_Club;
    bcbAnsiString m_Caption;
    bcbAnsiString m_Count;
    TClubClick m_OnClick;
    HCURSOR m_HandCursor = nullptr;
};
