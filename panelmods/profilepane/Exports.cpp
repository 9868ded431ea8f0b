/*
 * Hands out and takes back the module's pages. Each interface comes from a factory given to the
 * one page list, which also hears when an interface is released and when the process detaches.
 */
#include "ModulePages.h"
#include "PanelExports.h"
#include "TProfilePage.h"

namespace {

TPageList Pages;

}

// hostWindow is not read: the host's SetWindow follows.
extern "C" TClientInterface* _GetInterface(HWND, const char* param)
{
    return Pages.Add([param] { return new TProfilePage(param); });
}

extern "C" void _ReleaseInterface(TClientInterface* page)
{
    Pages.Release(page);
}

extern "C" BOOL WINAPI DllEntryPoint(HINSTANCE, DWORD reason, LPVOID reserved)
{
    // A non-null reserved at detach means the process is ending, not just this module being
    // unloaded.
    if (reason == DLL_PROCESS_DETACH)
        Pages.ProcessDetach(reserved != nullptr);
    return TRUE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    return DllEntryPoint(instance, reason, reserved);
}
