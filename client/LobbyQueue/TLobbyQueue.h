#pragma once
#include "LobbyQueue/TMessageQueItem.h"
#include "TMessageQue/TMessageQue.h"
#include "vcl/Classes.h"
#include <windows.h>
#include <atomic>

// The lobby window's queue of server lines. The parser pushes each line that the lobby must
// handle; the window drains the queue from its WM_LOBBY_INPUT message, so that no line is
// handled inside the socket's read event.
class TLobbyQueue {
public:
    // The router owns the item while it runs: its handlers may cut words off the text.
    using TRouteEvent = TClosure<TMessageQueItem&>;

    // window: the lobby window, which receives WM_LOBBY_INPUT.
    explicit TLobbyQueue(HWND window) : window_(window) {}
    TLobbyQueue(const TLobbyQueue&) = delete;
    TLobbyQueue& operator=(const TLobbyQueue&) = delete;

    // Pushes the item and makes sure that a WM_LOBBY_INPUT is on its way: one message stands
    // for any number of lines pushed before it is handled.
    void QueueLine(TMessageQueItem item);
    // Takes the items out in arrival order, until the queue is empty, and hands each to the
    // router; the lock is not held while an item is routed. A failure while one line is
    // routed is reported and ends the handling of that line only. A drain does not re-enter:
    // called from a modal loop of a line's handler (a box), it returns at once, and the drain
    // on the stack goes on with the lines, in order, when the loop ends.
    void DrainQueue(const TRouteEvent& route);
    // Forgets every queued line.
    void Clear();
    int Count() const { return queue_.Count(); }
    // Whether a whole batch of lines waits for a drain that is not running. A flood of read
    // events can keep the window's message from its turn; lines read meanwhile would pile up.
    bool Backlogged() const { return !draining_ && queue_.Count() >= BatchLines; }

    static const int BatchLines = 2000;

private:
    // The longest beginning of a failed line that its box shows.
    static const int MaxBoxText = 512;

    // The beginning of a line's text, kept while the line is routed, for its box.
    struct TLineHead {
        void Keep(const bcbAnsiString& text);
        int length = 0; // of the whole text
        int kept = 0;
        char text[MaxBoxText];
    };

    void ReportFailure(const AnsiString& what, const TLineHead& line);

    HWND window_;
    TMessageQue<TMessageQueItem> queue_;
    std::atomic<bool> notified_{false};
    bool draining_ = false; // window thread only
};
