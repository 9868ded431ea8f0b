#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// A server host and port as the server announces them: a host without blanks and a decimal
// port from 1 to 65535. False, leaving port alone, for anything else.
bool ParseServerAddress(const bcbAnsiString& host, const bcbAnsiString& portText, int& port);
