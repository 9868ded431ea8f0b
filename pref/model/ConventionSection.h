#pragma once
#include "TPrefConventions.h"

class TIniFile;
class TSettingsWriter;

// The section "CONVENTION" of the table settings file.
extern const char* const kConventionSection;

// Erases the section, then writes one entry per key (PASSES_SLIDE is not written).
void WriteConventionSection(TSettingsWriter& file, const TPrefConventions& conventions);
// Deletes the entry "POOL_LENGTH", then applies the entries in file order. The first unknown key
// ends the reading and gives false, with the value text of its entry in refusedValue when given.
// PASSES_SLIDE keeps the value it had before.
bool ReadConventionSection(const TIniFile& ini, TPrefConventions& conventions, bcbAnsiString* refusedValue = nullptr);
