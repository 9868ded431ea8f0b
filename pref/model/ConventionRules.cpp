/*
 * Holds the table of convention rule keys and their value words; ConventionRule indexes it
 * unchecked, while ConventionKeyName also names four keys past it and gives an empty text for
 * anything else.
 */
#include "ConventionRules.h"

namespace {

// Order must follow TPrefConventions::TKey; count says how many words are used and firstCode
// shifts the codes, so UNDERTAKE_COEFF's "1" and "2" are codes 1 and 2, not 0 and 1.
const TConventionRule kRules[] = {
    {"CONSOLATION", {"0", "X1", "X2", "10"}, 4, 0, {1, 2, 3}},
    {"FIRST_MOVE", {"LIGHT", "DARK"}, 2, 0, {1, 1, 1}},
    {"GENTLEMAN_WHIST", {"ON", "OFF"}, 2, 0, {1, 0, 0}},
    {"JUMPS_IN_TRADING", {"ON", "OFF"}, 2, 0, {0, 0, 0}},
    {"MISER_TRADE", {"9_STOP", "9_MNB_9NB", "10_STOP", "10_MNB_10NB"}, 4, 0, {1, 1, 1}},
    {"PASSES_BOUGHT", {"SHOW", "HIDE"}, 2, 0, {0, 0, 1}},
    {"PASSES_END", {"6_6", "6_7_7", "6_7_8_8", "6_7_8X3_6", "6_7_8_9_9"}, 5, 0, {3, 1, 0}},
    {"PASSES_PROGRESS", {"1_1", "1_2_3_3", "1_2_4_4", "1_2_3_4", "1_2_4_8"}, 5, 0, {1, 1, 0}},
    {"PASSES_TO", {"W5", "M1", "M2"}, 3, 0, {1, 2, 0}},
    {"PLAY_KIND", {"SOCHI", "LENINGRAD", "ROSTOV", "CUSTOM"}, 4, 0, {0, 1, 2}},
    {"POOL_END", {"SINGLE", "COMMON"}, 2, 0, {0, 1, 0}},
    {"RESPONCIBLE_WHIST", {"ON", "OFF"}, 2, 0, {0, 1, 1}},
    {"STALINGRAD", {"ON", "OFF"}, 2, 0, {0, 1, 1}},
    {"UNDERTAKE_COEFF", {"1", "2"}, 2, 1, {1, 2, 1}},
    {"WHIST_8_9_RESPONCIBLE", {"LAST", "BOTH"}, 2, 0, {1, 0, 1}},
    {"WHIST_10", {"WHIST", "CHECK"}, 2, 0, {1, 1, 1}},
    {"WHIST_PASS_HALF", {"ON", "OFF"}, 2, 0, {0, 0, 0}},
    {"WITHOUT_3", {"ON", "OFF"}, 2, 0, {0, 0, 0}},
    {"PASSES_SLIDE", {"OFF", "ON"}, 2, 0, {1, 1, 1}},
};

const int kRuleCount = sizeof kRules / sizeof kRules[0];

const char* const kOtherKeys[] = {"PARTY_END", "MIN_R", "PLAYERS", "PASSES_NOTRICKS"};

}

const TConventionRule& ConventionRule(int index)
{
    return kRules[index];
}

const char* ConventionKeyName(int key)
{
    if (key >= 0 && key < kRuleCount)
        return kRules[key].key;
    // With 19 rules, key 19 names PARTY_END, key 22 PASSES_NOTRICKS and key 23 gives an empty
    // text.
    const int other = key - kRuleCount;
    return other >= 0 && other < 4 ? kOtherKeys[other] : "";
}
