/*
 * Keeps the client's settings in memory and moves them to and from two ini files. The server and
 * the saved login live in the settings file, which Load reads and Save writes. The per-login
 * options live in the speechs file, which Load reads and each option setter writes at once. The
 * option keys carry the current login, so whatever login is set when Load or a setter runs picks
 * the entry.
 */
#include "Option/TOption.h"
#include "Option/SavedPassword.h"
#include "TSettingsWriter/TSettingsWriter.h"
#include "ProgramFolder/ProgramFolder.h"
#include "vcl/IniFiles.h"

namespace {
const char General[] = "GENERAL";
const char Opt[] = "OPT";
}

AnsiString SpeechsPath()
{
    return ProgramFolder() + "speechs.ini";
}

TOption::TOption()
    : TOption(ProgramSettingsPath(), ::SpeechsPath())
{
}

TOption::TOption(const AnsiString& settingsPath, const AnsiString& speechsPath)
    : settingsPath_(settingsPath), speechsPath_(speechsPath)
{
}

void TOption::Load()
{
    TIniFile settings(settingsPath_);
    // Read first, because the option keys below are built from it: login "ann" gives the key
    // "sofo-ann".
    login_ = settings.ReadString(General, "LOGIN", "");
    password_ = SavedPassword::Unprotect(settings.ReadString(General, "PASSWORD", "").str());
    host_ = settings.ReadString(General, "CHOST", DefaultHost);
    port_ = StrToInt(settings.ReadString(General, "CPORT", IntToStr(DefaultPort)));
    // Any stored value other than "0" counts as on.
    save_ = settings.ReadString(General, "NSAVE", "0") != "0";

    TIniFile speechs(speechsPath_);
    // Missing entries give online-only on and chat mode 0.
    onlineOnly_ = StrToInt(speechs.ReadString(Opt, "sofo-" + login_, "1")) != 0;
    chatMode_ = StrToInt(speechs.ReadString(Opt, "chatmode-" + login_, "0"));
}

void TOption::Save() const
{
    TSettingsWriter settings(settingsPath_);
    settings.WriteString(General, "CHOST", host_);
    settings.WriteString(General, "CPORT", IntToStr(port_));
    settings.WriteString(General, "NSAVE", save_ ? "1" : "0");
    // With saving off, the login and password are written empty, which wipes any saved earlier.
    settings.WriteString(General, "LOGIN", save_ ? login_ : AnsiString());
    settings.WriteString(General, "PASSWORD", save_ ? AnsiString(SavedPassword::Protect(password_.str())) : AnsiString());
}

void TOption::SetOnlineOnly(bool onlineOnly)
{
    onlineOnly_ = onlineOnly;
    TSettingsWriter(speechsPath_).WriteString(Opt, "sofo-" + login_, onlineOnly ? "1" : "0");
}

void TOption::SetChatMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    chatMode_ = mode;
    TSettingsWriter(speechsPath_).WriteString(Opt, "chatmode-" + login_, IntToStr(mode));
}
