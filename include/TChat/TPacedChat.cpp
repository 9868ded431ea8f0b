/*
 * Buffers chat lines in a bounded queue and hands them to the view in one AddLines call when the
 * paced refresh runs Flush.
 */
#include "TChat/TPacedChat.h"
#include <algorithm>

TPacedChat::TPacedChat(HWND window, TChat* chat) : chat_(chat), refresh_(window, [this] { Flush(); }) {}

void TPacedChat::Add(const std::vector<TChatLine>& lines)
{
    // Capacity is at least 1, like AddLines; when full, the oldest waiting line goes: with a limit
    // of 3 and five lines, the last 3 wait.
    const std::size_t capacity = std::max<std::uint32_t>(1, chat_->LineLimit());
    for (const TChatLine& line : lines) {
        if (pending_.size() >= capacity)
            pending_.pop_front();
        pending_.push_back(line);
    }
    refresh_.Request();
}

void TPacedChat::Flush()
{
    if (pending_.empty())
        return;
    // The queue is copied and emptied before the view is changed.
    const std::vector<TChatLine> lines(pending_.begin(), pending_.end());
    pending_.clear();
    chat_->AddLines(lines);
}

void TPacedChat::Clear()
{
    pending_.clear();
}
