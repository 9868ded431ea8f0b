#pragma once
#include "vcl/AnsiString.h"

// What the deferred games' grid uses of the lobby window: the user's login and the server.
class IDeferOwner {
public:
    virtual ~IDeferOwner() = default;
    virtual AnsiString GetOwnLogin() const = 0;
    // One line to the server; the line feed is appended.
    virtual void SendMessageToServer(const char* text) = 0;
};
