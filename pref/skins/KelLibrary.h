#pragma once
#include <windows.h>

#include "vcl/AnsiString.h"

// The download library "KelDownload.dll" of the program's folder, loaded for one call and
// released when the object goes. While it lives the current folder is the program's folder,
// where the library stores the files it fetches.
class TKelLibrary {
public:
    TKelLibrary();
    ~TKelLibrary();
    TKelLibrary(const TKelLibrary&) = delete;
    TKelLibrary& operator=(const TKelLibrary&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    // The exported function as the pointer type F, nullptr when there is none.
    template <class F> F Find(const char* name) const
    {
        return reinterpret_cast<F>(reinterpret_cast<void (*)()>(FindProc(name)));
    }

private:
    FARPROC FindProc(const char* name) const;

    AnsiString savedFolder_;
    HMODULE module_ = nullptr;
};
