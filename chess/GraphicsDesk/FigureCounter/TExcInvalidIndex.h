#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// A figure kind outside the counter's six.
class TExcInvalidIndex {
public:
    TExcInvalidIndex(int code, const bcbAnsiString& place) : Code(code), Place(place) {}
    int Code;
    bcbAnsiString Place;
};
