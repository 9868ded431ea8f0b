#pragma once
#include "vcl/AnsiString.h"

// Writes values into one of the client's settings files without ever stopping the caller.
// A value the file does not take (a read-only file, a program folder closed to the user) is
// left out; the first such failure of the run is reported in one box that names the file,
// the later ones pass in silence.
class TSettingsWriter {
public:
    explicit TSettingsWriter(const AnsiString& path) : path_(path) {}

    void WriteString(const AnsiString& section, const AnsiString& key, const AnsiString& value);

private:
    AnsiString path_;
};
