#pragma once
#include "vcl/AnsiString.h"

// The Preferans files, below the program's folder whatever the current folder is.
extern const char* const kSkinCatalogue;   // "PREF\skin.ins"
extern const char* const kCardDownSound;   // "PREF\WAV\card_down.wav"
extern const char* const kYouMoveSound;    // "PREF\WAV\you_move.wav"

// The program's folder joined to the relative path.
AnsiString PrefFilePath(const AnsiString& relative);
