#pragma once
#include "vcl/AnsiString.h"

// What the login window asks of the lobby window: the hand-over at a completed log-in and
// the reactions to the server's shutdown notices and to the end of a connection.
class ILobbyHandOver {
public:
    virtual ~ILobbyHandOver() = default;
    // "Zarvo. Вы вошли под ником - <login>".
    virtual void SetLobbyCaption(const AnsiString& caption) = 0;
    // Stores the flag and asks for the deferred games.
    virtual void SetShowDeferred(bool show) = 0;
    // Binds and reads the login's friends and not-hear lists.
    virtual void LoadUserLists(const AnsiString& login) = 0;
    // Starts the ping thread to the server host of the settings.
    virtual void StartPing() = 0;
    // The connection has ended: the ping thread stops, and a shown lobby whose log-in is over,
    // with no connection on the way, hands back to the login window.
    virtual void ConnectionEnded() = 0;
    // Re-arms the server watchdog; 0 removes it.
    virtual void ArmWatchdog(int seconds) = 0;
    // The administrator's removal notice: "caption: text".
    virtual void ShowKickNotice(const AnsiString& text) = 0;
};
