#pragma once
#include "vcl/AnsiString.h"

// The folder of the running program, with a trailing backslash: the client's files are found
// beside it.
AnsiString ProgramFolder();
// The settings file that the client and its game modules read: named after the running program
// ("ZarvoClient.ini" for "ZarvoClient.exe"), beside it.
AnsiString ProgramSettingsPath();
