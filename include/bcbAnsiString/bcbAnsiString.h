#pragma once
#include "str/IString.h"
#include "vcl/AnsiString.h"
#include <string_view>

// str::IString over the form layer's AnsiString. Indexes are 0-based.
class bcbAnsiString : public str::IString {
public:
    bcbAnsiString() = default;
    bcbAnsiString(const char* text);
    bcbAnsiString(const AnsiString& text);
    bcbAnsiString(AnsiString&& text) noexcept;
    bcbAnsiString(char c);
    bcbAnsiString(int value);
    bcbAnsiString(const bcbAnsiString& other) = default;
    bcbAnsiString(bcbAnsiString&& other) noexcept = default;
    bcbAnsiString& operator=(const bcbAnsiString& other) = default;
    bcbAnsiString& operator=(bcbAnsiString&& other) noexcept = default;

    operator AnsiString() const { return text_; }

    int Length() const override { return text_.Length(); }
    bool IsEmpty() const override { return text_.IsEmpty(); }
    const char* CStr() const override { return text_.c_str(); }
    // ERangeError for an index outside the text.
    char SetChar(char c, int index) override;
    char GetChar(int index) const override;
    void ReplaceLineBreaks(const char* replacement) override;

    // The character set is a text; each of its characters is removed at the end(s).
    virtual void Trim(const char* set);
    virtual void TrimLeft(const char* set);
    virtual void TrimRight(const char* set);

    // str::IInvalidIndex for an index outside the text.
    char operator[](int index) const;
    char& operator[](int index);

    // Empty when start is outside the text or count is negative; count is cut to the text.
    bcbAnsiString SubString(int start, int count) const;

    bcbAnsiString& operator+=(const bcbAnsiString& other);
    friend bcbAnsiString operator+(const bcbAnsiString& a, const bcbAnsiString& b);
    friend bcbAnsiString operator+(const bcbAnsiString& a, const char* b);

    friend bool operator==(const bcbAnsiString& a, const char* b) { return a.text_ == b; }
    friend bool operator!=(const bcbAnsiString& a, const char* b) { return a.text_ != b; }
    friend bool operator==(const bcbAnsiString& a, const bcbAnsiString& b) { return a.text_ == b.text_; }
    friend bool operator!=(const bcbAnsiString& a, const bcbAnsiString& b) { return a.text_ != b.text_; }

private:
    bool InText(int index) const { return index >= 0 && index < text_.Length(); }
    AnsiString text_;
};

// The characters of the string as a view, valid while the string is unchanged.
inline std::string_view ViewOf(const bcbAnsiString& text)
{
    return std::string_view(text.CStr(), static_cast<size_t>(text.Length()));
}

// The characters of a view as a string.
inline bcbAnsiString TextOfView(std::string_view text)
{
    return bcbAnsiString(AnsiString(text.data(), static_cast<int>(text.size())));
}
