#pragma once
#include "vcl/AnsiString.h"

// A failure of the server connection, with its text.
class GameServerExcept {
public:
    explicit GameServerExcept(const AnsiString& message) : Message(message) {}
    virtual ~GameServerExcept() = default;
    AnsiString Message;
};

// The connection has no socket component bound.
class GS_BadPointerSocket : public GameServerExcept {
public:
    GS_BadPointerSocket() : GameServerExcept(" неверный указатель на сокет ") {}
};
