/*
 * Derives paths from the running module's full file name: its folder with the trailing separator
 * kept, and the same name with its extension replaced by ".ini".
 */
#include "ProgramFolder/ProgramFolder.h"
#include <windows.h>
#include <string>
#include <vector>

namespace {

std::string ProgramPath()
{
    std::vector<char> path(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result as long as the buffer means the name may be cut short, so the buffer is doubled
        // and the call repeated.
        if (n < path.size())
            return std::string(path.data(), n);
        path.resize(path.size() * 2);
    }
}

}

AnsiString ProgramFolder()
{
    const std::string path = ProgramPath();
    return AnsiString(path.substr(0, path.find_last_of("\\/") + 1));
}

AnsiString ProgramSettingsPath()
{
    std::string file = ProgramPath();
    const size_t dot = file.find_last_of('.');
    const size_t slash = file.find_last_of("\\/");
    // A dot counts as the extension only after the last separator, so a dot in a folder name is
    // kept.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        file.erase(dot);
    return AnsiString(file + ".ini");
}
