/*
 * Exported entry points for the host: the module's one page, built as a TBgTables from the host's
 * parameter through the factory handed to the page, released by the host, and told when the
 * process detaches.
 */
#include "ModulePages.h"
#include "PanelExports.h"
#include "TBgTables.h"

namespace {

TSinglePage Page;

}

extern "C" TClientInterface* _GetInterface(HWND hostWindow, const char* param)
{
    return Page.Get(hostWindow, [param] { return new TBgTables(param); });
}

// The host passes the page: it can only be the module's one page.
extern "C" void _ReleaseInterface(TClientInterface*)
{
    Page.Release();
}

extern "C" BOOL WINAPI DllEntryPoint(HINSTANCE, DWORD reason, LPVOID reserved)
{
    // A non-null reserved pointer on detach means the process is terminating, not that the library
    // is being unloaded on its own.
    if (reason == DLL_PROCESS_DETACH)
        Page.ProcessDetach(reserved != nullptr);
    return TRUE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    return DllEntryPoint(instance, reason, reserved);
}
