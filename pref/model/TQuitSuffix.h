#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// A quit-suffix text whose length is not 7; carries the start of that text.
class TErrSuffix {
public:
    explicit TErrSuffix(const bcbAnsiString& text) : text_(text) {}
    const bcbAnsiString& GetText() const { return text_; }

private:
    bcbAnsiString text_;
};

// Seven quit flags: 0 leave, 1 put off, 2 replace, 3 settle with the current round, 4 settle at
// once, 5 wait, 6 penalise. Written as seven "+" or "-".
class TQuitSuffix {
public:
    static const int kFlagCount = 7;

    TQuitSuffix() = default;
    explicit TQuitSuffix(const bcbAnsiString& text) { Parse(text); }

    // An empty text changes nothing; a text of another length than 7 throws TErrSuffix and
    // changes nothing; else flag i is set when character i is "+".
    void Parse(const bcbAnsiString& text);
    bcbAnsiString ToText() const;
    // false outside 0..6.
    bool Test(int n) const { return n >= 0 && n < kFlagCount && (flags_ & (1u << n)) != 0; }
    // Nothing changes outside 0..6.
    TQuitSuffix& Set(int n);

private:
    unsigned char flags_ = 0;
};
