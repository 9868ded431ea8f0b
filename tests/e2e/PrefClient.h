#pragma once
#include "LobbyClient.h"
#include "support/PrefSkinFiles.h"
#include <windows.h>

// The client's folder with the Preferans module and, unless told otherwise, the two skins.
inline void AddPref(const ClientFolder& folder, bool withSkins)
{
    folder.AddFile(testenv::BinDir() + "PREF\\Kel_DLL_PREF.dll", "PREF\\Kel_DLL_PREF.dll");
    DeleteFileA(folder.File("PREF\\prams.ini").c_str());
    if (withSkins)
        prefskin::WriteSkins(folder.Path());
    else
        DeleteFileA(folder.File("PREF\\skin.ins").c_str());
}
