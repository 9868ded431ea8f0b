/*
 * Finds skin data files through a catalogue INI file and loads single elements from the chosen
 * one. A skin's file is the PATH key of its section in the catalogue, taken against the
 * catalogue's folder when relative. SetCurrentSkinName checks the file's element bounds before
 * switching, and LoadElement rereads the whole file on every call, turns one element into a bitmap
 * and keeps its arguments in args_. File reads run under a named mutex, which any process opening
 * that name shares.
 */
#include "TGFUFileProcessor.h"

#include <string>

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "PrefExcept.h"
#include "SkinGeometry.h"
#include "SkinRecords.h"

namespace PrefSkin {

namespace {

class TMutexHold {
public:
    // Waits with no timeout; the destructor releases, also when an exception leaves the scope.
    explicit TMutexHold(HANDLE mutex) : mutex_(mutex) { WaitForSingleObject(mutex_, INFINITE); }
    ~TMutexHold() { ReleaseMutex(mutex_); }
    TMutexHold(const TMutexHold&) = delete;
    TMutexHold& operator=(const TMutexHold&) = delete;

private:
    HANDLE mutex_;
};

class TFileHandle {
public:
    explicit TFileHandle(const char* path)
        : handle_(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~TFileHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    // The whole file; false when it does not open or read.
    bool ReadAll(std::vector<unsigned char>& out) const
    {
        LARGE_INTEGER size;
        // Sizes over 0x7FFFFFFF are refused so the size fits the DWORD that ReadFile takes.
        if (handle_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle_, &size) || size.QuadPart > 0x7FFFFFFF)
            return false;
        out.resize(std::size_t(size.QuadPart));
        DWORD got = 0;
        // An empty file reads as success without calling ReadFile.
        return out.empty() || (ReadFile(handle_, out.data(), DWORD(out.size()), &got, nullptr) && got == out.size());
    }

private:
    HANDLE handle_;
};

bool IsAbsolute(const std::string& path)
{
    // A drive colon in the second place or a leading slash or backslash counts as absolute.
    return (path.size() > 1 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

bool FileExists(const bcbAnsiString& path)
{
    const DWORD attributes = GetFileAttributesA(path.CStr());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}

TGFUFileProcessor::TGFUFileProcessor(const bcbAnsiString& cataloguePath, const bcbAnsiString& skinName)
    : mutex_(CreateMutexA(nullptr, FALSE, "resource")), catalogue_(cataloguePath), skinName_(skinName),
      names_(kElementNames, kElementNames + kElementCount)
{
}

TGFUFileProcessor::~TGFUFileProcessor()
{
    if (mutex_)
        CloseHandle(mutex_);
}

bcbAnsiString TGFUFileProcessor::DataFilePath(const bcbAnsiString& name) const
{
    char value[MAX_PATH] = {};
    GetPrivateProfileStringA(name.CStr(), "PATH", "", value, sizeof value, catalogue_.CStr());
    const std::string path = value;
    if (path.empty())
        return bcbAnsiString();
    if (IsAbsolute(path))
        return bcbAnsiString(path.c_str());
    const std::string catalogue = catalogue_.CStr();
    const std::size_t slash = catalogue.find_last_of("\\/");
    // Example: catalogue skins/list.ini and PATH wood.dat give skins/wood.dat; a catalogue path
    // with no separator leaves the PATH as it is.
    return bcbAnsiString(((slash == std::string::npos ? std::string() : catalogue.substr(0, slash + 1)) + path).c_str());
}

bool TGFUFileProcessor::SkinExists(const bcbAnsiString& name) const
{
    const bcbAnsiString path = DataFilePath(name);
    return !path.IsEmpty() && FileExists(path);
}

void TGFUFileProcessor::SetCurrentSkinName(const bcbAnsiString& name)
{
    if (!SkinExists(name))
        throw Pref_SkinNotFound(name);
    std::vector<unsigned char> bytes;
    {
        TMutexHold hold(mutex_);
        // A file that cannot be read is not checked, and the name is still taken.
        if (TFileHandle(DataFilePath(name).CStr()).ReadAll(bytes) && !SkinArgsFit(bytes.data(), bytes.size()))
            throw Pref_SkinBroken(name);
    }
    // Arguments loaded for the previous skin are dropped.
    args_.ClearAll();
    skinName_ = name;
}

void TGFUFileProcessor::Restore(const bcbAnsiString& name, const ExtArg::TExtArgStorage& args)
{
    skinName_ = name;
    args_ = args;
}

bool TGFUFileProcessor::LoadElement(int id, TBitmapTbl* bitmap)
{
    if (id < 0 || id >= kElementCount)
        return false;
    TMutexHold hold(mutex_);
    const bcbAnsiString path = DataFilePath(skinName_);
    if (path.IsEmpty())
        return false;
    std::vector<unsigned char> bytes;
    if (!TFileHandle(path.CStr()).ReadAll(bytes))
        return false;
    // The id's arguments are cleared before the lookup, so a failed load leaves it with none.
    args_.ClearArgs(id);
    TElementBytes element;
    if (FindElement(bytes.data(), bytes.size(), names_[std::size_t(id)].CStr(), element) != TFind::Found ||
        !ArgsFit(id, element.args, element.width, element.height))
        return false;
    // With no bitmap only the arguments are taken.
    if (bitmap) {
        GdiScope::TWindowDC screen(nullptr);
        bitmap->LoadFromMemory(element.image, unsigned(element.length), screen.Get());
    }
    for (int16_t value : element.args)
        args_.AddArg(id, value);
    return true;
}

}
