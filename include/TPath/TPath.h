#pragma once
#include "TPath/IPath.h"
#include "bcbAnsiString/bcbAnsiString.h"

// The address of a party (club, room, table) with the user's login as its name.
// Head holds every component but the last, joined by the separator.
class TPath : public IPath {
public:
    TPath() = default;
    TPath(const TPath& other) = default;
    TPath& operator=(const TPath& other) = default;

    char SetSeparator(char separator) override;
    char GetSeparator() const override { return Separator; }
    const char* HeadText() const override { return Head.CStr(); }
    const char* LastText() const override { return Last.CStr(); }
    const char* NameText() const override { return Name.CStr(); }

    bcbAnsiString GetText() const;
    // Splits the text at its last separator.
    void SetText(const bcbAnsiString& text);
    // Adds a component (null counts as empty); empty components add no separator at the start.
    void Append(const char* component);
    void SetName(const bcbAnsiString& name) { Name = name; }
    bcbAnsiString GetName() const { return Name; }
    bool HasHead() const { return !Head.IsEmpty(); }
    // The name does not count.
    bool IsEmpty() const { return Head.IsEmpty() && Last.IsEmpty(); }
    // Same text and same name.
    bool Equals(const TPath& other) const;

    bcbAnsiString FirstComponent() const;
    // Blank-delimited words, empty words between consecutive blanks included.
    static int CountWords(const bcbAnsiString& text);
    // Appends "-" words until the text has three.
    void PadToThree(bcbAnsiString& text) const;
    // "COMMAND " + the first component padded to three words [+ " " + text]; the text alone
    // for an empty address.
    bcbAnsiString MakeClubCommand(const bcbAnsiString& text) const;

private:
    bcbAnsiString Head;
    bcbAnsiString Last;
    bcbAnsiString Name;
    char Separator = ' ';
};
