#pragma once
#include "vcl/AnsiString.h"

class TGameProducer;
class TZarvoStatistic;

// What the login window asks of the server connection.
class ILoginConnection {
public:
    virtual ~ILoginConnection() = default;
    virtual void Connect() = 0;
    // Sends "LOGOUT" first when the log-in is complete.
    virtual void Disconnect() = 0;
    // One line, LF appended.
    virtual void SendLine(const AnsiString& line) = 0;
    virtual void SendPassword() = 0;
    virtual void SendProtocol() = 0;
    virtual void FetchPlayers() = 0;
    virtual void FetchGameTypes() = 0;
    virtual void GetFriendsList() = 0;
    virtual void FetchDeferredParties() = 0;
    virtual TZarvoStatistic& Statistics() = 0;
    // The game-module loader of the connection's line parser.
    virtual TGameProducer& GameProducer() = 0;
};
