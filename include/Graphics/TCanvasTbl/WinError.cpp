/*
 * Turns a Win32 error code into the system's message text and shows it in a box, adding the file
 * and line when a file is given. CheckLastError passes it the thread's last error when that is not
 * 0.
 */
#include "Graphics/TCanvasTbl/WinError.h"

#include <windows.h>

#include <string>

#include "vcl/MessageBox.h"

void ShowWinError(int winError, const char* file, int line)
{
    char* systemText = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its pointer in
    // systemText, hence the cast of its address and the LocalFree below; an unknown code leaves it
    // null, giving empty text.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, static_cast<DWORD>(winError), LANG_USER_DEFAULT,
                   reinterpret_cast<char*>(&systemText), 0, nullptr);
    std::string text = systemText ? systemText : "";
    if (systemText)
        LocalFree(systemText);

    if (file)
        text += "\nfile: " + std::string(file) + "\nline: " + std::to_string(line);
    const std::string caption = "WinError: " + std::to_string(winError);
    ShowMessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

void CheckLastError(const char* file, int line)
{
    const DWORD error = GetLastError();
    if (error != 0)
        ShowWinError(static_cast<int>(error), file, line);
}
