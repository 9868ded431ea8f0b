#pragma once

namespace str {

// Raised by character access with an index outside the text.
class IInvalidIndex {};

// The 8-bit string that library classes take and return. Indexes are 0-based.
class IString {
public:
    virtual ~IString() = default;
    virtual int Length() const = 0;
    virtual bool IsEmpty() const = 0;
    // Never null: an empty text gives an empty zero-terminated text.
    virtual const char* CStr() const = 0;
    virtual char SetChar(char c, int index) = 0;
    virtual char GetChar(int index) const = 0;
    // Each LF becomes the replacement, each CR is dropped.
    virtual void ReplaceLineBreaks(const char* replacement) = 0;
};

}
