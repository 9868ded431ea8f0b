#pragma once
#include "TPacedRefresh/TPacedRefresh.h"
#include "vcl/Classes.h"
#include <deque>

class TRichEdit;

// The lobby chat's way into its control, newest line on top. The control keeps the newest
// Capacity lines, each of at most MaxLineLength characters. A line goes in at once when the control has not changed for FlushInterval;
// otherwise it waits, with the lines that follow, for one change when the interval is over:
// at the end of the drained batch or by a task of the window's timer.
class TChatFeed {
public:
    static constexpr int Capacity = 500;
    static constexpr int FlushInterval = TPacedRefresh::Interval; // ms
    // A longer line from the server is cut: the control's memory grows with every character.
    static constexpr int MaxLineLength = 1024;

    // window: the lobby window, whose timer carries the task.
    TChatFeed(HWND window, TRichEdit* chat);
    TChatFeed(const TChatFeed&) = delete;
    TChatFeed& operator=(const TChatFeed&) = delete;

    void Add(const AnsiString& line);
    // Once at the end of each drained batch.
    void EndOfBatch();
    // Forgets the waiting lines and empties the control.
    void Clear();
    bool HasPending() const { return !pending_.empty(); }

private:
    // The waiting lines go in now and are drawn before the call returns.
    void Flush();

    TRichEdit* chat_;
    // Oldest first, at most Capacity.
    std::deque<AnsiString> pending_;
    TPacedRefresh refresh_;
};
