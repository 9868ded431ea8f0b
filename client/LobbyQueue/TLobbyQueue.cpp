#include "LobbyQueue/TLobbyQueue.h"
#include "ExceptionText/ExceptionText.h"
#include "TFlagScope/TFlagScope.h"
#include "vcl/MessageBox.h"
#include <algorithm>
#include <cstring>
#include <utility>

void TLobbyQueue::QueueLine(TMessageQueItem item)
{
    queue_.Push(std::move(item));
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
    TLineHead head;
    while (queue_.Pop(item, true)) {
        head.Keep(item.Text);
        try {
            route(item);
        } catch (...) {
            ReportFailure(CurrentExceptionText(""), head);
        }
    }
}

void TLobbyQueue::Clear()
{
    TMessageQueItem item;
    while (queue_.Pop(item, true)) {
    }
}

void TLobbyQueue::TLineHead::Keep(const bcbAnsiString& line)
{
    length = line.Length();
    kept = std::min(length, MaxBoxText);
    std::memcpy(text, line.CStr(), static_cast<size_t>(kept));
}

void TLobbyQueue::ReportFailure(const AnsiString& what, const TLineHead& line)
{
    // The server's line may be of any length: a box shows its beginning.
    AnsiString text = what + "\n" + AnsiString(line.text, line.kept);
    if (what.Length() + 1 + line.length > MaxBoxText)
        text = text.SubString(1, MaxBoxText) + "...";
    ShowMessageBox(window_, text.c_str(), "Ошибка", MB_OK | MB_ICONERROR);
}
