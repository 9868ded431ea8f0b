#pragma once

// Shows the system's text of a Win32 error in a box captioned "WinError: <code>",
// with the place when a file is given. Needs no owner window; works on any thread.
void ShowWinError(int winError, const char* file, int line);

// ShowWinError for GetLastError() when it is not 0; reports nothing to the caller.
void CheckLastError(const char* file, int line);
