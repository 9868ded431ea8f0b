#pragma once
#include "TClientInterface.h"

// The exports of every panel module, by these exact names (see each module's .def file).
extern "C" {
using TGetInterfaceFunc = TClientInterface* (*)(HWND hostWindow, const char* param);
using TReleaseInterfaceFunc = void (*)(TClientInterface* page);
}
