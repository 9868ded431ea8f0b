#pragma once
#include "vcl/AnsiString.h"
#include <windows.h>

// The room path that a settings file keeps for a login: in the section "OPT", "isrp-" + login
// ("1": to be restored) and "rpath-" + login (the place). The file is read again only when
// its size or last-write time differs from those of the last read.
class TSavedPlace {
public:
    struct TValues {
        AnsiString Restore;
        AnsiString Place;
    };

    const TValues& Read(const AnsiString& path, const AnsiString& login);
    // The next read reads the file.
    void Forget() { known_ = false; }

private:
    struct TStamp {
        bool Exists = false;
        FILETIME Written{};
        DWORD SizeHigh = 0;
        DWORD SizeLow = 0;
        bool operator==(const TStamp& other) const;
    };
    static TStamp StampOf(const AnsiString& path);

    bool known_ = false;
    AnsiString path_;
    AnsiString login_;
    TStamp stamp_;
    TValues values_;
};
