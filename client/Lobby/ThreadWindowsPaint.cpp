/*
 * Forces each visible top-level window of the calling thread, children included, to paint its
 * pending regions at once.
 */
#include "Lobby/ThreadWindowsPaint.h"

#include <windows.h>

namespace {

BOOL CALLBACK PaintWindow(HWND window, LPARAM)
{
    if (IsWindowVisible(window))
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}

}

void PaintThreadWindows()
{
    EnumThreadWindows(GetCurrentThreadId(), PaintWindow, 0);
}
