#pragma once
#include "GraphicsDesk/Clock/TGraphicsClock.h"
#include "Graphics/TImageLevel/TImageLevel.h"
#include "TButtonTbl/TButtonTbl.h"

// The strip that shows one player above or below the board: the icon of the player's colour,
// the name, a status text, the player's clock and the "Сесть" button.
class TUserStripTbl : public TPanelTbl {
public:
    TUserStripTbl(TComponent* owner, TWinControl* parent);
    ~TUserStripTbl() override;

    // The strip icons, one image per colour (not owned).
    void SetIcons(TImageLevel* icons);
    // 0 light, 1 dark: whose strip this is and which icon it draws.
    void SetColourIndex(unsigned char index);
    unsigned char ColourIndex() const { return colourIndex_; }
    void SetName(const bcbAnsiString& name);
    const bcbAnsiString& Name() const { return name_; }
    void SetStatus(const bcbAnsiString& status, COLORREF colour);
    const bcbAnsiString& Status() const { return status_; }
    COLORREF StatusColour() const { return statusColour_; }

    TGraphicsClock* Clock() const { return clock_; }
    TButtonTbl* SeatButton() const { return seatButton_; }
    // Where the name was drawn last: the hover area.
    const TRect& NameRect() const { return nameRect_; }
    bool IsHot() const { return hot_; }

    void Dispatch(TMessage& message) override;

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;

private:
    void PlaceChildren();
    void MouseOver(int x, int y);
    // The name over itself in the hover colour or black.
    void RedrawName();

    TImageLevel* icons_ = nullptr;
    TRect nameRect_;
    bool hot_ = false;
    HCURSOR handCursor_;
    TGraphicsClock* clock_;
    TButtonTbl* seatButton_;
    unsigned char colourIndex_ = 0;
    bcbAnsiString name_;
    bcbAnsiString status_;
    COLORREF statusColour_ = 0;
};
