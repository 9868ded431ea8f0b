#pragma once
#include "TSendEvent.h"

class IInfoOwner;

// The sender of the information window's pages: each command leaves as a line of its own
// through the lobby's connection; the prefix is not used.
class TSendEventE : public TSendEvent {
public:
    explicit TSendEventE(IInfoOwner* lobby) : m_Lobby(lobby) {}
    // Does nothing without a lobby window.
    void Send(const char* command, const char* prefix) override;

private:
    IInfoOwner* m_Lobby;
};
