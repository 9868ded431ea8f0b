#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

const int kServerErrorBufferSize = 256;
// The code the server sends when the player already plays at the table: nothing is shown.
const int kErrorAlreadyAtTable = 1314;

// Writes the text of a server error code into a buffer of kServerErrorBufferSize bytes, the
// detail put in as text where the text has "%s"; at most 255 characters and a zero byte.
// Without a detail (null) codes 51, 52, 53 and 57 have shorter texts. Returns the length.
int FormatServerError(int code, char* buffer, const char* detail);

// What the table shows for the argument text of "ERROR": the code, optionally ":" and a detail.
struct TServerErrorView {
    int code;
    // Only bring the table to the front; nothing is shown.
    bool toFront;
    bcbAnsiString caption;
    bcbAnsiString text;
};
TServerErrorView ReadServerError(const bcbAnsiString& args);
