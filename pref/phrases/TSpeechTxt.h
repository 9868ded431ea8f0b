#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <vector>

// The quick phrases of the chat: section "SPEECHS" of an ini file, one phrase per key, read in
// file order. Other sections of the file are left alone. A file holds at most kMaxPhrases
// phrases of at most kMaxLength characters; more is not read.
class TSpeechTxt {
public:
    static constexpr int kMaxPhrases = 200;
    static constexpr int kMaxLength = 255;

    explicit TSpeechTxt(const bcbAnsiString& fileName);

    // The folder of the file, with its final backslash.
    void SetFolder(const bcbAnsiString& folder) { folder_ = folder; }

    // A forward walk over the phrases.
    void First() { index_ = 0; }
    void Next() { ++index_; }
    bool AtEnd() const { return index_ >= GetCount(); }
    // Empty at the end.
    bcbAnsiString GetCurrent() const;

    int GetCount() const { return static_cast<int>(phrases_.size()); }
    // Throws ERangeError for an index outside the list.
    const bcbAnsiString& GetAt(int index) const;
    // A negative position, or any position in an empty list, appends; a position at or past the
    // end puts the text before the last phrase; another goes before the phrase at it.
    // Returns the index the text got; -1, with the list unchanged, when it holds kMaxPhrases.
    int Insert(const bcbAnsiString& text, int position);
    void Clear() { phrases_.clear(); }

    // Rewrites the section: keys 0 to n - 1. Throws EIniFileException when it cannot be written.
    void Save() const;
    // Replaces the phrases with the values of the section's "key=value" lines, blanks around
    // them removed; no file or no section: no phrases.
    void Load();

private:
    bcbAnsiString Path() const { return folder_ + fileName_; }

    bcbAnsiString fileName_;
    bcbAnsiString folder_;
    int index_ = 0;
    std::vector<bcbAnsiString> phrases_;
};
