/*
 * Turns the calling thread's last Win32 error into an EOSError whose message reads the operation,
 * a colon, the numeric code and the system's text.
 */
#include "vcl/SysUtils.h"
#include <windows.h>

void RaiseLastOSError(const char* operation)
{
    // Read before any other call can overwrite the thread's last error.
    const DWORD code = GetLastError();
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                   sizeof text, nullptr);
    throw EOSError(AnsiString(operation) + ": " + IntToStr(static_cast<int>(code)) + " " + text);
}
