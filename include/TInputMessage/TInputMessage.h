#pragma once
#include "TPath/TPath.h"
#include "bcbAnsiString/bcbAnsiString.h"

// One queued command of a party: its address, the first word of the line and the rest.
class TInputMessage {
public:
    TInputMessage() = default;
    // A null line counts as empty.
    TInputMessage(const TPath& path, const char* line);

    TPath Path;
    bcbAnsiString Command;
    bcbAnsiString Args;
    unsigned char Flag1 = 0;
    unsigned char Flag2 = 0;
    unsigned char Flag3 = 0;
};
