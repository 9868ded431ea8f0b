/*
 * Reads the two login keys of a settings file and keeps them with the path, login and a stamp of
 * the file taken just before reading. Read reuses them while all three match and Forget has not
 * been called.
 */
#include "Lobby/TSavedPlace.h"
#include "vcl/IniFiles.h"

bool TSavedPlace::TStamp::operator==(const TStamp& other) const
{
    return Exists == other.Exists && CompareFileTime(&Written, &other.Written) == 0 && SizeHigh == other.SizeHigh &&
           SizeLow == other.SizeLow;
}

TSavedPlace::TStamp TSavedPlace::StampOf(const AnsiString& path)
{
    TStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A missing file leaves Exists false and zero times and sizes, so two stamps of missing files
    // compare equal.
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        stamp.Exists = true;
        stamp.Written = data.ftLastWriteTime;
        stamp.SizeHigh = data.nFileSizeHigh;
        stamp.SizeLow = data.nFileSizeLow;
    }
    return stamp;
}

const TSavedPlace::TValues& TSavedPlace::Read(const AnsiString& path, const AnsiString& login)
{
    // Taken before the read: a change while reading shows in the next stamp.
    const TStamp stamp = StampOf(path);
    if (known_ && stamp == stamp_ && path == path_ && login == login_)
        return values_;
    TIniFile ini(path);
    values_.Restore = ini.ReadString("OPT", "isrp-" + login, "1");
    values_.Place = ini.ReadString("OPT", "rpath-" + login, "");
    known_ = true;
    path_ = path;
    login_ = login;
    stamp_ = stamp;
    return values_;
}
