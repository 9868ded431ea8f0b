/*
 * Picks the host, taking the settings file first, then puts the scheme in front and appends the
 * path exactly as given.
 */
#include "InfoPanel/WebPageAddress.h"
#include "vcl/IniFiles.h"

AnsiString WebPageAddress(const AnsiString& settingsPath, const AnsiString& serverHost, const char* path)
{
    AnsiString host;
    if (!settingsPath.IsEmpty())
        host = TIniFile(settingsPath).ReadString("GENERAL", "WEBHOST", "");
    if (host.IsEmpty())
        host = serverHost;
    return "http://" + host + path;
}
