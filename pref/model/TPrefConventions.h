#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include <utility>
#include <vector>

// The conventions of a party: players, party end, minimum rating, variant and the rules of
// bidding, whisting and passing rounds. Filled from the server's block, the dialog or the
// settings section; written as the dialog's block and as the settings entries.
class TPrefConventions {
public:
    // The 23 keys: the rules first, in the order of the rule codes.
    enum TKey {
        ckConsolation,
        ckFirstMove,
        ckGentlemanWhist,
        ckJumpsInTrading,
        ckMiserTrade,
        ckPassesBought,
        ckPassesEnd,
        ckPassesProgress,
        ckPassesTo,
        ckPlayKind,
        ckPoolEnd,
        ckResponcibleWhist,
        ckStalingrad,
        ckUndertakeCoeff,
        ckWhist89Responcible,
        ckWhist10,
        ckWhistPassHalf,
        ckWithout3,
        ckPassesSlide,
        ckPartyEnd,
        ckMinR,
        ckPlayers,
        ckPassesNoTricks,
        ckKeyCount
    };
    static const int kRuleCount = ckPassesSlide + 1;

    TPrefConventions();

    void SetSochi();
    void SetLeningrad();
    void SetRostov();

    int GetPlayers() const { return players; }
    void SetPlayers(int value) { players = value; }
    int GetPartyEndValue() const { return partyEndValue; }
    void SetPartyEndValue(int value) { partyEndValue = value; }
    int GetPassesNoTricks() const { return passesNoTricks; }
    void SetPassesNoTricks(int value) { passesNoTricks = value; }

    // One line as its key and value; false for an unknown key, the record then unchanged.
    bool ParseLine(const bcbAnsiString& key, const bcbAnsiString& value);
    // Mode 0 the key (with a blank, but PLAYERS and PASSES_NOTRICKS bare), 1 the value,
    // 2 and above the whole line.
    bcbAnsiString FormatKey(TKey key, unsigned char mode) const;

    static const char* BeginWord() { return "CONVENTIONS"; }
    static const char* EndWord() { return "END_CONVENTIONS"; }
    // The lines the dialog sends, from BeginWord to EndWord.
    std::vector<bcbAnsiString> BlockLines() const;
    // The entries of the settings section, as (mode-0 key, value) in the order they are written.
    std::vector<std::pair<bcbAnsiString, bcbAnsiString>> SettingsEntries() const;
    // One "key=value" entry of the settings section; false for an unknown key.
    bool ParseSettingsEntry(const bcbAnsiString& entry);

    int passesNoTricks;
    int players;
    // The pool length with party-end mode 0, else minutes.
    int partyEndValue;
    bool minRatingSet;
    // -1000 whenever minRatingSet is clear.
    float minRating;
    // 0 POOL, 1 TIME_PLAY, 2 TIME_FINISH.
    unsigned char partyEndMode;
    // Per rule key: the position of its value word; UNDERTAKE_COEFF holds the number itself.
    unsigned char rules[kRuleCount];

private:
    void ApplyPreset(int preset);
    void ClearMinRating();
    void ParseMinRating(const bcbAnsiString& value);
    bcbAnsiString ValueText(TKey key) const;
};
