/*
 * Writes each value through a fresh ini file object and turns a failed write into a warning box,
 * shown once per run by way of g_failureReported.
 */
#include "Option/TSettingsWriter.h"
#include "vcl/Forms.h"
#include "vcl/IniFiles.h"

namespace {
bool g_failureReported = false;

void ReportFailure(const AnsiString& fileName)
{
    if (g_failureReported)
        return;
    // Set before the box: lines handled while it is up may fail to write as well.
    g_failureReported = true;
    const AnsiString text = "Не удалось сохранить настройки в файл \"" + fileName +
                            "\": файл или папка программы закрыты для записи.\n"
                            "Программа продолжит работу, но изменения настроек не сохранятся.";
    Application->MessageBox(text.c_str(), "Настройки не сохранены", MB_OK | MB_ICONWARNING);
}
}

void TSettingsWriter::WriteString(const AnsiString& section, const AnsiString& key, const AnsiString& value)
{
    TIniFile file(path_);
    try {
        file.WriteString(section, key, value);
    } catch (const EIniFileException&) {
        // The failure is swallowed so the caller's work goes on; later failures pass without a
        // box.
        ReportFailure(file.FileName());
    }
}
