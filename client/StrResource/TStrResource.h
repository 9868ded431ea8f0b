#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <vector>

// One entry of the club dictionary.
struct TResourceUnit {
    bcbAnsiString Key; // the club word
    int Kind = 1;
    bcbAnsiString Value; // the display name
};

// The club dictionary: club words and the names shown for them, read from the section
// "__CLUBS__" of "Keywords.key" in the program's folder.
class TStrResource {
public:
    // Replaces the entries with the lines of the file's "__CLUBS__" section, in file order;
    // a missing file or section leaves the dictionary empty.
    void Load(const bcbAnsiString& path);
    // The value of the first entry with the key and kind; without one, the word itself for
    // kind 1 and an empty text for any other kind.
    bcbAnsiString Lookup(int kind, const bcbAnsiString& word) const;
    int Count() const { return static_cast<int>(units_.size()); }

private:
    std::vector<TResourceUnit> units_;
};
