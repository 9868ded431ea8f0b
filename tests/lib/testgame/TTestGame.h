#pragma once
#include "TCustomGame/TCustomGame.h"
#include "TGlTimer/TGlTimer.h"
#include <string>

// The stand-in game window of the test module. Its address's table word picks how it is built:
// "SLOW" finishes building (and unlocks) on a timer task after 300 ms; "FAIL_BASE",
// "FAIL_MEMORY", "FAIL_FORM" and "FAIL_OTHER" make the constructor throw.
// Commands: LOCK, UNLOCK (also while locked), URGENT (also while locked), SEND text, CHAT text,
// PLACE text, CLOSE (the game closes its window), THROW; every handled command is logged.
class TTestGame : public TCustomGame {
public:
    TTestGame(int owner, const TPath& path, TGameSendProc send);
    ~TTestGame() override;

    bool ProcessCommand(const TInputMessage& message) override;
    bool CanProcessLocked(const TInputMessage& message) override;
    void Dispatch(TMessage& Message) override;

    // "address|command|args|thread" lines of every handled command, "CLOSE_MSG|address" for
    // a WM_PARTY_CLOSE that reached a window, "DESTROYED|address" for each window gone.
    static std::string TakeLog();

private:
    void OnBuilt(Timer::TTimerTask* task);
    static void Log(const std::string& line);
};
