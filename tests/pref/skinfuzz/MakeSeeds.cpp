// Writes the fuzz seeds: the generated skin data files, each behind a mask of all elements.
#include <cstdio>
#include <string>

#include "support/PrefSkinFiles.h"

namespace {

// Each seed is the two mask bytes the fuzz target reads first, followed by the file. 0xFF then
// 0x3F combine low byte first into 0x3FFF, which sets bits 0 to 13, so every element id below 14
// that is found gets its frames cut.
void Seed(const std::string& folder, const std::string& name, const prefskin::Bytes& bytes)
{
    prefskin::Bytes seed{0xFF, 0x3F};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    prefskin::SaveFile(folder + "/" + name, seed);
}

}

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder, is required. Anything else returns 2 without
    // writing.
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    const prefskin::TSkinLook& tiny = prefskin::TinyLook();
    Seed(folder, "tiny_all", prefskin::SkinData(tiny));
    for (int id = 0; id < prefskin::kElementCount; ++id)
        Seed(folder, std::string("tiny_") + prefskin::kElementNames[id], prefskin::SkinData(tiny, {id}));
    Seed(folder, "tiny_cards_past_their_strip", prefskin::SkinDataWithArgs(tiny, 0, {4, 4, 13}));
    for (const prefskin::TDamagedFile& file : prefskin::DamagedSkinData())
        Seed(folder, file.name, file.bytes);
    return 0;
}
