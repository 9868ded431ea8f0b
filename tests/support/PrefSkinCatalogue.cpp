/*
 * Writes the two generated skins under root + "PREF\": each look's data file in its own folder,
 * then "skin.ins" with one section per look naming its PATH.
 */
#include "support/PrefSkinFiles.h"

#include <windows.h>

namespace prefskin {

void MakeFolders(const std::string& folder)
{
    // The search starts at index 3 to pass the drive's own backslash in a path such as "C:\", then
    // makes each folder from the top down.
    for (size_t slash = folder.find('\\', 3); slash != std::string::npos; slash = folder.find('\\', slash + 1))
        CreateDirectoryA(folder.substr(0, slash).c_str(), nullptr);
}

void WriteSkins(const std::string& root)
{
    const std::string pref = root + "PREF\\";
    MakeFolders(pref);
    std::string catalogue;
    for (const TSkinLook* look : {&StandardLook(), &SecondLook()}) {
        const std::string path = pref + look->file;
        MakeFolders(path.substr(0, path.rfind('\\') + 1));
        SaveFile(path, SkinData(*look));
        catalogue += "[" + look->name + "]\r\nPATH=" + look->file + "\r\n\r\n";
    }
    SaveFile(pref + "skin.ins", Bytes(catalogue.begin(), catalogue.end()));
}

}
