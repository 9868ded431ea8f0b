#include "TBgTables.h"
#include "PageName.h"

TBgTables::TBgTables(const char* parameter) : m_Parameter(parameter) {}

void TBgTables::GetName(char* buffer, int size)
{
    WritePageName(buffer, size, "BG");
}
