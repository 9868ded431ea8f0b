#pragma once
#include "TCustomGame/TGameSendProc.h"
#include "TInputMessage/TInputMessage.h"
#include "TMessageQue/TMessageQue.h"
#include "TPath/TPath.h"
#include "vcl/Forms.h"
#include <atomic>

// Tells a party window that its queues may hold work.
const UINT WM_GAME_INPUT = WM_USER + 2;

class TCustomGame;
using TGameDestroyEvent = TClosure<TCustomGame*>;

// The base form of a party window: the party address, the client's send function and a pump
// that hands the party's commands to the game one at a time on the window's thread, holding
// them back while the game is locked. The form starts locked; the derived class unlocks it
// once it has built its window.
class TCustomGame : public TForm {
public:
    // The owner argument is ignored: the form has no owner.
    TCustomGame(int owner, const TPath& path, TGameSendProc send);
    ~TCustomGame() override;

    virtual HWND GetWindowHandle();
    // Handles one command; the result is ignored by the pump.
    virtual bool ProcessCommand(const TInputMessage& message);
    // True when the command may be handled although the window is locked.
    virtual bool CanProcessLocked(const TInputMessage& message);

    void SendRaw(const bcbAnsiString& text);
    // "COMMAND " + the party address + " " + text.
    void SendCommand(const bcbAnsiString& text);
    // The command addressed to the game type, "-" for room and table.
    void SendPlaceCommand(const bcbAnsiString& text);
    // "CHAT_EX " + the address with "/" for blanks + " " + text.
    void SendChat(const bcbAnsiString& text);

    // Any thread: queues the command and wakes the window. One WM_GAME_INPUT stands for every
    // command queued before it is handled.
    void PostInput(const TInputMessage& message);
    void Lock();
    void Unlock();
    int LockCount() const { return lockCount_; }
    // Commands waiting in the input and deferred queues.
    int QueuedCount() const { return input_.Count() + deferred_.Count(); }

    const TPath& GetPath() const { return path_; }

    void Dispatch(TMessage& Message) override;

    // Called by the destructor with the form; the party registry sets it.
    TGameDestroyEvent OnGameDestroy;

protected:
    void ProcessQueue();

private:
    // Posts WM_GAME_INPUT unless one is on its way; a message that could not be posted (the
    // thread's queue is full) is tried again by the next wake.
    void Wake();

    TMessageQue<TInputMessage> input_;
    TMessageQue<TInputMessage> deferred_;
    TGameSendProc send_;
    int lockCount_ = 1;
    TPath path_;
    std::atomic<bool> woken_{false};
};
