#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// The chess module's failures: where (place), why (reason) and a code.
class EChessExcept {
public:
    EChessExcept(const bcbAnsiString& place, const bcbAnsiString& reason, int code)
        : Place(place), Reason(reason), Code(code)
    {
    }
    virtual ~EChessExcept() = default;

    // "method: " + method + " ;line: " + line + " ;file: " + file.
    static bcbAnsiString MakePlace(const char* method, int line, const char* file);

    bcbAnsiString Place;
    bcbAnsiString Reason;
    int Code;
};

// A received command is malformed.
class ECommandError : public EChessExcept {
public:
    ECommandError(const bcbAnsiString& place, const bcbAnsiString& reason) : EChessExcept(place, reason, 0) {}
};

// No player for a nick or a side.
class EPlayerNotFound : public EChessExcept {
public:
    EPlayerNotFound(const bcbAnsiString& place, const bcbAnsiString& reason) : EChessExcept(place, reason, 0) {}
};

// A move from a square without a figure.
class EEmptyPosition : public EChessExcept {
public:
    EEmptyPosition(const bcbAnsiString& place, unsigned char row, unsigned char file)
        : EChessExcept(place, bcbAnsiString(), 1), Row(row), File(file)
    {
    }
    unsigned char Row;
    unsigned char File;
};

// Source paths that the place texts name.
extern const char* const ClientChessUnit;
extern const char* const ClientDeskUnit;
