#pragma once
#include <windows.h>

// The module's own instance, where its resource bitmaps are.
extern HINSTANCE ModuleInstance;
