/*
 * Wraps one game module's library. Load looks for the library in a folder named after the module,
 * and BindExports resolves its six entry points by name. Each call wrapper does nothing while its
 * entry point is null. Unload, which the destructor also runs, deletes the module's parties, frees
 * the library and resets every pointer and the name.
 */
#include "GameProducer/TGameProducerUnit.h"
#include "ProcAddress/ProcAddress.h"
#include "ProgramFolder/ProgramFolder.h"
#include "vcl/MessageBox.h"

TGameProducerUnit::~TGameProducerUnit()
{
    Unload();
}

bool TGameProducerUnit::IsPlainFolderName(const AnsiString& name)
{
    if (name.IsEmpty())
        return false;
    // Only ASCII letters, digits, underscore and hyphen pass, so "chess_2" is accepted while
    // "a.b", anything with a slash or backslash, or any byte above 127 is refused.
    for (char c : name.str()) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

namespace {
// A missing file is not handed to the loader, whose search for it is slow.
HMODULE LoadModuleFile(const AnsiString& path)
{
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return nullptr;
    return LoadLibraryA(path.c_str());
}
}

bool TGameProducerUnit::Load()
{
    if (module_)
        Unload();
    if (!IsPlainFolderName(name_))
        return false;
    // For name "chess", the prefixed file in the "chess" folder is tried first, then "chess.dll"
    // in the same folder.
    AnsiString folder = ProgramFolder() + name_ + "\\";
    module_ = LoadModuleFile(folder + "Kel_DLL_" + name_ + ".dll");
    if (!module_)
        module_ = LoadModuleFile(folder + name_ + ".dll");
    return module_ != nullptr;
}

namespace {
template <typename F>
bool Bind(HMODULE module, const char* name, F& entry)
{
    // The result is stored either way, so a missing export leaves its pointer null.
    entry = ProcAddress<F>(module, name);
    return entry != nullptr;
}
}

bool TGameProducerUnit::BindExports()
{
    if (!module_)
        return false;
    // The chain stops at the first missing export; later entry points are not looked up and keep
    // their previous values.
    return Bind(module_, "_AddParty", addParty_) && Bind(module_, "_DeleteParty", deleteParty_) &&
           Bind(module_, "_ProcessCommand", processCommand_) && Bind(module_, "_DeleteAllParty", deleteAllParty_) &&
           Bind(module_, "_InitApplicationHandle", initApplicationHandle_) &&
           Bind(module_, "_GetColParty", getColParty_);
}

void TGameProducerUnit::InitApplicationHandle(const AnsiString& typeName, HWND application,
                                              GameModuleApi::TModuleCallback callback)
{
    if (initApplicationHandle_)
        initApplicationHandle_(typeName.c_str(), application, callback);
}

void TGameProducerUnit::AddParty(int owner, GameModuleApi::TGameSendProc send, const AnsiString& club,
                                 const AnsiString& room, const AnsiString& table, const AnsiString& login)
{
    if (addParty_)
        addParty_(owner, send, club.c_str(), room.c_str(), table.c_str(), login.c_str());
}

void TGameProducerUnit::ProcessCommand(const AnsiString& club, const AnsiString& room, const AnsiString& table,
                                       const AnsiString& login, const AnsiString& text)
{
    if (!processCommand_)
        return;
    try {
        processCommand_(club.c_str(), room.c_str(), table.c_str(), login.c_str(), text.c_str());
    } catch (...) {
        ShowMessageBox(nullptr, "Поймал исключение", "", MB_OK);
    }
}

int TGameProducerUnit::GetColParty()
{
    // An unbound module counts as having no parties.
    return getColParty_ ? getColParty_() : 0;
}

void TGameProducerUnit::Unload()
{
    if (module_) {
        // The parties are deleted while the library's code is still mapped; after FreeLibrary its
        // entry points are gone.
        if (deleteAllParty_)
            deleteAllParty_();
        FreeLibrary(module_);
    }
    addParty_ = nullptr;
    deleteParty_ = nullptr;
    processCommand_ = nullptr;
    getColParty_ = nullptr;
    initApplicationHandle_ = nullptr;
    deleteAllParty_ = nullptr;
    module_ = nullptr;
    // With the name cleared, FindUnit no longer matches this unit.
    name_ = AnsiString();
}
