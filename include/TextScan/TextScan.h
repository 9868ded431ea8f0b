#pragma once
#include <climits>
#include <cstddef>
#include <string_view>

// The two readers of words in server lines and settings texts: a number and a word.

// A decimal number read as atol reads it: leading white space, an optional sign, then digits up
// to the first other character; 0 without digits. A number beyond the bounds gives the nearer
// bound, however many digits it has.
struct TTextNumber {
    long long value = 0;
    // At least one digit was read.
    bool digits = false;
    // The number lay beyond the bounds.
    bool clamped = false;
    // Where the reading stopped: the characters taken, white space and sign included.
    std::size_t length = 0;
};
TTextNumber ReadTextNumber(std::string_view text, long long lowest = INT_MIN, long long highest = INT_MAX);

// The text before the first delimiter and what follows that delimiter. Without a delimiter (or
// with an empty one) the word is the whole text and the rest is empty.
struct TTextWord {
    std::string_view word;
    std::string_view rest;
    bool delimited = false;
};
TTextWord CutTextWord(std::string_view text, std::string_view delimiter);

// Cuts the word before the first delimiter off the text, which keeps what follows that delimiter;
// without a delimiter the word is the whole text, and the text is left empty.
std::string_view CutWordOff(std::string_view& text, std::string_view delimiter = " ");
