#pragma once
#include "TSpeechTxt.h"
#include "bcbAnsiString/bcbAnsiString.h"

// A table's user settings, kept in "PREF\" + IniName below the program's folder.
struct TPrefSettings {
    // An empty name turns every load and save into nothing.
    bcbAnsiString IniName = "prams.ini";
    // Quick phrases: the chat's phrases, "speechs.ini" in the program's folder.
    TSpeechTxt Phrases{"speechs.ini"};
    // USE_TRAY: the table in the notification area.
    bool Tray = true;
    // SOUND_EVENT: the table's sounds.
    bool Sound = true;
    // SORT_CARDS_MODE: suit order of the hands, 0 to 3.
    unsigned char SortMode = 3;
    // DESC_SORT: sort direction of the hands.
    bool Descending = false;
    // DROP_CARDS: 0 one click plays a card, 1 a double click, 2 a first click raises it.
    unsigned char MoveMode = 0;
    // LOAD_PARAMS: the skin and the general keys read at start.
    bool LoadParams = true;
    // LOAD_CONVENTIONS: the conventions section read when the conventions are set up.
    bool LoadConventions = true;
    // FORVARD_MESSAGE: the lobby chat shown in the table's chat.
    bool HearHall = false;
    // BOUGHT_DRAWUP: talon cards come into our hand raised.
    bool RaiseTalon = false;
};

// Names of the settings file.
extern const char* const kGeneralSection;
extern const char* const kSkinSection;
// What a missing key reads as: "not stored".
extern const char* const kNotStored;
