#pragma once
#include <string>

// The paths of a skin named by the server catalogue's SERVER_PATH ("/skins/blue.gfu").
namespace skinpaths {

// The longest download path ("PREF" and SERVER_PATH).
const std::size_t kMaxDownloadPath = 499;
// The longest skin name (a catalogue section) that is installed.
const std::size_t kMaxSkinName = 255;

// A leading "/" and plain names joined by single "/": no "." or "..", no drive, no backslash,
// no control or reserved character, no name ending in a dot or a blank; with "PREF" before it
// at most kMaxDownloadPath characters.
bool IsPlainServerPath(const std::string& serverPath);
// "PREF" followed by SERVER_PATH: the remote path, and the local one relative to the program's folder.
std::string DownloadPath(const std::string& serverPath);
// The installed catalogue's PATH: "/" turned to "\", the leading backslashes cut.
std::string InstalledPath(const std::string& serverPath);

}
