#pragma once
#include "TWinScroller.h"

// The lobby's built-in clubs page: one TTest button per club. No line is for it and its name is
// empty (the base's answers). It owns its buttons.
class TClubs : public TWinScroller {
public:
    TClubs();
    ~TClubs() override;
};
