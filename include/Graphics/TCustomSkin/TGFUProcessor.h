#pragma once
#include <windows.h>

#include "Graphics/TCustomSkin/GfuExceptions.h"
#include "Graphics/TCustomSkin/GfuSection.h"
#include "bcbAnsiString/bcbAnsiString.h"

// Which items a read selects: mode 0 all, 1 the first with the id, 2 the first with the name.
struct TGfuSectionFilter {
    uint8_t mode;
    uint16_t id;
    char name[64];
};

// Finds the file of a skin and reads its items, each read under the system-wide mutex
// "resource_1" that every module reading skin files shares.
class TGFUFileProcessor {
public:
    TGFUFileProcessor(const bcbAnsiString& iniPath, const bcbAnsiString& skinName);
    virtual ~TGFUFileProcessor();
    TGFUFileProcessor(const TGFUFileProcessor&) = delete;
    TGFUFileProcessor& operator=(const TGFUFileProcessor&) = delete;

    void SetIniPath(const bcbAnsiString& iniPath) { iniPath_ = iniPath; }
    // EGfuFileNotFound when the skin has no file; the current name then stays.
    void SetCurrentSkinName(const bcbAnsiString& name);
    const bcbAnsiString& GetCurrentSkinName() const { return skinName_; }
    // The name itself without an ini path; else the ini folder and the "PATH" of the skin's section.
    bool FindSkinFile(const bcbAnsiString& name, bcbAnsiString& path) const;

    // Appends the selected items to out: 1 success, 0 failure (out keeps what was read).
    int ReadSections(GfuSection::TGfuSections& out, const TGfuSectionFilter& filter);
    int ReadAllSections(GfuSection::TGfuSections& out);
    // The first item with the id into out: 1 found, 0 otherwise (out unchanged).
    int ReadSectionByID(uint16_t id, GfuSection::TGfuSection& out);

    void Lock();
    void Unlock();

    const bcbAnsiString& GetTitle() const { return title_; }
    const bcbAnsiString& GetDescription() const { return description_; }

private:
    // Signature, header, title and description.
    bool ReadHeader(GfuFormat::IInput& input);

    uint8_t header_[16] = {};
    bcbAnsiString title_;
    bcbAnsiString description_;
    HANDLE mutex_;
    bcbAnsiString iniPath_;
    bcbAnsiString skinName_;
};
