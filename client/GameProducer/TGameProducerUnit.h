#pragma once
#include "GameProducer/GameModuleApi.h"
#include "vcl/AnsiString.h"

// One loaded game module: its library, its game-type name (the club word of the server's
// lines) and its six entry points.
class TGameProducerUnit {
public:
    TGameProducerUnit() = default;
    ~TGameProducerUnit();
    TGameProducerUnit(const TGameProducerUnit&) = delete;
    TGameProducerUnit& operator=(const TGameProducerUnit&) = delete;

    void SetName(const AnsiString& name) { name_ = name; }
    const AnsiString& GetName() const { return name_; }

    // Unloads a loaded module, then loads "<name>\Kel_DLL_<name>.dll", failing that
    // "<name>\<name>.dll", from the program's folder. A name that is not a plain folder
    // name loads nothing. True when a library was loaded.
    bool Load();
    // Looks the six exports up by name; false at the first one missing.
    bool BindExports();
    bool IsLoaded() const { return module_ != nullptr; }

    void InitApplicationHandle(const AnsiString& typeName, HWND application, GameModuleApi::TModuleCallback callback);
    void AddParty(int owner, GameModuleApi::TGameSendProc send, const AnsiString& club, const AnsiString& room,
                  const AnsiString& table, const AnsiString& login);
    // An exception out of the module is reported in a box; the client goes on.
    void ProcessCommand(const AnsiString& club, const AnsiString& room, const AnsiString& table,
                        const AnsiString& login, const AnsiString& text);
    int GetColParty();
    // Deletes the module's parties and frees the library; clears everything.
    void Unload();

    // Letters, digits, "_" and "-" only, not empty: a name that stays inside its folder.
    static bool IsPlainFolderName(const AnsiString& name);

private:
    GameModuleApi::AddPartyFunc addParty_ = nullptr;
    GameModuleApi::DeletePartyFunc deleteParty_ = nullptr;
    GameModuleApi::ProcessCommandFunc processCommand_ = nullptr;
    GameModuleApi::GetColPartyFunc getColParty_ = nullptr;
    GameModuleApi::InitApplicationHandleFunc initApplicationHandle_ = nullptr;
    HMODULE module_ = nullptr;
    AnsiString name_;
    GameModuleApi::DeleteAllPartyFunc deleteAllParty_ = nullptr;
};
