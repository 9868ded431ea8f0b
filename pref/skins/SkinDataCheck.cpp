/*
 * Reads a whole skin data file into memory and checks it with the skin record parsers before the
 * dialog installs it.
 */
#include "SkinDataCheck.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "SkinGeometry.h"
#include "SkinRecords.h"

namespace skinpaths {

namespace {

struct TCloseHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using THandle = std::unique_ptr<void, TCloseHandle>;

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes)
{
    HANDLE raw = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE)
        return false;
    THandle file(raw);
    LARGE_INTEGER size{};
    // The size is checked before the buffer is allocated, and the 32 MiB cap also keeps it within
    // the single DWORD-sized ReadFile below.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > kMaxSkinFileBytes)
        return false;
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD got = 0;
    // An empty file succeeds here with no bytes, which leaves the verdict to the element checks.
    return bytes.empty() ||
           (ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
}

}

bool ReadsAsSkin(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    PrefSkin::TElementBytes element;
    // Both elements must be found whole; any other TFind result rejects the file before the
    // arguments are checked.
    for (const char* name : {"FRONT_13", "SHIRT"})
        if (PrefSkin::FindElement(bytes.data(), bytes.size(), name, element) != PrefSkin::TFind::Found)
            return false;
    return PrefSkin::SkinArgsFit(bytes.data(), bytes.size());
}

}
