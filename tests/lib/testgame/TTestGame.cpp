/*
 * Implements the test game, whose constructor branches on the path's last text: four words throw
 * different exception types before any window setup. "SLOW" hands Unlock to a one-shot 300 ms task
 * on the timer of its own window handle, while other words unlock at once. Commands, close
 * messages and destruction append lines to one module-wide log, which TakeLog hands out and
 * empties.
 */
#include "testgame/TTestGame.h"
#include "EBaseExcept/EBaseExcept.h"
#include "form_interface/_ThreadWndCls.h"
#include <new>

namespace {
// Shared by every instance in the module. Log appends to it and TakeLog swaps it out.
std::string g_log;
}

TTestGame::TTestGame(int owner, const TPath& path, TGameSendProc send) : TCustomGame(owner, path, send)
{
    const bcbAnsiString table = path.LastText();
    // Each failure throws before SetCaption and SetBounds, so a failing table never sets up its
    // window.
    if (table == "FAIL_BASE")
        throw EBaseExcept("Reason: Skin not found", "TTestGame::TTestGame");
    if (table == "FAIL_MEMORY")
        throw std::bad_alloc();
    if (table == "FAIL_FORM")
        throw Exception("Форма не создана");
    if (table == "FAIL_OTHER")
        throw 42;
    SetCaption(AnsiString("Тестовая партия ") + AnsiString(path.GetText()));
    SetBounds(10, 10, 240, 120);
    // The closure replaces the timer's OnFire. The early return skips Unlock, so the game stays
    // locked until OnBuilt runs.
    if (table == "SLOW") {
        TGlTimer* timer = GetWindowTimer(GetWindowHandle());
        timer->OnFire = Timer::TFireEvent(this, &TTestGame::OnBuilt);
        timer->AddTask(nullptr, 300, false);
        return;
    }
    Unlock();
}

TTestGame::~TTestGame()
{
    ReleaseWindowTimer(GetWindowHandle());
    Log("DESTROYED|" + std::string(GetPath().GetText().CStr()));
}

void TTestGame::OnBuilt(Timer::TTimerTask*)
{
    Log("BUILT|" + std::string(GetPath().GetText().CStr()));
    Unlock();
}

bool TTestGame::ProcessCommand(const TInputMessage& message)
{
    // Compares the window's creating thread with the calling one; the log line records which
    // thread handled the command.
    const bool onWindowThread = GetWindowThreadProcessId(GetWindowHandle(), nullptr) == GetCurrentThreadId();
    Log(std::string(message.Path.GetText().CStr()) + "|" + message.Command.CStr() + "|" + message.Args.CStr() + "|" +
        (onWindowThread ? "window thread" : "other thread"));
    // Unknown commands are only logged and still return true.
    if (message.Command == "LOCK")
        Lock();
    else if (message.Command == "UNLOCK")
        Unlock();
    else if (message.Command == "SEND")
        SendCommand(message.Args);
    else if (message.Command == "CHAT")
        SendChat(message.Args);
    else if (message.Command == "PLACE")
        SendPlaceCommand(message.Args);
    else if (message.Command == "CLOSE")
        Release();
    else if (message.Command == "THROW")
        throw Exception("Ошибка команды");
    return true;
}

bool TTestGame::CanProcessLocked(const TInputMessage& message)
{
    // Only these two commands are let through while the game is locked.
    return message.Command == "UNLOCK" || message.Command == "URGENT";
}

void TTestGame::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_PARTY_CLOSE)
        Log("CLOSE_MSG|" + std::string(GetPath().GetText().CStr()));
    TCustomGame::Dispatch(Message);
}

std::string TTestGame::TakeLog()
{
    std::string log;
    // After the swap g_log is empty, so each call returns only the lines logged since the previous
    // call.
    log.swap(g_log);
    return log;
}

void TTestGame::Log(const std::string& line)
{
    g_log += line + "\n";
}
