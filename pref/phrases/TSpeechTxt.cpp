/*
 * Keeps the quick phrases in memory and moves them to and from an ini section. Load reads the
 * section's values in file order, trimmed and cut to kMaxLength, up to kMaxPhrases; Save rewrites
 * the section with keys numbered from 0.
 */
#include "TSpeechTxt.h"

#include "bcbAnsiString/StrUtils.h"
#include "TSettingsWriter/TSettingsWriter.h"
#include "vcl/IniFiles.h"
#include "vcl/SysUtils.h"

namespace {

const char* const kSection = "SPEECHS";

}

TSpeechTxt::TSpeechTxt(const bcbAnsiString& fileName) : fileName_(fileName) {}

bcbAnsiString TSpeechTxt::GetCurrent() const
{
    // Past the last phrase the walk yields an empty string rather than throwing.
    return AtEnd() ? bcbAnsiString() : phrases_[static_cast<size_t>(index_)];
}

const bcbAnsiString& TSpeechTxt::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        throw ERangeError("TSpeechTxt::GetAt: index " + IntToStr(index) + " outside the list");
    return phrases_[static_cast<size_t>(index)];
}

int TSpeechTxt::Insert(const bcbAnsiString& text, int position)
{
    if (GetCount() >= kMaxPhrases)
        return -1;
    if (position < 0 || phrases_.empty()) {
        phrases_.push_back(text);
        return GetCount() - 1;
    }
    if (position >= GetCount())
        position = GetCount() - 1;
    phrases_.insert(phrases_.begin() + position, text);
    return position;
}

void TSpeechTxt::Save() const
{
    TSettingsWriter file(Path());
    // Erasing first drops keys left by a longer earlier list: after saving 5 phrases and then 3,
    // keys 3 and 4 would otherwise remain.
    file.EraseSection(kSection);
    for (int i = 0; i < GetCount(); ++i)
        file.WriteString(kSection, IntToStr(i), phrases_[static_cast<size_t>(i)]);
}

void TSpeechTxt::Load()
{
    phrases_.clear();
    TStringList lines;
    TIniFile(Path()).ReadSectionValues(kSection, &lines);
    // Reading stops once kMaxPhrases values are kept, even if the section holds more lines.
    for (int i = 0; i < lines.Count() && GetCount() < kMaxPhrases; ++i) {
        bcbAnsiString value = lines.Strings[i];
        bool found = false;
        CutFirst(value, "=", found);
        // A line without '=' is skipped.
        if (!found)
            continue;
        value.Trim(" \t");
        phrases_.push_back(value.SubString(0, kMaxLength));
    }
}
