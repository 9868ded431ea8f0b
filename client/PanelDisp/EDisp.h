#pragma once
#include "bcbAnsiString/bcbAnsiString.h"

// A panel module that could not be loaded: the code says why, the path is the one given.
class EDisp {
public:
    static constexpr int LibraryNotLoaded = 1000001;
    static constexpr int ExportMissing = 1000002;
    static constexpr int AttachFailed = 1000003;

    EDisp(int code, const bcbAnsiString& path) : m_Code(code), m_Path(path) {}
    int Code() const { return m_Code; }
    const bcbAnsiString& Path() const { return m_Path; }

private:
    int m_Code;
    bcbAnsiString m_Path;
};
