#pragma once
#include "TChat/TChat.h"
#include "TPacedRefresh/TPacedRefresh.h"
#include <deque>
#include <vector>

// Lines paced into a chat view: a line goes in at once when the view has not taken paced lines
// for TPacedRefresh::Interval; otherwise it waits, with the lines that follow, for one change of
// the view when the interval is over, by a task of the window's timer. Of the waiting lines only
// the newest that the view keeps are held.
class TPacedChat {
public:
    // window: the window whose timer carries the task.
    TPacedChat(HWND window, TChat* chat);
    TPacedChat(const TPacedChat&) = delete;
    TPacedChat& operator=(const TPacedChat&) = delete;

    // One message's lines, shown together.
    void Add(const std::vector<TChatLine>& lines);
    // The waiting lines go in now; a line added to the view itself comes after them.
    void Flush();
    // Forgets the waiting lines.
    void Clear();
    bool HasPending() const { return !pending_.empty(); }

private:
    TChat* chat_;
    // Oldest first, at most the view's limit.
    std::deque<TChatLine> pending_;
    TPacedRefresh refresh_;
};
