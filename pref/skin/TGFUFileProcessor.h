#pragma once
#include <windows.h>

#include <vector>

#include "SkinNames.h"
#include "TExtArgStorage.h"
#include "bcbAnsiString/bcbAnsiString.h"

class TBitmapTbl;

namespace PrefSkin {

// The table's skin reader: a catalogue ini file whose sections name the skins and whose "PATH"
// gives a skin's data file, relative to the catalogue's folder or absolute. Element reads of
// every party and process are serialised by the named mutex "resource".
class TGFUFileProcessor {
public:
    TGFUFileProcessor(const bcbAnsiString& cataloguePath, const bcbAnsiString& skinName);
    ~TGFUFileProcessor();
    TGFUFileProcessor(const TGFUFileProcessor&) = delete;
    TGFUFileProcessor& operator=(const TGFUFileProcessor&) = delete;

    // The skin's section has a non-empty "PATH" naming an existing file.
    bool SkinExists(const bcbAnsiString& name) const;
    // Pref_SkinNotFound with the name when the skin does not exist, Pref_SkinBroken when an element
    // of its file has arguments out of their bounds; else drops every argument.
    void SetCurrentSkinName(const bcbAnsiString& name);
    // Back to a skin and its arguments as they were before a switch that failed.
    void Restore(const bcbAnsiString& name, const ExtArg::TExtArgStorage& args);
    const bcbAnsiString& GetCurrentSkinName() const { return skinName_; }

    // The element's image into the bitmap and its arguments into the store; false, with the
    // bitmap untouched, when the file, the element or a whole BMP image of it is missing or its
    // arguments are out of their bounds.
    bool LoadElement(int id, TBitmapTbl* bitmap);

    ExtArg::TExtArgStorage& GetArgs() { return args_; }
    const ExtArg::TExtArgStorage& GetArgs() const { return args_; }

private:
    // The data file of the skin: the catalogue's folder joined to "PATH"; empty without one.
    bcbAnsiString DataFilePath(const bcbAnsiString& name) const;

    HANDLE mutex_;
    bcbAnsiString catalogue_;
    bcbAnsiString skinName_;
    std::vector<bcbAnsiString> names_;
    ExtArg::TExtArgStorage args_;
};

}
