#include "Watchdog/TServerWatchdog.h"
#include "Connection/TConnectServer.h"
#include "GameProducer/TGameProducer.h"
#include "vcl/MessageBox.h"
#include <algorithm>

TServerWatchdog::TServerWatchdog(HWND window, TConnectServer* connection, ILossHandler* handler)
    : window_(window), connection_(connection), handler_(handler)
{
}

void TServerWatchdog::ArmWatchdog(int seconds)
{
    TGlTimer* timer = GetWindowTimer(window_);
    if (taskId_ != -1)
        timer->KillTask(taskId_);
    if (seconds > 0)
        taskId_ = timer->AddTask(nullptr, std::min(seconds, MaxSeconds) * 1000, false);
}

void TServerWatchdog::Reset()
{
    if (taskId_ != -1)
        GetWindowTimer(window_)->KillTask(taskId_);
    taskId_ = -1;
    linkAlive_ = true;
}

void TServerWatchdog::OnTimerTask(Timer::TTimerTask* task)
{
    if (task && task->Id == taskId_)
        ServerLost();
}

void TServerWatchdog::ServerLost()
{
    if (!linkAlive_)
        return;
    linkAlive_ = false;
    // Nothing of the lost session is handled after this: a connection that the server closed
    // is no longer open, so the disconnect below leaves the log-in state as it is.
    connection_->Processor()->SetLoginState(lsNone);
    handler_->DropQueuedLines();
    connection_->Disconnect();
    Reset();
    handler_->ResetLobby();
    connection_->GameProducer().Broadcast("SERVER_LOST");
    int answer = ShowMessageBox(window_, "Переподключиться?", "Время ожидания ответа сервера вышло",
                                MB_YESNO | MB_ICONQUESTION | MB_TOPMOST);
    if (answer == IDYES)
        connection_->Connect();
    else
        handler_->QuitClick();
}
