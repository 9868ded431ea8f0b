#pragma once
#include "str/IString.h"
#include <string>

// The panel modules' string: the library's string interface over the standard 8-bit string.
class stdString : public str::IString {
public:
    stdString() = default;
    stdString(const char* text);
    stdString(char c);
    stdString(int value);
    stdString(const std::string& text);
    stdString(const stdString& other) = default;

    ~stdString() override = default;
    int Length() const override;
    bool IsEmpty() const override;
    const char* CStr() const override;
    char SetChar(char c, int index) override;
    char GetChar(int index) const override;
    // Leaves the text as it is: the free ReplaceLineBreaks rewrites line breaks.
    void ReplaceLineBreaks(const char* replacement) override;
    virtual void Trim(const char* set);
    virtual void TrimLeft(const char* set);
    virtual void TrimRight(const char* set);
    virtual void Clear();

    stdString& operator=(const stdString& other) = default;
    stdString& operator=(const char* text);
    bool operator==(const stdString& other) const;
    bool operator!=(const char* text) const;
    char operator[](int index) const;
    stdString operator+(const stdString& right) const;
    stdString operator+(const char* right) const;
    friend stdString operator+(const char* left, const stdString& right);
    stdString& operator+=(const stdString& right);
    stdString& operator+=(char c);
    stdString& operator+=(const char* text);

    const std::string& Std() const { return m_Text; }

private:
    // Raises str::IInvalidIndex for an index outside the text (a negative one too).
    size_t CheckedIndex(int index) const;

    std::string m_Text;
};
