#pragma once
#include <vector>

// Where the party is among the server's bracketing lines.
enum TParseState : unsigned char { psConventions = 1, psPartyData = 2, psRestoring = 3 };

// The stack of parse states, at most StackLimit deep.
class TParseStates {
public:
    static const int StackLimit = 64;

    TParseStates() { stack_.reserve(StackLimit); }
    // False, and nothing pushed, when the stack is full.
    bool Push(unsigned char state);
    // 0 when empty.
    unsigned char Top() const { return stack_.empty() ? 0 : stack_.back(); }
    bool Has(unsigned char state) const;
    // Removes the top when it equals the state and returns it; otherwise returns the top
    // (0 when empty) and removes nothing.
    unsigned char Pop(unsigned char state);
    void Clear() { stack_.clear(); }
    int Depth() const { return static_cast<int>(stack_.size()); }
    // A restored party ignores every line but PARTY_DATA until its party data begins.
    bool DropsLines() const { return Has(psRestoring) && !Has(psPartyData); }

private:
    std::vector<unsigned char> stack_;
};
