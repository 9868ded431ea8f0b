#include "vcl/MessageBox.h"

namespace {
int SystemMessageBox(HWND owner, const char* text, const char* caption, UINT flags)
{
    return MessageBoxA(owner, text, caption, flags);
}

TMessageBoxFunc g_messageBox = SystemMessageBox;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags)
{
    return g_messageBox(owner, text ? text : "", caption ? caption : "", flags);
}

TMessageBoxFunc SetMessageBoxFunc(TMessageBoxFunc f)
{
    TMessageBoxFunc previous = g_messageBox;
    g_messageBox = f ? f : SystemMessageBox;
    return previous;
}
