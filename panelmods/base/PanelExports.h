#pragma once
#include "TClientInterface.h"

// The exports of every panel module, by these exact names (see each module's .def file).
extern "C" {
using TGetInterfaceFunc = TClientInterface* (*)(HWND hostWindow, const char* param);
using TReleaseInterfaceFunc = void (*)(TClientInterface* page);
using TDllEntryPointFunc = BOOL(WINAPI*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

TClientInterface* _GetInterface(HWND hostWindow, const char* param);
void _ReleaseInterface(TClientInterface* page);
// The module's entry: DllMain hands every call on to it. A process detach with reserved not
// null is the end of the process.
BOOL WINAPI DllEntryPoint(HINSTANCE instance, DWORD reason, LPVOID reserved);
}
