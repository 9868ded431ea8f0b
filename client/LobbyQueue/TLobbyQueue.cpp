#include "LobbyQueue/TLobbyQueue.h"
#include "TFlagScope/TFlagScope.h"
#include "Connection/GameServerExcept.h"
#include "EBaseExcept/EBaseExcept.h"
#include "vcl/MessageBox.h"
#include <exception>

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
        } catch (const Exception& e) {
            ReportFailure(e.Message, item);
        } catch (const GameServerExcept& e) {
            ReportFailure(e.Message, item);
        } catch (const EBaseExcept& e) {
            ReportFailure(e.Reason(), item);
        } catch (const std::exception& e) {
            ReportFailure(e.what(), item);
        } catch (...) {
            ReportFailure("", item);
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
