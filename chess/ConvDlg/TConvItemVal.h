#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <vector>

// What choosing a value does to another row: that row gets the key with the value.
struct TDoActionSelect {
    bcbAnsiString Item;
    bcbAnsiString Key;
    bcbAnsiString Value;
};

// One value of a conventions row: the text shown, the text stored, and its actions in order.
struct TConvItemVal {
    bcbAnsiString Caption;
    bcbAnsiString Value;
    std::vector<TDoActionSelect> Actions;
};
