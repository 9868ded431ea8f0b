#pragma once
#include "vcl/AnsiString.h"

// The address of a page of the service's web site: "http://", the host, then the path. The
// host is "WEBHOST" of the section "GENERAL" of the settings file (none read when the path is
// empty), else the game server's host.
AnsiString WebPageAddress(const AnsiString& settingsPath, const AnsiString& serverHost, const char* path);
