#pragma once
#include <windows.h>

class IAPIHandler;

// The one window procedure of every subclassed control: the first registered handler that owns
// the control sees each message, then the control's previous procedure runs. A control whose
// owner is not registered gets 0 and nothing else.
bool RegisterHandler(IAPIHandler* handler);
bool UnregisterHandler(IAPIHandler* handler);
LRESULT CALLBACK ControlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Puts ControlWndProc on the control, keeping its previous procedure in the property "OldWndProc_".
void SubclassControl(HWND control);
// Puts the kept procedure back, when there is one.
void UnsubclassControl(HWND control);
