#include "ProgramFolder/ProgramFolder.h"
#include <windows.h>
#include <vector>

AnsiString ProgramFolder()
{
    std::vector<char> path(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            std::string folder(path.data(), n);
            return AnsiString(folder.substr(0, folder.find_last_of("\\/") + 1));
        }
        path.resize(path.size() * 2);
    }
}
