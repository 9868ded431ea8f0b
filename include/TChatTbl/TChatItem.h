#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <windows.h>

namespace ChatTbl {

// An entry as the caller hands it in: mark-up text on a colour of its own.
struct TChatItem {
    bcbAnsiString Text;
    BYTE Flag = 0; // kept for the caller
    COLORREF BackColor = 0;
    COLORREF TextColor = 0;
};

// An entry as stored: laid out once, when it was added.
struct TChatItemEx : TChatItem {
    TChatItemEx(const TChatItem& item, int height) : TChatItem(item), Height(height) {}
    int Height;
};

}
