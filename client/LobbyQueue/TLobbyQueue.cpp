#include "LobbyQueue/TLobbyQueue.h"
#include "Connection/GameServerExcept.h"
#include "EBaseExcept/EBaseExcept.h"
#include "vcl/MessageBox.h"
#include <exception>

void TLobbyQueue::QueueLine(const TMessageQueItem& item)
{
    queue_.Push(item);
    if (!notified_.exchange(true))
        PostMessageA(window_, WM_LOBBY_INPUT, 0, 0);
}

void TLobbyQueue::DrainQueue(const TRouteEvent& route)
{
    notified_ = false;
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

void TLobbyQueue::ReportFailure(const AnsiString& what, const TMessageQueItem& item)
{
    AnsiString text = what + "\n" + AnsiString(item.Text);
    ShowMessageBox(window_, text.c_str(), "Ошибка", MB_OK | MB_ICONERROR);
}
