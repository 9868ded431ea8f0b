#include "Lobby/TChatFeed.h"
#include "TGlTimer/TGlTimer.h"
#include "vcl/RichEdit.h"
#include <algorithm>
#include <vector>

namespace {

// The changes of one flush, drawn once at its end.
struct TLinesUpdate {
    explicit TLinesUpdate(TRichEditLines* lines) : Lines(lines) { Lines->BeginUpdate(); }
    ~TLinesUpdate() { Lines->EndUpdate(); }
    TLinesUpdate(const TLinesUpdate&) = delete;
    TLinesUpdate& operator=(const TLinesUpdate&) = delete;
    TRichEditLines* Lines;
};

}

TChatFeed::TChatFeed(HWND window, TRichEdit* chat)
    : window_(window), chat_(chat), lastFlush_(Timer::Now() - FlushInterval)
{
}

void TChatFeed::Add(const AnsiString& line)
{
    if (pending_.size() == Capacity)
        pending_.pop_front();
    pending_.push_back(line.Length() > MaxLineLength ? line.SubString(1, MaxLineLength) : line);
    FlushOrWait();
}

void TChatFeed::EndOfBatch()
{
    if (!pending_.empty())
        FlushOrWait();
}

void TChatFeed::Clear()
{
    pending_.clear();
    chat_->Clear();
    lastFlush_ = Timer::Now() - FlushInterval;
}

void TChatFeed::OnTimerEvent(Timer::TTimerEvent*)
{
    if (!pending_.empty())
        FlushOrWait();
}

void TChatFeed::FlushOrWait()
{
    const int elapsed = static_cast<int>(Timer::Now() - lastFlush_);
    if (elapsed >= FlushInterval || elapsed < 0) {
        Flush();
        return;
    }
    // One task at a time; one that was killed by another party is armed again.
    TGlTimer* timer = GetWindowTimer(window_);
    const std::vector<Timer::TTimerTask>& tasks = timer->Tasks();
    if (std::none_of(tasks.begin(), tasks.end(), [this](const Timer::TTimerTask& t) { return t.Receiver == this; }))
        timer->AddTask(this, FlushInterval - elapsed, false);
}

void TChatFeed::Flush(bool paintNow)
{
    if (pending_.empty())
        return;
    // Newest first, in one insertion on top; the oldest lines leave from the bottom first.
    std::vector<AnsiString> lines(pending_.rbegin(), pending_.rend());
    pending_.clear();
    {
        TLinesUpdate update(chat_->Lines());
        update.Lines->Truncate(Capacity - static_cast<int>(lines.size()));
        update.Lines->InsertLines(0, lines);
        // The newest line in view, as each line on top brought it.
        chat_->SetSelStart(0);
    }
    if (paintNow)
        chat_->Update();
    lastFlush_ = Timer::Now();
}
