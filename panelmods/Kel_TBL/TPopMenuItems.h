#pragma once
#include "stdString.h"
#include <vector>

// One entry of an item's popup menu. flags: MF_SEPARATOR for a separator, 0 for a plain entry.
struct TMenuItem {
    int id = 0;
    int flags = 0;
    stdString text;
    std::vector<TMenuItem> subItems;
};

// The entries of a popup menu in display order; an item throws it to have the page show it.
using TPopMenuItems = std::vector<TMenuItem>;
