#pragma once
#include "GameProducer/TGameProducer.h"
#include "LobbyQueue/TMessageQueItem.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include <windows.h>
#include <string_view>

class TConnectServer;

// How far the log-in has come.
enum TLoginState : unsigned char {
    lsNone = 0,       // not logged in
    lsPasswordOk = 1, // password accepted, protocol check pending
    lsLoggedIn = 3,   // log-in complete
};

// The server-line processor: takes each received line apart into its envelope and command,
// answers pings, keeps the ping interval, shutdown notices and the decimal separator, runs the
// handshake, and queues every other line with its route on the lobby's queue.
class TProcCommand {
public:
    explicit TProcCommand(TConnectServer* connection);
    TProcCommand(const TProcCommand&) = delete;
    TProcCommand& operator=(const TProcCommand&) = delete;

    // One line, cut at LF and trimmed of CR.
    void ProcessLine(std::string_view line);
    // Sends the text with an LF through the connection; false when it was not sent.
    bool Send(const bcbAnsiString& text);

    bool IsLoggedIn() const { return loginState_ == lsLoggedIn; }
    TLoginState GetLoginState() const { return loginState_; }
    void SetLoginState(TLoginState state) { loginState_ = state; }
    // The decimal separator that game parties are told about.
    const bcbAnsiString& DecimalText() const { return decimalText_; }
    // The game-module loader.
    TGameProducer& Producer() { return producer_; }

    // The route of a line that the lobby must handle.
    static TQueRoute RouteOf(const TMessageQueItem& item);

private:
    void PostToLogin(UINT message, WPARAM wParam);
    void ArmWatchdog(int seconds);
    void HandshakeReply(const bcbAnsiString& text);

    TConnectServer* connection_;
    TLoginState loginState_ = lsNone;
    bcbAnsiString decimalText_;
    TGameProducer producer_;
};
