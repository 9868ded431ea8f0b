#pragma once

// One rule key of the conventions: its value words, the code of the first word and its codes in
// the presets Sochi, Leningrad and Rostov.
struct TConventionRule {
    const char* key;
    const char* words[5];
    unsigned char count;
    unsigned char firstCode;
    unsigned char presets[3];
};

// The rule at a position of TPrefConventions::TKey (0 .. rule count - 1).
const TConventionRule& ConventionRule(int index);
// The key word of any TPrefConventions::TKey.
const char* ConventionKeyName(int key);
