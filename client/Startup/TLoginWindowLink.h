#pragma once
#include "Connection/ILoginWindow.h"
#include "vcl/Classes.h"

class TfrmSetUserData;

// The login window as the server connection sees it: its handle, its socket component,
// its settings and its log. Owned by the login window, so it outlives the connection.
class TLoginWindowLink : public TComponent, public ILoginWindow {
public:
    explicit TLoginWindowLink(TfrmSetUserData* form);

    HWND LoginHandle() override;
    TClientSocket* ClientSocket() override { return socket_; }
    TOption& Option() override;
    void AddLogLine(const AnsiString& text) override;
    void ReportConnectionEnd(const AnsiString& text) override;
    void SetShutdownText(const AnsiString& text) override;

private:
    TfrmSetUserData* form_;
    TClientSocket* socket_;
};
