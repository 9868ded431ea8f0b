#pragma once
#include <windows.h>
#include <functional>

// Every message box of the system goes through ShowMessageBox, so that a test can
// answer it instead of a person. The function of a module is replaced for that module.
using TMessageBoxFunc = int (*)(HWND owner, const char* text, const char* caption, UINT flags);

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags);

// Installs f (nullptr restores the real MessageBoxA) and returns the previous function.
TMessageBoxFunc SetMessageBoxFunc(TMessageBoxFunc f);

// Run before every box, so that what the program has still to show is on screen under it;
// an empty function removes it. One hook for the module.
void SetBeforeBoxHook(std::function<void()> hook);
// The hook set now, empty when there is none.
std::function<void()> BeforeBoxHook();
