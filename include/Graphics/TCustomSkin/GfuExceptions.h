#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// Errors of the GFU reader; thrown by value.
class TGfuBaseExcept {
public:
    TGfuBaseExcept(int code, const bcbAnsiString& text, const bcbAnsiString& place)
        : code_(code), text_(text), place_(place) {}
    virtual ~TGfuBaseExcept() = default;

    int GetCode() const { return code_; }
    const bcbAnsiString& GetText() const { return text_; }
    const bcbAnsiString& GetPlace() const { return place_; }

private:
    int code_;
    bcbAnsiString text_;
    bcbAnsiString place_;
};

// The skin's file does not exist.
class EGfuFileNotFound : public TGfuBaseExcept {
public:
    using TGfuBaseExcept::TGfuBaseExcept;
};

// An argument index past the last argument; the code is the index.
class EGfuInvalidIndex : public TGfuBaseExcept {
public:
    using TGfuBaseExcept::TGfuBaseExcept;
};
