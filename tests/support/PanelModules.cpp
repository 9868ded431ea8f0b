/*
 * Finds a club's Kel_TBL.dll beside the test program and lets a test hold its own reference to it,
 * so the module's exported _TestLog can still be called after other holders free it.
 */
#include "support/PanelModules.h"

namespace testenv {

std::string PanelModulePath(const char* club)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe);
    // Keeps the last backslash, so C:\t\run.exe becomes C:\t\.
    folder.erase(folder.find_last_of('\\') + 1);
    return folder + club + "\\Kel_TBL.dll";
}

HMODULE MappedPanelModule(const char* club)
{
    return GetModuleHandleA(PanelModulePath(club).c_str());
}

KeptPanelModule::KeptPanelModule(const char* club) : module_(LoadLibraryA(PanelModulePath(club).c_str()))
{
}

KeptPanelModule::~KeptPanelModule()
{
    Release();
}

std::string KeptPanelModule::Log() const
{
    auto log = reinterpret_cast<const char* (*)()>(reinterpret_cast<void*>(GetProcAddress(module_, "_TestLog")));
    return log ? log() : "(no log)";
}

void KeptPanelModule::Release()
{
    if (module_)
        FreeLibrary(module_);
    module_ = nullptr;
}

}
