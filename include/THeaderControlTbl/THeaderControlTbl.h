#pragma once
#include "vcl/HeaderControl.h"

class THeaderControlTbl;
using THeaderDrawSectionEvent = TClosure<THeaderControlTbl*, THeaderSection*, bool, TRect*>;

// A header control whose sections are all painted by one closure. The rectangle handed to it
// always starts at x = 0; the closure adds the section's left itself.
class THeaderControlTbl : public THeaderControl {
public:
    explicit THeaderControlTbl(TComponent* owner) : THeaderControl(owner) {}
    ~THeaderControlTbl() override;

    THeaderDrawSectionEvent OnDrawSection;
    // Called as the header is destroyed, by whichever of its owner or parent frees it.
    TClosure<THeaderControlTbl*> OnDestroying;

    void Dispatch(TMessage& message) override;

private:
    void WMPaint(TMessage& message);
};
