#include "Lobby/TChatFeed.h"
#include "vcl/RichEdit.h"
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

TChatFeed::TChatFeed(HWND window, TRichEdit* chat) : chat_(chat), refresh_(window, [this] { Flush(); }) {}

void TChatFeed::Add(const AnsiString& line)
{
    if (pending_.size() == Capacity)
        pending_.pop_front();
    pending_.push_back(line.Length() > MaxLineLength ? line.SubString(1, MaxLineLength) : line);
    refresh_.Request();
}

void TChatFeed::EndOfBatch()
{
    if (!pending_.empty())
        refresh_.Request();
}

void TChatFeed::Clear()
{
    pending_.clear();
    chat_->Clear();
    refresh_.Restart();
}

void TChatFeed::Flush()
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
    chat_->Update();
}
