#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <vector>

// One stored convention: a name and its value.
struct TConvUnit {
    bcbAnsiString Name;
    bcbAnsiString Value;
};

// Conventions as name and value pairs in the order in which they were first stored.
class TCustomConventions {
public:
    virtual ~TCustomConventions() = default;
    // Whether the pair is accepted; the base accepts everything.
    virtual bool SetValue(const bcbAnsiString& name, const bcbAnsiString& value);
    virtual TCustomConventions* Self() { return this; }

    // Stores the pair when SetValue accepts it: replaces the value of the first pair of that
    // name or appends the pair.
    bool Set(const bcbAnsiString& name, const bcbAnsiString& value);
    // "name value" of the pair at the iteration index; empty past the last pair.
    bcbAnsiString GetLine() const;
    int Count() const { return static_cast<int>(Units.size()); }

    std::vector<TConvUnit> Units;
    unsigned Index = 0;
};

// The chess conventions and what they mean.
class TChessConventions : public TCustomConventions {
public:
    bool SetValue(const bcbAnsiString& name, const bcbAnsiString& value) override;

    unsigned char ObservSays = 0;
    unsigned char ObservPresent = 0;
    unsigned char MinRaitOn = 0;
    // Minutes; never negative, at most LineNumberLimit.
    int PlayTime = 0;
    int MinRait = 0;
};
