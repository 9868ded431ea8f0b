/*
 * Loads the download library from the program's folder with that folder made current, and puts the
 * old current folder back when the object goes.
 */
#include "KelLibrary.h"

#include <vector>

#include "KelDownloadApi.h"
#include "ProgramFolder/ProgramFolder.h"

namespace {

AnsiString CurrentFolder()
{
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(path.size()), path.data());
        if (n == 0)
            return AnsiString();
        // GetCurrentDirectoryA returns the length without the terminator on success, but the
        // needed size with it when the buffer is short. So n below the size means done; otherwise
        // the buffer grows and the call is retried.
        if (n < path.size())
            return AnsiString(path.data(), static_cast<int>(n));
        path.resize(n + 1);
    }
}

}

TKelLibrary::TKelLibrary() : savedFolder_(CurrentFolder())
{
    const AnsiString folder = ProgramFolder();
    SetCurrentDirectoryA(folder.c_str());
    module_ = LoadLibraryExA((folder + KEL_DOWNLOAD_LIBRARY).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

TKelLibrary::~TKelLibrary()
{
    if (module_)
        FreeLibrary(module_);
    if (!savedFolder_.IsEmpty())
        SetCurrentDirectoryA(savedFolder_.c_str());
}

FARPROC TKelLibrary::FindProc(const char* name) const
{
    return module_ ? GetProcAddress(module_, name) : nullptr;
}
