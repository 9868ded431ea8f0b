/*
 * Checks the preftable helpers that write the files a table reads: the server skin catalogue, the
 * prams.ini forms, speechs.ini and the two WAV sounds. Each test writes through a helper and then
 * reads the result back independently, with the Windows profile functions or raw bytes. The
 * helpers' own tables, such as ServerSkins, PramsForms and SpeechPhrases, serve as the expected
 * values.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "PrefSkinFolder.h"
#include "support/PrefTableFiles.h"

namespace {

// Returns "-1" for a missing section or key, because that is the default passed. Values are cut to
// 8191 characters.
std::string Read(const std::string& path, const std::string& section, const std::string& key)
{
    std::vector<char> value(8192);
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "-1", value.data(), DWORD(value.size()), path.c_str());
    return value.data();
}

// The zero-separated list the profile functions give, split.
std::vector<std::string> Split(const std::vector<char>& list)
{
    // Stops at the first empty string, which is the list's closing NUL.
    std::vector<std::string> items;
    for (const char* p = list.data(); *p; p += strlen(p) + 1)
        items.push_back(p);
    return items;
}

using TableFiles = PrefSkinFolder;

// The catalogue is PREF\skin.new, and its section names must match ServerSkins one for one and in
// order.
TEST_F(TableFiles, ServerCatalogueReadsBackWithItsPathsAndTheirInstalledForm)
{
    preftable::WriteServerCatalogue(root_);
    const std::string path = root_ + "PREF\\skin.new";
    std::vector<char> names(16384);
    GetPrivateProfileSectionNamesA(names.data(), DWORD(names.size()), path.c_str());
    const std::vector<preftable::TServerSkin>& skins = preftable::ServerSkins();
    const std::vector<std::string> sections = Split(names);
    ASSERT_EQ(skins.size(), sections.size());
    for (size_t i = 0; i < skins.size(); ++i) {
        const preftable::TServerSkin& skin = skins[i];
        SCOPED_TRACE(skin.why);
        EXPECT_EQ(skin.name, sections[i]);
        // A skin without a server path has no SERVER_PATH key, so the key reads as the default
        // "-1".
        EXPECT_EQ(skin.hasServerPath ? skin.serverPath : "-1", Read(path, skin.name, "SERVER_PATH"));
        EXPECT_EQ(preftable::Designed(skin), Read(path, skin.name, "DESIGNED"));
        EXPECT_EQ("copied " + std::to_string(i), Read(path, skin.name, "EXTRA"));
        // Derives the installed form: slashes become backslashes, then leading backslashes are
        // removed. "/skins/a" becomes "\skins\a" and then "skins\a". A path of backslashes only,
        // or an empty one, becomes "".
        std::string installed = skin.serverPath;
        for (char& c : installed)
            if (c == '/')
                c = '\\';
        installed.erase(0, installed.find_first_not_of('\\') == std::string::npos ? installed.size()
                                                                                   : installed.find_first_not_of('\\'));
        EXPECT_EQ(skin.installedPath, installed);
    }
}

TEST_F(TableFiles, SettingsFormsAndQuickPhrasesReadBackAsTheyAreMeant)
{
    const std::string prams = root_ + "PREF\\prams.ini";
    // "-1" in a case means the key is absent from that form.
    struct Case {
        const char* form;
        const char* loadParams;
        const char* skin;
    } cases[] = {
        {"fresh", "-1", "-1"},       {"full", "1", "Зелёное сукно"}, {"params_off", "0", "Зелёное сукно"},
        {"params_five", "5", "Зелёное сукно"}, {"skin_missing", "1", "Нет такого"}, {"empty", "-1", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        preftable::WritePrams(root_, preftable::PramsForm(c.form));
        EXPECT_EQ(c.loadParams, Read(prams, "GENERAL", "LOAD_PARAMS"));
        EXPECT_EQ(c.skin, Read(prams, "SKIN", "NAME"));
    }
    // PramsForms has 11 forms, and an unknown name throws std::invalid_argument.
    EXPECT_EQ(11u, preftable::PramsForms().size());
    EXPECT_THROW(preftable::PramsForm("none"), std::invalid_argument);

    preftable::WriteSpeechs(root_, preftable::SpeechsIni("alice"));
    const std::string speechs = root_ + "speechs.ini";
    std::vector<char> lines(8192);
    GetPrivateProfileSectionA("SPEECHS", lines.data(), DWORD(lines.size()), speechs.c_str());
    std::vector<std::string> phrases;
    // Takes the value after the first "=" and trims spaces at both ends, the way the loaded
    // phrases are expected to look. A line without "=" is taken whole, since npos + 1 is 0.
    for (const std::string& line : Split(lines)) {
        std::string value = line.substr(line.find('=') + 1);
        value.erase(0, value.find_first_not_of(' '));
        value.erase(value.find_last_not_of(' ') + 1);
        phrases.push_back(value);
    }
    EXPECT_EQ(preftable::SpeechPhrases(), phrases);
    EXPECT_EQ("2", Read(speechs, "OPT", "chatmode-alice"));
    // Карл has an empty value, so it reads as "", not "-1": the key exists.
    EXPECT_EQ("", Read(speechs, "FRIENDSLIST-alice", "Карл"));
}

TEST_F(TableFiles, SoundsAreShortPcmWaves)
{
    preftable::WriteSounds(root_);
    // Reads up to 64 KiB, which is enough because the file must stay under 10000 bytes.
    for (const char* name : {preftable::kCardDownWav, preftable::kYouMoveWav}) {
        SCOPED_TRACE(name);
        FILE* f = fopen((root_ + name).c_str(), "rb");
        ASSERT_NE(nullptr, f);
        std::vector<unsigned char> bytes(1 << 16);
        bytes.resize(fread(bytes.data(), 1, bytes.size(), f));
        fclose(f);
        ASSERT_GT(bytes.size(), 44u);
        // Reads size bytes at offset at as a little-endian number.
        auto le = [&](size_t at, int size) {
            uint32_t v = 0;
            for (int i = 0; i < size; ++i)
                v |= uint32_t(bytes[at + i]) << (8 * i);
            return v;
        };
        EXPECT_EQ(0, memcmp(bytes.data(), "RIFF", 4));
        // The RIFF size is the file length minus 8, and the data size at offset 40 is the length
        // minus 44. The file must therefore be the 44-byte header followed by one data chunk and
        // nothing else: an 8044-byte file gives 8036 and 8000.
        EXPECT_EQ(bytes.size() - 8, le(4, 4));
        EXPECT_EQ(0, memcmp(bytes.data() + 8, "WAVEfmt ", 8));
        EXPECT_EQ(1u, le(20, 2));   // PCM
        EXPECT_EQ(16u, le(34, 2));  // bits a sample
        EXPECT_EQ(0, memcmp(bytes.data() + 36, "data", 4));
        EXPECT_EQ(bytes.size() - 44, le(40, 4));
        EXPECT_LT(bytes.size(), 10000u);
    }
}

}
