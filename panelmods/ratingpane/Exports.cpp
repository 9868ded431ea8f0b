/*
 * Module exports that give the host rating pages. Each _GetInterface call adds a new page to one
 * shared list, _ReleaseInterface hands it back, and process detach lets the list clean up.
 */
#include "ModuleInstance.h"
#include "ModulePages.h"
#include "PanelExports.h"
#include "TRatingPage.h"

HINSTANCE ModuleInstance = nullptr;

namespace {

TPageList Pages;

}

// Neither argument is read: the host's SetWindow follows.
extern "C" TClientInterface* _GetInterface(HWND, const char*)
{
    return Pages.Add([] { return new TRatingPage; });
}

extern "C" void _ReleaseInterface(TClientInterface* page)
{
    Pages.Release(page);
}

extern "C" BOOL WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    // Stored on every call, before the reason is checked, so that resource loads find this module.
    ModuleInstance = instance;
    if (reason == DLL_PROCESS_DETACH)
        Pages.ProcessDetach(reserved != nullptr);
    return TRUE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    return DllEntryPoint(instance, reason, reserved);
}
