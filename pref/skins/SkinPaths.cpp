/*
 * Checks a skin path given by the server catalogue and derives from it the path to download and
 * the PATH written into the installed catalogue.
 */
#include "SkinPaths.h"

#include <algorithm>
#include <cctype>

namespace skinpaths {

namespace {

// CON, NUL, COM1 and the like name devices, with any extension.
bool IsDeviceName(const std::string& name)
{
    // The base is the text before the first dot, upper-cased: "com3.txt" gives "COM3", a device,
    // while "COM0" is not one.
    std::string base = name.substr(0, name.find('.'));
    for (char& c : base)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
           base[3] >= '1' && base[3] <= '9';
}

bool IsPlainName(const std::string& name)
{
    // Rejects "." and "..", names ending in a dot or a blank, control characters and the reserved
    // ones; '/' cannot occur because the names are cut at it.
    if (name.empty() || name.find_first_not_of('.') == std::string::npos || name.back() == '.' || name.back() == ' ')
        return false;
    for (unsigned char c : name)
        if (c < 32 || std::string("\\:*?\"<>|").find(char(c)) != std::string::npos)
            return false;
    return !IsDeviceName(name);
}

}

bool IsPlainServerPath(const std::string& serverPath)
{
    if (serverPath.size() < 2 || serverPath[0] != '/' || DownloadPath(serverPath).size() > kMaxDownloadPath)
        return false;
    // Because start may equal the size, a trailing "/" or a doubled "//" yields an empty name and
    // fails. "/skins/blue.gfu" checks "skins" and "blue.gfu".
    for (std::size_t start = 1; start <= serverPath.size();) {
        const std::size_t slash = serverPath.find('/', start);
        const std::size_t end = slash == std::string::npos ? serverPath.size() : slash;
        if (!IsPlainName(serverPath.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

std::string DownloadPath(const std::string& serverPath)
{
    return "PREF" + serverPath;
}

std::string InstalledPath(const std::string& serverPath)
{
    std::string path = serverPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    // A path of backslashes only gives npos, which is clamped to the size, so the result is empty.
    // "/skins/blue.gfu" gives "skins\blue.gfu".
    return path.substr(std::min(path.size(), path.find_first_not_of('\\')));
}

}
