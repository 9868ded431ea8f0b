#pragma once
#include "TPanelTbl/TPanelTbl.h"
#include <cstdint>

// A seconds counter on a skinned panel: counts up (direction 0) or down to 0 (direction 1).
class TClock : public TPanelTbl {
public:
    TClock(TComponent* owner, TWinControl* parent, unsigned char direction);

    // One second on; a count-down clock at 0 stays there and reports no change.
    void Tick();
    void SetSeconds(uint32_t seconds);
    uint32_t GetSeconds() const { return seconds_; }

protected:
    // After every change of the seconds.
    virtual void Changed() {}

private:
    uint32_t seconds_ = 0;
    unsigned char direction_;
};
