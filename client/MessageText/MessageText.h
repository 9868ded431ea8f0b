#pragma once

// Size of the buffer that callers of MessageText give.
constexpr int MessageTextSize = 256;

// Writes the user's text for a server message code into buffer, "%s" replaced by extra
// (nullptr: no extra text at all), cut to size - 1 characters and zero-terminated.
// Returns the length written.
int MessageText(int code, char* buffer, const char* extra, int size = MessageTextSize);
