/*
 * Uses a vector as the parse-state stack. Push refuses to grow past StackLimit, and Has scans
 * every entry. Pop removes the top only when it matches, so an unmatched end line leaves the stack
 * unchanged.
 */
#include "ChessInterface/TParseStates.h"
#include <algorithm>

bool TParseStates::Push(unsigned char state)
{
    if (Depth() >= StackLimit)
        return false;
    stack_.push_back(state);
    return true;
}

bool TParseStates::Has(unsigned char state) const
{
    return std::find(stack_.begin(), stack_.end(), state) != stack_.end();
}

unsigned char TParseStates::Pop(unsigned char state)
{
    if (stack_.empty())
        return 0;
    const unsigned char top = stack_.back();
    if (top == state)
        stack_.pop_back();
    return top;
}
