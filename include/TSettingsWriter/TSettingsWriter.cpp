#include "TSettingsWriter/TSettingsWriter.h"
#include "vcl/Forms.h"
#include <windows.h>

namespace {
// The client and each module link their own copy of this library: the mark of a reported
// failure is an atom of the process's local atom table, which they share and which no other
// process sees.
const char ReportedMark[] = "ZarvoSettingsFailureReported";

void ReportFailure(const AnsiString& fileName)
{
    if (FindAtomA(ReportedMark) != 0)
        return;
    // Set before the box: lines handled while it is up may fail to write as well.
    AddAtomA(ReportedMark);
    const AnsiString text = "Не удалось сохранить настройки в файл \"" + fileName +
                            "\": файл или папка программы закрыты для записи.\n"
                            "Программа продолжит работу, но изменения настроек не сохранятся.";
    Application->MessageBox(text.c_str(), "Настройки не сохранены", MB_OK | MB_ICONWARNING);
}
}

template <typename Write>
void TSettingsWriter::Attempt(Write write)
{
    try {
        write();
    } catch (const EIniTextTooLong&) {
        // No settings file holds such a text: there is nothing the user could mend.
    } catch (const EIniFileException&) {
        ReportFailure(file_.FileName());
    }
}

void TSettingsWriter::WriteString(const AnsiString& section, const AnsiString& key, const AnsiString& value)
{
    Attempt([&] { file_.WriteString(section, key, value); });
}

void TSettingsWriter::WriteInteger(const AnsiString& section, const AnsiString& key, int value)
{
    WriteString(section, key, IntToStr(value));
}

void TSettingsWriter::DeleteKey(const AnsiString& section, const AnsiString& key)
{
    Attempt([&] { file_.DeleteKey(section, key); });
}

void TSettingsWriter::EraseSection(const AnsiString& section)
{
    Attempt([&] { file_.EraseSection(section); });
}
