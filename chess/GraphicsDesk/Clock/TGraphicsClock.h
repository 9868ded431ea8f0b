#pragma once
#include "GraphicsDesk/Clock/TClock.h"

// The digit pictures of a clock: one row of eleven cells, the colon first, then 0 to 9.
struct TClockDigits {
    TBitmapTbl* Strip = nullptr;
    int CellWidth = 0;
    int CellHeight = 0;
    // Pixels between two characters.
    int Gap = 1;
};

// A count-down clock that shows HH:MM:SS in digit pictures, centred in the panel.
class TGraphicsClock : public TClock {
public:
    TGraphicsClock(TComponent* owner, TWinControl* parent);

    void SetDigits(const TClockDigits& digits);
    const TClockDigits& GetDigits() const { return digits_; }
    // Room for the eight characters of HH:MM:SS and a pixel on each side.
    SIZE GetSize() const;

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;
    void Changed() override;

private:
    // The strip's cell of a character; false when the strip cannot give it.
    bool CellOf(char c, TRect& cell) const;

    TClockDigits digits_;
};
