// The Win32 part of AnsiString: case mapping by the system's tables. The rest of the string
// compiles without Windows.
#include "vcl/AnsiString.h"
#include <windows.h>
#include <string>

namespace {
// Case mapping of the system's 1251 code page (Cyrillic letters included).
AnsiString MapCase(const AnsiString& text, DWORD flags)
{
    if (text.IsEmpty())
        return text;
    std::string out(text.str());
    LCMapStringA(MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), SORT_DEFAULT), flags, text.c_str(),
                 text.Length(), &out[0], text.Length());
    return AnsiString(out);
}
}

AnsiString AnsiString::UpperCase() const { return MapCase(*this, LCMAP_UPPERCASE); }
AnsiString AnsiString::LowerCase() const { return MapCase(*this, LCMAP_LOWERCASE); }

AnsiString UpperCase(const AnsiString& text) { return text.UpperCase(); }
AnsiString LowerCase(const AnsiString& text) { return text.LowerCase(); }
