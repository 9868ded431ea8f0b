#include "TSettingsWriter/TSettingsWriter.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

namespace {
// The client and each module link their own copy of this library: the mark of a reported
// failure lives in the process's environment, which they share. It holds the process id, so
// that a program started from this one reports its own failures.
const char ReportedMark[] = "ZARVO_SETTINGS_FAILURE_REPORTED";

bool FailureReported()
{
    char value[16] = "";
    const DWORD n = GetEnvironmentVariableA(ReportedMark, value, sizeof value);
    return n > 0 && n < sizeof value && AnsiString(value) == IntToStr(static_cast<int>(GetCurrentProcessId()));
}

void ReportFailure(const AnsiString& fileName)
{
    if (FailureReported())
        return;
    // Set before the box: lines handled while it is up may fail to write as well.
    SetEnvironmentVariableA(ReportedMark, IntToStr(static_cast<int>(GetCurrentProcessId())).c_str());
    const AnsiString text = "Не удалось сохранить настройки в файл \"" + fileName +
                            "\": файл или папка программы закрыты для записи.\n"
                            "Программа продолжит работу, но изменения настроек не сохранятся.";
    Application->MessageBox(text.c_str(), "Настройки не сохранены", MB_OK | MB_ICONWARNING);
}
}

void TSettingsWriter::WriteString(const AnsiString& section, const AnsiString& key, const AnsiString& value)
{
    try {
        file_.WriteString(section, key, value);
    } catch (const EIniFileException&) {
        ReportFailure(file_.FileName());
    }
}

void TSettingsWriter::WriteInteger(const AnsiString& section, const AnsiString& key, int value)
{
    WriteString(section, key, IntToStr(value));
}

void TSettingsWriter::DeleteKey(const AnsiString& section, const AnsiString& key)
{
    file_.DeleteKey(section, key);
}

void TSettingsWriter::EraseSection(const AnsiString& section)
{
    file_.EraseSection(section);
}
