/*
 * Holds the party conventions and moves them between three forms: the server's key-value lines,
 * the dialog's block and the settings entries. Rule keys come from the ConventionRule table, whose
 * words give each value's text and whose presets fill all rules at once. The other keys are kept
 * in plain fields. ParseLine is the one reader, and ParseSettingsEntry turns an entry into a line
 * for it; FormatKey, through ValueText, is the one writer.
 */
#include "TPrefConventions.h"
#include "ArgWords.h"
#include "ConventionRules.h"
#include "RatingText.h"
#include "bcbAnsiString/StrUtils.h"

namespace {

const int kSochi = 0;
const int kLeningrad = 1;
const int kRostov = 2;

const char* const kPartyEndModes[] = {"POOL", "TIME_PLAY", "TIME_FINISH"};

}

TPrefConventions::TPrefConventions()
    : passesNoTricks(1), players(3), partyEndValue(21), minRatingSet(false), minRating(-1000.0f), partyEndMode(0),
      rules{}
{
    // The field defaults are set first, and the Sochi preset then overwrites every rule and
    // passesNoTricks.
    SetSochi();
}

void TPrefConventions::SetSochi()
{
    ApplyPreset(kSochi);
}

void TPrefConventions::SetLeningrad()
{
    ApplyPreset(kLeningrad);
}

void TPrefConventions::SetRostov()
{
    ApplyPreset(kRostov);
}

void TPrefConventions::ApplyPreset(int preset)
{
    for (int i = 0; i < kRuleCount; ++i)
        rules[i] = ConventionRule(i).presets[preset];
    passesNoTricks = 1;
}

void TPrefConventions::ClearMinRating()
{
    minRatingSet = false;
    minRating = -1000.0f;
}

void TPrefConventions::ParseMinRating(const bcbAnsiString& value)
{
    float rating;
    if (value == "NONE" || !ReadRating(value, rating)) {
        ClearMinRating();
        return;
    }
    minRatingSet = true;
    minRating = rating;
}

bool TPrefConventions::ParseLine(const bcbAnsiString& key, const bcbAnsiString& value)
{
    for (int i = 0; i < kRuleCount; ++i) {
        const TConventionRule& rule = ConventionRule(i);
        if (key != rule.key)
            continue;
        // A known key with an unknown value word leaves the rule as it was but still counts as
        // read.
        for (int word = 0; word < rule.count; ++word) {
            if (value == rule.words[word])
                rules[i] = static_cast<unsigned char>(rule.firstCode + word);
        }
        return true;
    }
    if (key == "PARTY_END") {
        // The mode is the text before the blank, and the value is the text after the last blank.
        // "TIME_PLAY 60" gives mode 1 and 60 minutes, while an unknown mode word keeps the old
        // mode.
        const bcbAnsiString mode = TextBeforeChar(value, ' ');
        for (int i = 0; i < 3; ++i) {
            if (mode == kPartyEndModes[i])
                partyEndMode = static_cast<unsigned char>(i);
        }
        partyEndValue = ArgNumber(TextAfterLastChar(value, ' '));
        return true;
    }
    if (key == "PLAYERS") {
        players = ArgNumber(TextAfterLastChar(value, ' '));
        return true;
    }
    // This key is accepted but not stored; passesNoTricks is set only by the presets and its
    // setter.
    if (key == "PASSES_NOTRICKS")
        return true;
    if (key == "MIN_R") {
        ParseMinRating(value);
        return true;
    }
    return false;
}

bcbAnsiString TPrefConventions::ValueText(TKey key) const
{
    switch (key) {
    case ckPartyEnd:
        if (partyEndMode > 2)
            return bcbAnsiString();
        return bcbAnsiString(kPartyEndModes[partyEndMode]) + " " + IntToText(partyEndValue);
    case ckMinR:
        return minRatingSet ? RatingText(minRating) : bcbAnsiString("NONE");
    case ckPlayers:
        return IntToText(players);
    case ckPassesNoTricks:
        return IntToText(passesNoTricks);
    case ckUndertakeCoeff:
        // UNDERTAKE_COEFF holds its number rather than a word position, so any stored value other
        // than 1 reads as "2".
        return rules[key] == 1 ? "1" : "2";
    default: {
        if (key < 0 || key >= kRuleCount)
            return bcbAnsiString();
        const TConventionRule& rule = ConventionRule(key);
        // A stored code outside the rule's word range gives empty text rather than a wrong word.
        const int word = rules[key] - rule.firstCode;
        return word >= 0 && word < rule.count ? bcbAnsiString(rule.words[word]) : bcbAnsiString();
    }
    }
}

bcbAnsiString TPrefConventions::FormatKey(TKey key, unsigned char mode) const
{
    const bcbAnsiString name = ConventionKeyName(key);
    if (mode == 0)
        return key == ckPlayers || key == ckPassesNoTricks ? name : name + " ";
    if (mode == 1)
        return ValueText(key);
    return name + " " + ValueText(key);
}

std::vector<bcbAnsiString> TPrefConventions::BlockLines() const
{
    std::vector<bcbAnsiString> lines{BeginWord(), FormatKey(ckPlayKind, 2)};
    // MIN_R is sent only when it is set. PASSES_SLIDE is moved from its rule position to the end,
    // after PASSES_NOTRICKS and PLAYERS.
    if (minRatingSet)
        lines.push_back(FormatKey(ckMinR, 2));
    lines.push_back(FormatKey(ckPartyEnd, 2));
    for (int i = 0; i < kRuleCount; ++i) {
        if (i != ckPlayKind && i != ckPassesSlide)
            lines.push_back(FormatKey(static_cast<TKey>(i), 2));
    }
    for (TKey key : {ckPassesNoTricks, ckPlayers, ckPassesSlide})
        lines.push_back(FormatKey(key, 2));
    lines.push_back(EndWord());
    return lines;
}

std::vector<std::pair<bcbAnsiString, bcbAnsiString>> TPrefConventions::SettingsEntries() const
{
    // Unlike the block, these entries always include MIN_R, written as "NONE" when unset, and
    // leave out PASSES_SLIDE.
    std::vector<TKey> keys{ckPlayKind, ckMinR, ckPartyEnd};
    for (int i = 0; i < kRuleCount; ++i) {
        if (i != ckPlayKind && i != ckPassesSlide)
            keys.push_back(static_cast<TKey>(i));
    }
    keys.push_back(ckPassesNoTricks);
    keys.push_back(ckPlayers);
    std::vector<std::pair<bcbAnsiString, bcbAnsiString>> entries;
    for (TKey key : keys)
        entries.emplace_back(FormatKey(key, 0), FormatKey(key, 1));
    return entries;
}

bool TPrefConventions::ParseSettingsEntry(const bcbAnsiString& entry)
{
    // Each "=" becomes a blank and the first word is cut off as the key, so "PLAYERS=4" is passed
    // on as PLAYERS with the value 4.
    bcbAnsiString value = ReplaceChar(entry, '=', " ");
    const bcbAnsiString key = CutFirst(value, " ");
    return ParseLine(key, value);
}
