#pragma once
#include <string>
#include <vector>

#include "support/PrefSkinFiles.h"

// The other files of the Preferans table made by the tests: the server's skin catalogue
// "PREF\skin.new", the settings "PREF\prams.ini" in several forms, the quick phrases of
// "speechs.ini" beside the lobby's sections, and the two sounds "PREF\WAV\*.wav".
namespace preftable {

using prefskin::Bytes;

// One section of the server's catalogue.
struct TServerSkin {
    std::string name;           // the section
    bool hasServerPath;         // whether the section has the key SERVER_PATH
    std::string serverPath;     // its value: "/" separators and a leading "/"
    std::string installedPath;  // the PATH made from it: "/" turned to "\", leading "\" cut
    bool hostile;               // a path that leaves "PREF\", names no file or is over-long
    std::string why;            // what the entry tries
};
// Good entries first, then the hostile ones; every section also has DESIGNED, DATA, SIZE,
// DESCRIPTION and the key "EXTRA" = "copied <n>" (n its position from 0).
const std::vector<TServerSkin>& ServerSkins();
std::string Designed(const TServerSkin& skin);
std::string Date(const TServerSkin& skin);
std::string Size(const TServerSkin& skin);
std::string Description(const TServerSkin& skin);
// The catalogue's text, sections in the order of ServerSkins.
std::string ServerCatalogue();
// Writes root + "PREF\skin.new".
void WriteServerCatalogue(const std::string& root);

// One form of "prams.ini".
struct TPramsForm {
    std::string name;
    std::string text;  // empty: the file is not written (a fresh installation)
    std::string what;  // what a reader of this form must show
};
// "fresh", "full", "params_off", "params_five", "bad_numbers", "sheet_out_of_range",
// "skin_missing", "pool_length", "bad_convention", "hostile", "empty".
const std::vector<TPramsForm>& PramsForms();
const TPramsForm& PramsForm(const std::string& name);
// Writes root + "PREF\prams.ini" in the form, or deletes it for a form without text.
void WritePrams(const std::string& root, const TPramsForm& form);

// "speechs.ini" of the login: the lobby's sections "OPT", "FRIENDSLIST-" and "NOTHEARLIST-"
// around the section "SPEECHS", whose keys have gaps and are out of order.
std::string SpeechsIni(const std::string& login);
// The phrases of SpeechsIni in file order, as the profile functions give them.
std::vector<std::string> SpeechPhrases();
// SPEECHS with many keys and one very long phrase.
std::string HostileSpeechsIni(int phrases, size_t longest);
// Writes root + "speechs.ini".
void WriteSpeechs(const std::string& root, const std::string& text);

// A mono 16-bit PCM WAV file of a square tone.
Bytes Wav(int hertz, int milliseconds);
const char kCardDownWav[] = "PREF\\WAV\\card_down.wav";
const char kYouMoveWav[] = "PREF\\WAV\\you_move.wav";
// Writes both sounds below root.
void WriteSounds(const std::string& root);

// The skins of prefskin::WriteSkins, skin.new, the full prams.ini, speechs.ini of the login
// and the sounds.
void WriteTableFiles(const std::string& root, const std::string& login);

}
