#pragma once
#include <string>
#include <utility>

// 8-bit text in code page 1251 with value semantics. Character positions are 1-based.
class AnsiString {
public:
    AnsiString() = default;
    AnsiString(const char* text) : s_(text ? text : "") {}
    AnsiString(const char* text, int length) : s_(text ? std::string(text, length) : std::string()) {}
    AnsiString(char c) : s_(1, c) {}
    AnsiString(int value);
    AnsiString(const std::string& text) : s_(text) {}
    AnsiString(std::string&& text) : s_(std::move(text)) {}

    const char* c_str() const { return s_.c_str(); }
    const std::string& str() const { return s_; }
    int Length() const { return static_cast<int>(s_.size()); }
    bool IsEmpty() const { return s_.empty(); }

    // Character at 1-based position; ERangeError outside 1..Length().
    char operator[](int index) const;
    char& operator[](int index);

    // count characters from 1-based start (below 1 counts as 1); cut to the text, empty past its end.
    AnsiString SubString(int start, int count) const;
    // 1-based position of the first occurrence, 0 when absent.
    int Pos(const AnsiString& sub) const;
    AnsiString Trim() const;
    AnsiString UpperCase() const;
    AnsiString LowerCase() const;
    // printf-style formatting into this string.
    AnsiString& sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    AnsiString& operator+=(const AnsiString& other) { s_ += other.s_; return *this; }
    AnsiString& operator+=(const char* text) { s_ += text ? text : ""; return *this; }
    AnsiString& operator+=(char c) { s_ += c; return *this; }

    // Of the exact size: a doubled buffer of a long text costs a fresh block of pages.
    friend AnsiString operator+(const AnsiString& a, const AnsiString& b)
    {
        std::string sum;
        sum.reserve(a.s_.size() + b.s_.size());
        return AnsiString(std::move(sum.append(a.s_).append(b.s_)));
    }
    friend AnsiString operator+(const AnsiString& a, const char* b) { return a + AnsiString(b); }
    friend AnsiString operator+(const char* a, const AnsiString& b) { return AnsiString(a) + b; }

    friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.s_ == b.s_; }
    friend bool operator!=(const AnsiString& a, const AnsiString& b) { return a.s_ != b.s_; }
    friend bool operator<(const AnsiString& a, const AnsiString& b) { return a.s_ < b.s_; }
    friend bool operator>(const AnsiString& a, const AnsiString& b) { return a.s_ > b.s_; }
    friend bool operator<=(const AnsiString& a, const AnsiString& b) { return a.s_ <= b.s_; }
    friend bool operator>=(const AnsiString& a, const AnsiString& b) { return a.s_ >= b.s_; }
    friend bool operator==(const AnsiString& a, const char* b) { return a.s_ == (b ? b : ""); }
    friend bool operator!=(const AnsiString& a, const char* b) { return !(a == b); }
    friend bool operator<(const AnsiString& a, const char* b) { return a.s_ < (b ? b : ""); }
    friend bool operator==(const char* a, const AnsiString& b) { return b == a; }
    friend bool operator!=(const char* a, const AnsiString& b) { return !(b == a); }

private:
    std::string s_;
};

AnsiString IntToStr(int value);
// Decimal integer with an optional sign; EConvertError on any other text.
int StrToInt(const AnsiString& text);
int StrToIntDef(const AnsiString& text, int fallback);
AnsiString Trim(const AnsiString& text);
AnsiString UpperCase(const AnsiString& text);
AnsiString LowerCase(const AnsiString& text);
