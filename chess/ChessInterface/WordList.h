#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// Reads a list of blank-separated items without copying the rest of the text at each item.
// The list ends at the end of the text or at an empty item (two blanks in a row).
class TWordList {
public:
    explicit TWordList(const bcbAnsiString& text) : text_(text) {}
    // False at the end of the list.
    bool Next(bcbAnsiString& word);

private:
    const bcbAnsiString& text_;
    int pos_ = 0;
};
