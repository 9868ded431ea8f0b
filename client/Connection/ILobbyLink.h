#pragma once
#include "LobbyQueue/TMessageQueItem.h"

class TStrResource;

// What the connection and the line parser use of the lobby window.
class ILobbyLink {
public:
    virtual ~ILobbyLink() = default;
    // While clear, "PING" is not answered and a disconnect sends no "LOGOUT".
    virtual bool IsLinkAlive() const = 0;
    // Re-arms the server watchdog for seconds (0 or less: none).
    virtual void ArmWatchdog(int seconds) = 0;
    // Queues the line for the lobby's own message.
    virtual void QueueLine(TMessageQueItem item) = 0;
    // True while so many queued lines wait for the lobby's message that reading more should
    // wait until it has handled them; the lobby then resumes the connection's reading.
    virtual bool InputBacklogged() const { return false; }
    virtual void SetDecimalText(const bcbAnsiString& text) = 0;
    // The server is gone: disconnect, reset, tell the parties, ask to reconnect.
    virtual void ServerLost() = 0;
    virtual const TStrResource& ClubDictionary() const = 0;
};
