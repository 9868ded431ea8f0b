#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// The six flags attached to leaving a party; on the wire "+" for a set flag, "-" for a clear
// one, flag 0 first.
class CQSuffix {
public:
    class EQuitSuffix {};
    class EInvalidQuitIndex : public EQuitSuffix {};
    class EInvalidQuitSuffix : public EQuitSuffix {};

    static const int FlagCount = 6;

    CQSuffix() = default;
    explicit CQSuffix(const bcbAnsiString& text) { Parse(text); }

    // EInvalidQuitSuffix for a text that is not six characters (nothing changed) or for a
    // character other than "+" and "-" (the flags before it changed).
    void Parse(const bcbAnsiString& text);
    // EInvalidQuitIndex outside 0-5.
    bool& operator[](int index);
    bool operator[](int index) const;
    // Sets the flag; an index beyond the flags does nothing.
    CQSuffix& Set(unsigned index);
    bcbAnsiString ToText() const;

private:
    bool flags_[FlagCount] = {};
};
