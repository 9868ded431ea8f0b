/*
 * Reads and writes an ini file by calling the Win32 profile functions on each request. Every text
 * is checked against MaxText before a call; a text that is too long is treated as absent on reads
 * and deletes, and throws on writes. List reads share ReadList, which retries with a buffer four
 * times larger until the result fits. The integer and bool forms go through ReadString and
 * WriteString.
 */
#include "vcl/IniFiles.h"
#include <cstring>
#include <vector>

namespace {
AnsiString FullPath(const AnsiString& fileName)
{
    char buffer[MAX_PATH * 4];
    // On success the result is the length without the terminator; a result of 0 or at least the
    // buffer size means failure or too small a buffer, and the name is then kept as given.
    const DWORD n = GetFullPathNameA(fileName.c_str(), sizeof buffer, buffer, nullptr);
    return n > 0 && n < sizeof buffer ? AnsiString(buffer) : fileName;
}

// Reads a list of zero-terminated entries ending in an empty one, growing the buffer as needed.
// read(buffer, size) returns what the profile function returned.
template <class Read>
std::vector<std::string> ReadList(Read read)
{
    std::vector<char> buffer(4096);
    for (;;)
    {
        const DWORD n = read(buffer.data(), static_cast<DWORD>(buffer.size()));
        // When the list does not fit, the profile functions return the buffer size minus 2; with
        // 4096 bytes a full buffer gives 4094, so the buffer grows to 16384 and the read is
        // repeated.
        if (n + 2 < buffer.size())
        {
            std::vector<std::string> entries;
            // Stops at the empty entry that ends the list or at the returned length.
            for (const char* p = buffer.data(); p < buffer.data() + n && *p; p += std::strlen(p) + 1)
                entries.emplace_back(p);
            return entries;
        }
        buffer.resize(buffer.size() * 4);
    }
}

// The profile functions turn their texts into counted wide strings, which hold at most MaxText
// characters; a longer one is passed on as an undefined pointer.
bool Fits(const AnsiString& text)
{
    return text.Length() <= TIniFile::MaxText;
}

// The profile functions compare names without regard to case.
bool HasName(const TStrings& names, const AnsiString& name)
{
    for (int i = 0; i < names.Count(); ++i)
        if (lstrcmpiA(names.Strings[i].c_str(), name.c_str()) == 0)
            return true;
    return false;
}

void Fill(TStrings* strings, const std::vector<std::string>& entries)
{
    strings->Clear();
    for (const std::string& entry : entries)
        strings->Add(entry);
}
}

TIniFile::TIniFile(const AnsiString& fileName) : fileName_(FullPath(fileName)) {}

AnsiString TIniFile::ReadString(const AnsiString& section, const AnsiString& ident, const AnsiString& fallback) const
{
    if (!Fits(section) || !Fits(ident))
        return fallback;
    if (!Fits(fallback))
        return ValueExists(section, ident) ? ReadString(section, ident, "") : fallback;
    std::vector<char> buffer(2048);
    for (;;)
    {
        const DWORD n = GetPrivateProfileStringA(section.c_str(), ident.c_str(), fallback.c_str(), buffer.data(),
                                                 static_cast<DWORD>(buffer.size()), fileName_.c_str());
        // A truncated string comes back as the buffer size minus 1, which is 2047 for 2048 bytes,
        // so any shorter result is the whole value.
        if (n + 1 < buffer.size())
            return AnsiString(buffer.data(), static_cast<int>(n));
        buffer.resize(buffer.size() * 4);
    }
}

void TIniFile::WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value)
{
    if (!Fits(section) || !Fits(ident) || !Fits(value))
        throw EIniTextTooLong("Text too long for " + fileName_);
    if (!WritePrivateProfileStringA(section.c_str(), ident.c_str(), value.c_str(), fileName_.c_str()))
        throw EIniFileException("Unable to write to " + fileName_);
}

int TIniFile::ReadInteger(const AnsiString& section, const AnsiString& ident, int fallback) const
{
    // An absent key reads as empty and so, like text that is not a number, gives the fallback.
    return StrToIntDef(ReadString(section, ident, "").Trim(), fallback);
}

void TIniFile::WriteInteger(const AnsiString& section, const AnsiString& ident, int value)
{
    WriteString(section, ident, IntToStr(value));
}

bool TIniFile::ReadBool(const AnsiString& section, const AnsiString& ident, bool fallback) const
{
    // Any nonzero integer reads as true, for example 2 or -1.
    return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const AnsiString& section, const AnsiString& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::ReadSection(const AnsiString& section, TStrings* strings) const
{
    if (!Fits(section)) {
        strings->Clear();
        return;
    }
    Fill(strings, ReadList([&](char* b, DWORD size) {
             // A null key name makes the call list the section's key names.
             return GetPrivateProfileStringA(section.c_str(), nullptr, "", b, size, fileName_.c_str());
         }));
}

void TIniFile::ReadSections(TStrings* strings) const
{
    Fill(strings, ReadList([&](char* b, DWORD size) { return GetPrivateProfileSectionNamesA(b, size, fileName_.c_str()); }));
}

void TIniFile::ReadSectionValues(const AnsiString& section, TStrings* strings) const
{
    if (!Fits(section)) {
        strings->Clear();
        return;
    }
    Fill(strings, ReadList([&](char* b, DWORD size) {
             return GetPrivateProfileSectionA(section.c_str(), b, size, fileName_.c_str());
         }));
}

bool TIniFile::SectionExists(const AnsiString& section) const
{
    TStringList keys;
    ReadSection(section, &keys);
    // A section that exists but holds no keys counts as absent.
    return keys.Count() > 0;
}

bool TIniFile::ValueExists(const AnsiString& section, const AnsiString& ident) const
{
    TStringList keys;
    ReadSection(section, &keys);
    return HasName(keys, ident);
}

void TIniFile::DeleteKey(const AnsiString& section, const AnsiString& ident)
{
    if (!Fits(section) || !Fits(ident) || !ValueExists(section, ident))
        return;
    // A null value removes the key.
    if (!WritePrivateProfileStringA(section.c_str(), ident.c_str(), nullptr, fileName_.c_str()))
        throw EIniFileException("Unable to write to " + fileName_);
}

void TIniFile::EraseSection(const AnsiString& section)
{
    if (!Fits(section))
        return;
    TStringList sections;
    ReadSections(&sections);
    if (!HasName(sections, section))
        return;
    // A null key removes the whole section with its keys.
    if (!WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, fileName_.c_str()))
        throw EIniFileException("Unable to write to " + fileName_);
}
