#pragma once
#include <windows.h>

// The export of a loaded library as a function of the given type, or null.
template <typename F>
F ProcAddress(HMODULE module, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
