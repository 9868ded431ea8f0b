#pragma once
#include "TGlTimer/TGlTimer.h"
#include <windows.h>

class TConnectServer;

// The lobby window's watch over the server. The server announces its ping interval
// ("PING_TIME") and then pings; each of the two lines arms a one-shot task of the window's
// timer, and a task that fires means that the server fell silent. The same loss procedure
// runs when the connection breaks.
class TServerWatchdog {
public:
    // What the loss procedure asks of the lobby window.
    class ILossHandler {
    public:
        virtual ~ILossHandler() = default;
        // Empties the lobby's lists and panels.
        virtual void ResetLobby() = 0;
        // Forgets the server lines still queued for the lobby.
        virtual void DropQueuedLines() = 0;
        // The user declined to reconnect: the lobby's quit command.
        virtual void QuitClick() = 0;
    };

    // The longest watch that a window timer can hold, in seconds.
    static constexpr int MaxSeconds = USER_TIMER_MAXIMUM / 1000;

    // window: the lobby window, whose timer carries the task.
    TServerWatchdog(HWND window, TConnectServer* connection, ILossHandler* handler);

    // While clear, "PING" is not answered and a disconnect sends no "LOGOUT".
    bool IsLinkAlive() const { return linkAlive_; }
    void SetLinkAlive(bool alive) { linkAlive_ = alive; }
    // Kills the armed task; then, for positive seconds, arms a new one (of MaxSeconds at most).
    void ArmWatchdog(int seconds);
    // For the lobby's reset: no task armed, the link watched again.
    void Reset();
    // A task of the window's timer has fired: the server is lost when it is the watchdog's.
    void OnTimerTask(Timer::TTimerTask* task);
    // Ends the log-in and drops the lines still queued from the lost connection, disconnects
    // without "LOGOUT", resets the lobby, tells every party "SERVER_LOST" and asks whether to
    // reconnect. A loss that is being handled is not handled again.
    void ServerLost();
    int TaskId() const { return taskId_; }

private:
    HWND window_;
    TConnectServer* connection_;
    ILossHandler* handler_;
    int taskId_ = -1;
    bool linkAlive_ = true;
};
