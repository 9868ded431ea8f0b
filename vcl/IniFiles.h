#pragma once
#include "vcl/Classes.h"

// A failed write to an ini file.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

// A section, key or value too long for the profile functions, given to a write.
class EIniTextTooLong : public EIniFileException {
public:
    using EIniFileException::EIniFileException;
};

// An ini file read and written through the Win32 profile functions; nothing is cached.
// A relative file name is taken from the current folder. A section, key or value longer than
// MaxText characters never reaches the profile functions (they cannot take it): it is not in the
// file when read, deleting it changes nothing, and writing it throws EIniTextTooLong.
class TIniFile : public TObject {
public:
    static const int MaxText = 32766;

    explicit TIniFile(const AnsiString& fileName);

    const AnsiString& FileName() const { return fileName_; }

    AnsiString ReadString(const AnsiString& section, const AnsiString& ident, const AnsiString& fallback) const;
    // Throws EIniFileException when the file or the text cannot be written.
    void WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value);
    // The value as a decimal integer; fallback when absent or not a number.
    int ReadInteger(const AnsiString& section, const AnsiString& ident, int fallback) const;
    void WriteInteger(const AnsiString& section, const AnsiString& ident, int value);
    bool ReadBool(const AnsiString& section, const AnsiString& ident, bool fallback) const;
    void WriteBool(const AnsiString& section, const AnsiString& ident, bool value);

    // Fills the list with the key names of the section, in file order.
    void ReadSection(const AnsiString& section, TStrings* strings) const;
    // Fills the list with the section names, in file order.
    void ReadSections(TStrings* strings) const;
    // Fills the list with the "key=value" lines of the section, in file order.
    void ReadSectionValues(const AnsiString& section, TStrings* strings) const;

    bool SectionExists(const AnsiString& section) const;
    bool ValueExists(const AnsiString& section, const AnsiString& ident) const;
    // Both write only what is there to remove, and throw EIniFileException when the file cannot
    // be written.
    void DeleteKey(const AnsiString& section, const AnsiString& ident);
    void EraseSection(const AnsiString& section);

private:
    AnsiString fileName_;
};
