/*
 * Implements the party window's send helpers and its input pump. PostInput may run on any thread:
 * it queues the command, and Wake posts one WM_GAME_INPUT, which Dispatch turns into ProcessQueue
 * on the window's thread. ProcessQueue always drains deferred commands first while the lock count
 * is zero, then the input queue. A command that arrives while the form is locked is deferred
 * unless CanProcessLocked accepts it. Unlock wakes the pump so that deferred work resumes.
 */
#include "TCustomGame/TCustomGame.h"
#include "bcbAnsiString/StrUtils.h"

TCustomGame::TCustomGame(int, const TPath& path, TGameSendProc send)
    : TForm(nullptr), send_(send), path_(path)
{
}

TCustomGame::~TCustomGame()
{
    if (OnGameDestroy)
        OnGameDestroy(this);
}

HWND TCustomGame::GetWindowHandle()
{
    return Handle();
}

bool TCustomGame::ProcessCommand(const TInputMessage&)
{
    return false;
}

bool TCustomGame::CanProcessLocked(const TInputMessage&)
{
    return false;
}

void TCustomGame::SendRaw(const bcbAnsiString& text)
{
    if (send_)
        send_(text.CStr());
}

void TCustomGame::SendCommand(const bcbAnsiString& text)
{
    SendRaw(bcbAnsiString("COMMAND ") + path_.GetText() + " " + text);
}

void TCustomGame::SendPlaceCommand(const bcbAnsiString& text)
{
    SendRaw(path_.MakeClubCommand(text));
}

void TCustomGame::SendChat(const bcbAnsiString& text)
{
    SendRaw(bcbAnsiString("CHAT_EX ") + ReplaceChar(path_.GetText(), ' ', "/") + " " + text);
}

void TCustomGame::PostInput(const TInputMessage& message)
{
    input_.Push(message);
    Wake();
}

void TCustomGame::Lock()
{
    ++lockCount_;
}

void TCustomGame::Unlock()
{
    // Extra unlocks are ignored, so the count never drops below zero.
    if (lockCount_ > 0)
        --lockCount_;
    if (lockCount_ == 0 && (input_.Count() > 0 || deferred_.Count() > 0))
        Wake();
}

void TCustomGame::Wake()
{
    if (!woken_.exchange(true) && !PostMessageA(GetWindowHandle(), WM_GAME_INPUT, 0, 0))
        woken_ = false;
}

void TCustomGame::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_GAME_INPUT)
        ProcessQueue();
    else
        TForm::Dispatch(Message);
}

void TCustomGame::ProcessQueue()
{
    // Cleared before draining, so a PostInput during the loop posts a fresh message instead of
    // being absorbed.
    woken_ = false;
    TInputMessage message;
    try {
        for (;;) {
            // A handler may lock the form again, so the lock count is checked before each deferred
            // command.
            if (lockCount_ == 0 && deferred_.Pop(message, false)) {
                deferred_.DropFront();
                ProcessCommand(message);
                continue;
            }
            if (!input_.Pop(message))
                return;
            if (lockCount_ == 0 || CanProcessLocked(message))
                ProcessCommand(message);
            else
                deferred_.Push(message);
        }
    } catch (...) {
        // The failed command is lost; the ones behind it are handled on the next message.
        if (input_.Count() > 0 || deferred_.Count() > 0)
            Wake();
        throw;
    }
}
