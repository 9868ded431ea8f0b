/*
 * Names the Preferans data files and joins a relative path onto the program's folder.
 */
#include "PrefFiles.h"
#include "ProgramFolder/ProgramFolder.h"

const char* const kSkinCatalogue = "PREF\\skin.ins";
const char* const kCardDownSound = "PREF\\WAV\\card_down.wav";
const char* const kYouMoveSound = "PREF\\WAV\\you_move.wav";

AnsiString PrefFilePath(const AnsiString& relative)
{
    return ProgramFolder() + relative;
}
