#pragma once
#include "vcl/IniFiles.h"

// Writes values into one of the program's settings files without ever stopping the caller.
// A value the file does not take (a read-only file, a program folder closed to the user) is
// left out; the first such failure of the process, in the client or in any module, is reported
// in one box that names the file, the later ones pass in silence. A text too long for any
// settings file is left out in silence.
class TSettingsWriter {
public:
    explicit TSettingsWriter(const AnsiString& path) : file_(path) {}

    void WriteString(const AnsiString& section, const AnsiString& key, const AnsiString& value);
    void WriteInteger(const AnsiString& section, const AnsiString& key, int value);
    void DeleteKey(const AnsiString& section, const AnsiString& key);
    void EraseSection(const AnsiString& section);

private:
    template <typename Write>
    void Attempt(Write write);

    TIniFile file_;
};
