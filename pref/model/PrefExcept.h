#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// The module's exception base: one text for the user.
class GameServerExcept {
public:
    explicit GameServerExcept(const bcbAnsiString& text) : text_(text) {}
    virtual ~GameServerExcept() = default;
    const bcbAnsiString& GetText() const { return text_; }

private:
    bcbAnsiString text_;
};

// A name that no seated player has.
class Pref_BadPlayer : public GameServerExcept {
public:
    using GameServerExcept::GameServerExcept;
};

// A bid word that does not parse.
class Pref_GetBadGameNominal : public GameServerExcept {
public:
    using GameServerExcept::GameServerExcept;
};

// A skin that is not installed.
class Pref_SkinNotFound : public GameServerExcept {
public:
    using GameServerExcept::GameServerExcept;
};

// A skin whose file has an element with arguments out of their bounds or a picture that cannot be
// made: as good as not installed.
class Pref_SkinBroken : public Pref_SkinNotFound {
public:
    using Pref_SkinNotFound::Pref_SkinNotFound;
};
