#pragma once
#include "vcl/AnsiString.h"
#include <windows.h>

class TClientSocket;
class TOption;

// What the connection and the line parser use of the login window.
class ILoginWindow {
public:
    virtual ~ILoginWindow() = default;
    // Receives WM_LOGIN_STEP and WM_SERVER_SHUTDOWN.
    virtual HWND LoginHandle() = 0;
    // The socket component on the window; not owned by the connection.
    virtual TClientSocket* ClientSocket() = 0;

    // The settings: server, login, password, protocol version, new-player flag.
    virtual TOption& Option() = 0;

    virtual void AddLogLine(const AnsiString& text) = 0;
    // Logs the text, enables the inputs and clears the new-player flag.
    virtual void ReportConnectionEnd(const AnsiString& text) = 0;
    // The text after the code of the last "SHUTDOWN".
    virtual void SetShutdownText(const AnsiString& text) = 0;
};
