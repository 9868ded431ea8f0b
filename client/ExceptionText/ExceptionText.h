#pragma once
#include "vcl/AnsiString.h"

// The text of the exception being handled (call it only inside a catch block): the message of
// the form layer's, the connection's, the library's or a standard exception; unknown for any
// other.
AnsiString CurrentExceptionText(const AnsiString& unknown);
