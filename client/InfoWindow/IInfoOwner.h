#pragma once
#include "vcl/AnsiString.h"

class TfrmInfo;

// What the player information window uses of the lobby window that owns it.
class IInfoOwner {
public:
    virtual ~IInfoOwner() = default;
    virtual AnsiString GetOwnLogin() const = 0;
    // One line to the server; the line feed is appended.
    virtual void SendMessageToServer(const char* text) = 0;
    // The window is closing and frees itself: the owner forgets it.
    virtual void InfoWindowClosed(TfrmInfo* window) = 0;
};
