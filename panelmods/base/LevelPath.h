#pragma once
#include "TPath/IPath.h"
#include "stdString.h"

namespace level {

// The tables browser's place in the server's hierarchy (game type, room), and the "COMMAND"
// prefix that addresses a command to it. Head holds every component but the last, joined by
// the separator.
class TPath : public IPath {
public:
    TPath() = default;
    TPath(const stdString& name, const stdString& text);
    TPath(const TPath& other) = default;
    TPath& operator=(const TPath& other) = default;

    char SetSeparator(char separator) override;
    char GetSeparator() const override { return Separator; }
    const char* HeadText() const override { return Head.CStr(); }
    const char* LastText() const override { return Last.CStr(); }
    const char* NameText() const override { return Name.CStr(); }

    stdString GetText() const;
    // Splits the text at its last separator.
    void SetText(const stdString& text);
    stdString GetLast() const { return Last; }
    bool HasHead() const { return !Head.IsEmpty(); }
    void Append(const stdString& component);
    // Null counts as empty.
    void Append(const char* component);
    // One component less; a path of one component becomes empty.
    void RemoveLast();

    // Blank-delimited words, whatever the separator: consecutive blanks count an empty word
    // between them, one trailing blank adds none.
    static int CountWords(const stdString& text);
    // Appends "-" words, joined by the separator, until the text holds three words.
    void PadToThree(stdString& text) const;
    // "COMMAND " + the path padded to three words [+ " " + text]; the text alone for an empty path.
    stdString MakeCommand(const stdString& text) const;

private:
    stdString Head;
    stdString Last;
    stdString Name;
    char Separator = '/';
};

}
