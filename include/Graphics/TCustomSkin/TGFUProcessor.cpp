/*
 * Locates a skin's GFU file, either directly by its name or through an ini file, and reads its
 * items. ReadSections opens the file under the shared mutex and reads the file header into
 * header_, title_ and description_. It then walks the item headers, asking the filter about each
 * one: the bodies of skipped items are passed over, and taken items are read into sections with
 * their arguments decoded. A broken header or a short body ends the read with 0, while reaching
 * the end, or the first match in modes 1 and 2, gives 1. ReadAllSections and ReadSectionByID run
 * it with fixed filters.
 */
#include "Graphics/TCustomSkin/TGFUProcessor.h"
#include <cstring>
#include <string>

namespace {

const char* const kSourcePath = "..\\..\\..\\include\\Graphics\\TCustomSkin\\TGFUProcessor.cpp";

// A skin file opened for reading, closed at the end of the scope.
class TFileInput : public GfuFormat::IInput {
public:
    // left_ starts as the file size and stays 0 when the file cannot be opened or sized, so every
    // later Read returns 0.
    explicit TFileInput(const char* path)
        : file_(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        LARGE_INTEGER size;
        if (file_ != INVALID_HANDLE_VALUE && GetFileSizeEx(file_, &size))
            left_ = uint64_t(size.QuadPart);
    }
    ~TFileInput()
    {
        if (IsOpen())
            CloseHandle(file_);
    }
    TFileInput(const TFileInput&) = delete;
    TFileInput& operator=(const TFileInput&) = delete;

    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }

    size_t Read(void* buffer, size_t count) override
    {
        DWORD got = 0;
        // Never asks for more than the file still has, and left_ drops by what ReadFile actually
        // delivered.
        if (count > left_)
            count = size_t(left_);
        if (count == 0 || !ReadFile(file_, buffer, DWORD(count), &got, nullptr))
            return 0;
        left_ -= got;
        return got;
    }
    bool Skip(uint64_t count) override
    {
        LARGE_INTEGER distance;
        distance.QuadPart = LONGLONG(count);
        // Refuses to move past the end, so Left() stays the true remainder.
        if (count > left_ || !SetFilePointerEx(file_, distance, nullptr, FILE_CURRENT))
            return false;
        left_ -= count;
        return true;
    }
    uint64_t Left() const override { return left_; }

private:
    HANDLE file_;
    uint64_t left_ = 0;
};

// Holds the reader's mutex for the scope.
class TMutexHold {
public:
    // Lock waits without a time limit, and the destructor releases the mutex even when the read
    // returns early or throws.
    explicit TMutexHold(TGFUFileProcessor& reader) : reader_(reader) { reader_.Lock(); }
    ~TMutexHold() { reader_.Unlock(); }
    TMutexHold(const TMutexHold&) = delete;
    TMutexHold& operator=(const TMutexHold&) = delete;

private:
    TGFUFileProcessor& reader_;
};

bool FileExists(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    // A directory with the name counts as missing.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

enum TFilterAnswer { faSkip, faTake, faTakeAndStop };

// Modes 1 and 2 stop at the first match; an unknown mode takes nothing but still walks the whole
// file. The filter's name is read up to its zero or its 64 bytes.
TFilterAnswer Ask(const TGfuSectionFilter& filter, const GfuFormat::TItemHeader& header)
{
    switch (filter.mode) {
    case 0:
        return faTake;
    case 1:
        return header.id == filter.id ? faTakeAndStop : faSkip;
    case 2:
        return GfuFormat::ItemName(header) == std::string(filter.name, strnlen(filter.name, sizeof filter.name))
                   ? faTakeAndStop
                   : faSkip;
    default:
        return faSkip;
    }
}

}

// The named mutex is created or opened system-wide without being owned; a failed create leaves
// mutex_ null.
TGFUFileProcessor::TGFUFileProcessor(const bcbAnsiString& iniPath, const bcbAnsiString& skinName)
    : mutex_(CreateMutexA(nullptr, FALSE, "resource_1")), iniPath_(iniPath), skinName_(skinName)
{
}

TGFUFileProcessor::~TGFUFileProcessor()
{
    if (mutex_)
        CloseHandle(mutex_);
}

void TGFUFileProcessor::SetCurrentSkinName(const bcbAnsiString& name)
{
    bcbAnsiString path;
    if (!FindSkinFile(name, path))
        throw EGfuFileNotFound(0, bcbAnsiString("File not found '") + "Gfu file: " + name + "'",
                               bcbAnsiString("method: ") + "TGFUFileProcessor::SetCurrentSkinName()" + " ;line: " +
                                   bcbAnsiString(24) + " ;file: " + kSourcePath);
    skinName_ = name;
}

bool TGFUFileProcessor::FindSkinFile(const bcbAnsiString& name, bcbAnsiString& path) const
{
    if (iniPath_.IsEmpty()) {
        if (!FileExists(name.CStr()))
            return false;
        path = name;
        return true;
    }
    // The ini section named after the skin supplies PATH, read into at most 253 characters plus
    // the zero; a missing key gives an empty value.
    char value[254] = {};
    GetPrivateProfileStringA(name.CStr(), "PATH", "", value, sizeof value, iniPath_.CStr());
    const std::string ini = iniPath_.CStr();
    const size_t slash = ini.rfind('\\');
    // The ini file's folder is joined directly with the value; e.g. ini C:\skins\skins.ini and
    // PATH \blue.gfu give C:\skins\blue.gfu. Without a backslash in the ini path, the value is
    // used alone.
    const std::string file = (slash == std::string::npos ? std::string() : ini.substr(0, slash)) + value;
    if (!FileExists(file.c_str()))
        return false;
    path = file.c_str();
    return true;
}

void TGFUFileProcessor::Lock()
{
    WaitForSingleObject(mutex_, INFINITE);
}

void TGFUFileProcessor::Unlock()
{
    ReleaseMutex(mutex_);
}

bool TGFUFileProcessor::ReadHeader(GfuFormat::IInput& input)
{
    GfuFormat::TFileHeader header;
    if (!GfuFormat::ReadFileHeader(input, header))
        return false;
    // The members change only after the whole header has been read.
    std::memcpy(header_, header.bytes, sizeof header_);
    title_ = header.title.c_str();
    description_ = header.description.c_str();
    return true;
}

int TGFUFileProcessor::ReadSections(GfuSection::TGfuSections& out, const TGfuSectionFilter& filter)
{
    bcbAnsiString path;
    if (!FindSkinFile(skinName_, path))
        return 0;
    // The lock covers opening and reading the file, not finding it.
    TMutexHold hold(*this);
    // Declared after the hold, so the file is closed before the mutex is released.
    TFileInput input(path.CStr());
    if (!input.IsOpen() || !ReadHeader(input))
        return 0;
    for (;;) {
        GfuFormat::TItemHeader header;
        GfuFormat::TItemStart start = GfuFormat::ReadItemHeader(input, header);
        // End of file between items is the normal finish for mode 0.
        if (start == GfuFormat::isEnd)
            return 1;
        if (start == GfuFormat::isBroken)
            return 0;
        TFilterAnswer answer = Ask(filter, header);
        if (answer == faSkip) {
            if (!GfuFormat::SkipItemBody(input, header))
                return 0;
            continue;
        }
        GfuSection::TGfuSection section;
        section.header = header;
        std::vector<uint8_t> argBytes;
        if (!GfuFormat::ReadItemBody(input, header, argBytes, section.data))
            return 0;
        // Arguments are decoded from the raw byte pairs and tagged with the item's id.
        section.args.Assign(argBytes.data(), unsigned(argBytes.size()));
        section.args.SetID(header.id);
        out.push_back(std::move(section));
        // Modes 1 and 2 return after their first match, so later items with the same id or name
        // are never read.
        if (answer == faTakeAndStop)
            return 1;
    }
}

int TGFUFileProcessor::ReadAllSections(GfuSection::TGfuSections& out)
{
    // The zeroed filter is mode 0, which takes every item.
    TGfuSectionFilter all{};
    return ReadSections(out, all);
}

int TGFUFileProcessor::ReadSectionByID(uint16_t id, GfuSection::TGfuSection& out)
{
    TGfuSectionFilter byId{};
    byId.mode = 1;
    byId.id = id;
    GfuSection::TGfuSections found;
    // ReadSections returns 1 after reaching the end even when nothing matched, so an empty result
    // also means the id is absent.
    if (!ReadSections(found, byId) || found.empty())
        return 0;
    out = std::move(found.front());
    return 1;
}
