#include "LobbyQueue/TLobbyQueue.h"
#include "ExceptionText/ExceptionText.h"
#include "TFlagScope/TFlagScope.h"
#include "vcl/MessageBox.h"

void TLobbyQueue::QueueLine(const TMessageQueItem& item)
{
    queue_.Push(item);
    // A message that could not be posted (the thread's queue is full) is tried again with the
    // next line.
    if (!notified_.exchange(true) && !PostMessageA(window_, WM_LOBBY_INPUT, 0, 0))
        notified_ = false;
}

void TLobbyQueue::DrainQueue(const TRouteEvent& route)
{
    notified_ = false;
    if (draining_)
        return;
    TFlagScope drainRuns(draining_);
    TMessageQueItem item;
    while (queue_.Pop(item, true)) {
        try {
            route(item);
        } catch (...) {
            ReportFailure(CurrentExceptionText(""), item);
        }
    }
}

void TLobbyQueue::Clear()
{
    TMessageQueItem item;
    while (queue_.Pop(item, true)) {
    }
}

void TLobbyQueue::ReportFailure(const AnsiString& what, const TMessageQueItem& item)
{
    // The server's line may be of any length: a box shows its beginning.
    const int MaxBoxText = 512;
    AnsiString text = what + "\n" + AnsiString(item.Text);
    if (text.Length() > MaxBoxText)
        text = text.SubString(1, MaxBoxText) + "...";
    ShowMessageBox(window_, text.c_str(), "Ошибка", MB_OK | MB_ICONERROR);
}
