#pragma once
#include "vcl/AnsiString.h"

// The folder of the running program, with a trailing backslash: the client's files are
// found beside it.
AnsiString ProgramFolder();
