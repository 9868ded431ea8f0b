/*
 * Reads four contact values from an INI settings file into a TChessContacts. Each field is
 * replaced only when its stored text passes a length and character check. Fits decides whether a
 * value is accepted, and Read fetches one key with an empty default and assigns it only if it is
 * accepted. ReadChessContacts applies Read to keys of the CHESS and GENERAL sections.
 */
#include "About/ChessContacts.h"
#include "vcl/IniFiles.h"
#include <cstring>

namespace {

const int kLongest = 100;

bool Fits(const AnsiString& value, bool address)
{
    if (value.IsEmpty() || value.Length() > kLongest)
        return false;
    // AnsiString is indexed from 1 here. For example, "a b" fails as an address because of the
    // blank, but passes as the developer's name.
    for (int i = 1; i <= value.Length(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x20 || c == 0x7F)
            return false;
        if (address && (c == ' ' || c >= 0x80 || std::strchr("\"&?#%<>", c)))
            return false;
    }
    return true;
}

void Read(const TIniFile& settings, const char* section, const char* key, bool address, bcbAnsiString& value)
{
    // An absent key reads as empty, which Fits rejects, so the field keeps its default.
    const AnsiString read = settings.ReadString(section, key, "");
    if (Fits(read, address))
        value = bcbAnsiString(read);
}

}

TChessContacts ReadChessContacts(const AnsiString& settingsPath)
{
    TChessContacts contacts;
    const TIniFile settings(settingsPath);
    Read(settings, "CHESS", "SUPPORT", true, contacts.SupportAddress);
    Read(settings, "CHESS", "CONTACT", true, contacts.ContactAddress);
    Read(settings, "CHESS", "DEVELOPER", false, contacts.Developer);
    Read(settings, "GENERAL", "CHOST", true, contacts.ServerHost);
    return contacts;
}
