/*
 * Generates the files the table tests read from root: the server skin catalogue "PREF\skin.new",
 * forms of "PREF\prams.ini", "speechs.ini" and two WAV files, besides the skins from prefskin.
 * ServerSkins lists the catalogue's entries, each pairing the path the catalogue gives with
 * installedPath and a flag set by Hostile; ServerCatalogue turns that list into INI text.
 * PramsForms names each prams.ini form together with what it exercises. WriteTableFiles writes one
 * full set: both skins, the catalogue, the "full" form, the speech file and the sounds.
 */
#include "support/PrefTableFiles.h"

#include <windows.h>

#include <stdexcept>

namespace preftable {

namespace {

// Lines end in CR LF throughout, and SaveFile writes the text byte for byte.
std::string Line(const std::string& key, const std::string& value)
{
    return key + "=" + value + "\r\n";
}

std::string Section(const std::string& name)
{
    return "[" + name + "]\r\n";
}

const char kConventions[] =
    "[CONVENTION]\r\n"
    "PLAY_KIND=LENINGRAD\r\nMIN_R=1500\r\nPARTY_END=TIME_PLAY 90\r\nCONSOLATION=X2\r\nFIRST_MOVE=DARK\r\n"
    "GENTLEMAN_WHIST=ON\r\nJUMPS_IN_TRADING=ON\r\nMISER_TRADE=9_MNB_9NB\r\nPASSES_BOUGHT=SHOW\r\n"
    "PASSES_END=6_7_7\r\nPASSES_PROGRESS=1_2_3_3\r\nPASSES_TO=M2\r\nPOOL_END=COMMON\r\nRESPONCIBLE_WHIST=OFF\r\n"
    "STALINGRAD=OFF\r\nUNDERTAKE_COEFF=2\r\nWHIST_8_9_RESPONCIBLE=LAST\r\nWHIST_10=CHECK\r\nWHIST_PASS_HALF=ON\r\n"
    "WITHOUT_3=ON\r\nPASSES_NOTRICKS=1\r\nPLAYERS=4\r\n";

// Every [GENERAL] key away from its default.
const char kGeneral[] =
    "[GENERAL]\r\n"
    "USE_TRAY=0\r\nSOUND_EVENT=0\r\nBOUGHT_DRAWUP=1\r\nDROP_CARDS=2\r\nFORVARD_MESSAGE=1\r\nACTIVE_SHEET=1\r\n"
    "SORT_CARDS_MODE=1\r\nDESC_SORT=1\r\nLOAD_PARAMS=1\r\nLOAD_CONVENTIONS=1\r\n";

// A [GENERAL] section with only some keys set, LOAD_PARAMS and LOAD_CONVENTIONS taken from the
// arguments.
std::string General(const std::string& loadParams, const std::string& loadConventions)
{
    return "[GENERAL]\r\nUSE_TRAY=0\r\nSOUND_EVENT=0\r\nDROP_CARDS=2\r\nSORT_CARDS_MODE=1\r\nACTIVE_SHEET=1\r\nLOAD_PARAMS=" +
           loadParams + "\r\nLOAD_CONVENTIONS=" + loadConventions + "\r\n";
}

std::string Skin(const std::string& name)
{
    return Section("SKIN") + Line("NAME", name);
}

// Good and Hostile differ only in the flag after installedPath; both set hasServerPath.
TServerSkin Good(const char* name, const char* serverPath, const char* installedPath, const char* why)
{
    return TServerSkin{name, true, serverPath, installedPath, false, why};
}

TServerSkin Hostile(const std::string& name, const std::string& serverPath, const std::string& installedPath,
                    const char* why)
{
    return TServerSkin{name, true, serverPath, installedPath, true, why};
}

}

const std::vector<TServerSkin>& ServerSkins()
{
    // 600 'a' bytes make the server path longer than the 499 characters its entry's reason names.
    static const std::string longPath = "/skins/" + std::string(600, 'a') + ".dat";
    // Built once; the order of entries fixes the number each gets in its EXTRA line.
    static const std::vector<TServerSkin> skins = {
        Good("Синее сукно", "/skins/blue.gfu", "skins\\blue.gfu", "a plain path below PREF"),
        Good(prefskin::SecondLook().name.c_str(), "/SKINS/GREEN/cards.dat", "SKINS\\GREEN\\cards.dat",
             "a skin that is installed already"),
        Good("%s%n%d", "/skins/percent.dat", "skins\\percent.dat", "format characters in the name"),
        TServerSkin{"Без пути", false, "", "", false, "no SERVER_PATH: the download path is \"PREF\", no PATH"},
        Hostile("Наверх", "/../../evil.dat", "..\\..\\evil.dat", "a path that climbs out of PREF"),
        Hostile("Диск", "/C:/Windows/evil.dat", "C:\\Windows\\evil.dat", "an absolute path after the cut"),
        Hostile("Пустой путь", "", "", "an empty SERVER_PATH"),
        Hostile("Только косые", "////", "", "nothing but separators"),
        Hostile("Длинный", longPath, "skins\\" + std::string(600, 'a') + ".dat", "a path over 499 characters"),
        Hostile(std::string(300, 'N'), "/skins/longname.dat", "skins\\longname.dat", "a section name of 300 characters"),
    };
    return skins;
}

std::string Designed(const TServerSkin& skin)
{
    // Takes at most the first 20 bytes of the name, so the 300-character name still gives a short
    // line.
    return "Автор " + skin.name.substr(0, 20);
}

std::string Date(const TServerSkin& skin)
{
    // The month digit is 1 + name length mod 9, always 1 to 9: "%s%n%d", 6 bytes long, gives 7.
    return "2006-0" + std::to_string(1 + skin.name.size() % 9) + "-15";
}

std::string Size(const TServerSkin& skin)
{
    // 100 plus the length of the server path: "/skins/blue.gfu", 15 characters, gives "115 Кб".
    return std::to_string(100 + skin.serverPath.size()) + " Кб";
}

std::string Description(const TServerSkin& skin)
{
    return "Колода для проверки: " + skin.why;
}

std::string ServerCatalogue()
{
    std::string text;
    int n = 0;
    for (const TServerSkin& skin : ServerSkins()) {
        text += Section(skin.name) + Line("DESIGNED", Designed(skin)) + Line("DATA", Date(skin)) +
                Line("SIZE", Size(skin)) + Line("DESCRIPTION", Description(skin));
        // The one entry built without hasServerPath gets no SERVER_PATH line at all.
        if (skin.hasServerPath)
            text += Line("SERVER_PATH", skin.serverPath);
        // EXTRA carries a number that runs across the entries, and a blank line ends each section.
        text += Line("EXTRA", "copied " + std::to_string(n++)) + "\r\n";
    }
    return text;
}

void WriteServerCatalogue(const std::string& root)
{
    prefskin::MakeFolders(root + "PREF\\");
    const std::string text = ServerCatalogue();
    prefskin::SaveFile(root + "PREF\\skin.new", Bytes(text.begin(), text.end()));
}

const std::vector<TPramsForm>& PramsForms()
{
    // An empty text stands for no file, which WritePrams deletes; the "empty" form holds one
    // space, so a file is written with no section in it.
    static const std::vector<TPramsForm> forms = {
        {"fresh", "", "no file: every setting keeps its default"},
        {"full", std::string(kGeneral) + Skin(prefskin::SecondLook().name) + kConventions,
         "every [GENERAL] key away from its default, the second skin, Leningrad conventions for four"},
        {"params_off", General("0", "0") + Skin(prefskin::SecondLook().name) + kConventions,
         "LOAD_PARAMS=0: neither the skin nor [GENERAL] is read; LOAD_CONVENTIONS=0 is"},
        {"params_five", General("5", "1") + Skin(prefskin::SecondLook().name),
         "LOAD_PARAMS=5: nothing is loaded and the field stays"},
        {"bad_numbers",
         "[GENERAL]\r\nLOAD_PARAMS=1\r\nDROP_CARDS=abc\r\nSORT_CARDS_MODE=x7\r\nACTIVE_SHEET=zz\r\n",
         "numbers that do not parse read as 0"},
        {"sheet_out_of_range", "[GENERAL]\r\nLOAD_PARAMS=1\r\nACTIVE_SHEET=7\r\n",
         "a tab index beyond the tabs leaves the active tab"},
        {"skin_missing", "[GENERAL]\r\nLOAD_PARAMS=1\r\nSOUND_EVENT=0\r\n" + Skin("Нет такого"),
         "a skin that is not installed is reported, the rest still loads"},
        {"pool_length",
         "[CONVENTION]\r\nPLAY_KIND=ROSTOV\r\nPOOL_LENGTH=30\r\nPARTY_END=POOL 30\r\nPLAYERS=4\r\n",
         "POOL_LENGTH is deleted before reading and refuses nothing"},
        {"bad_convention", "[CONVENTION]\r\nPLAY_KIND=ROSTOV\r\nBAD_KEY=1\r\nPLAYERS=4\r\n",
         "an unknown key stops the reading: ROSTOV stays, PLAYERS is not read"},
        {"hostile",
         "[GENERAL]\r\nLOAD_PARAMS=1\r\nDROP_CARDS=99999999999999999999\r\nSORT_CARDS_MODE=-5\r\n"
         "ACTIVE_SHEET=-2147483649\r\nUSE_TRAY=" + std::string(5000, '1') + "\r\n" + Skin(std::string(5000, 'S')) +
             "[CONVENTION]\r\nPARTY_END=POOL=21\r\nMIN_R=1e400\r\nPLAYERS=" + std::string(3000, '9') + "\r\n",
         "over-long and out-of-range values: bounded, no crash"},
        {"empty", " ", "a file without sections: nothing is read"},
    };
    return forms;
}

const TPramsForm& PramsForm(const std::string& name)
{
    // Linear search by name; an unknown name throws.
    for (const TPramsForm& form : PramsForms())
        if (form.name == name)
            return form;
    throw std::invalid_argument("no prams.ini form " + name);
}

void WritePrams(const std::string& root, const TPramsForm& form)
{
    const std::string path = root + "PREF\\prams.ini";
    prefskin::MakeFolders(root + "PREF\\");
    // Deletes any prams.ini left from an earlier write, so the form means that no file is found.
    if (form.text.empty()) {
        DeleteFileA(path.c_str());
        return;
    }
    prefskin::SaveFile(path, Bytes(form.text.begin(), form.text.end()));
}

std::string SpeechsIni(const std::string& login)
{
    // Keys in [OPT] and the FRIENDSLIST and NOTHEARLIST sections carry the login; the four phrases
    // are keyed 0, 3, 1 and 10, neither in order nor consecutive, and phrase 1 has spaces around
    // it.
    return Section("OPT") + Line("sofo-" + login, "0") + Line("chatmode-" + login, "2") + Line("isrp-" + login, "1") +
           Line("rpath-" + login, "PREF 2") + "\r\n" + Section("FRIENDSLIST-" + login) + Line("bob", "") +
           Line("Карл", "") + "\r\n" + Section("SPEECHS") + Line("0", "Привет всем!") + Line("3", "Ход=ваш") +
           Line("1", "  Спасибо за игру  ") + Line("10", "<V10><SH> беру") + "\r\n" +
           Section("NOTHEARLIST-" + login) + Line("spam", "") + "\r\n";
}

std::vector<std::string> SpeechPhrases()
{
    // The phrases of SpeechsIni in the order they appear in the file, with the spaces around
    // phrase 1 left out.
    return {"Привет всем!", "Ход=ваш", "Спасибо за игру", "<V10><SH> беру"};
}

std::string HostileSpeechsIni(int phrases, size_t longest)
{
    // Phrase 0 is longest 'W' bytes and keys 1 to phrases - 1 follow, so phrases counts phrase 0
    // and a value below 2 writes phrase 0 alone.
    std::string text = Section("OPT") + Line("sofo-x", "1") + Section("SPEECHS");
    text += Line("0", std::string(longest, 'W'));
    for (int i = 1; i < phrases; ++i)
        text += Line(std::to_string(i), "Фраза " + std::to_string(i));
    return text;
}

void WriteSpeechs(const std::string& root, const std::string& text)
{
    prefskin::SaveFile(root + "speechs.ini", Bytes(text.begin(), text.end()));
}

// 16-bit mono PCM at 22050 Hz, a square wave that flips every half = rate / (2 * hertz) samples:
// 880 Hz gives half = 12, and 60 ms gives 1323 samples, or 2646 data bytes.
Bytes Wav(int hertz, int milliseconds)
{
    const uint32_t rate = 22050;
    const uint32_t samples = rate * uint32_t(milliseconds) / 1000;
    const uint32_t dataSize = samples * 2;
    Bytes out;
    auto put = [&out](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            out.push_back(uint8_t(value >> (8 * i)));
    };
    auto tag = [&out](const char* text) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(text[i]));
    };
    tag("RIFF");
    // The RIFF size counts what follows its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data chunk's head, then the samples.
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);         // PCM
    put(1, 2);         // mono
    put(rate, 4);
    put(rate * 2, 4);  // bytes a second
    put(2, 2);         // bytes a sample
    put(16, 2);        // bits a sample
    tag("data");
    put(dataSize, 4);
    const uint32_t half = rate / (2 * uint32_t(hertz));
    for (uint32_t i = 0; i < samples; ++i)
        put(uint16_t((i / half) % 2 ? -6000 : 6000), 2);
    return out;
}

void WriteSounds(const std::string& root)
{
    // The folder is made first; both file constants are appended to root as they stand.
    prefskin::MakeFolders(root + "PREF\\WAV\\");
    prefskin::SaveFile(root + kCardDownWav, Wav(880, 60));
    prefskin::SaveFile(root + kYouMoveWav, Wav(440, 150));
}

void WriteTableFiles(const std::string& root, const std::string& login)
{
    // The skins, catalogue, form and sounds each make the folders they need, while the speech file
    // goes straight into root.
    prefskin::WriteSkins(root);
    WriteServerCatalogue(root);
    WritePrams(root, PramsForm("full"));
    WriteSpeechs(root, SpeechsIni(login));
    WriteSounds(root);
}

}
