/*
 * Sends every message box through a replaceable function and an optional hook run before each box,
 * both held in globals of this module.
 */
#include "vcl/MessageBox.h"
#include <utility>

namespace {
int SystemMessageBox(HWND owner, const char* text, const char* caption, UINT flags)
{
    return MessageBoxA(owner, text, caption, flags);
}

TMessageBoxFunc g_messageBox = SystemMessageBox;
std::function<void()> g_beforeBox;
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT flags)
{
    if (g_beforeBox)
        g_beforeBox();
    // Null texts become empty strings, so the installed function never receives null.
    return g_messageBox(owner, text ? text : "", caption ? caption : "", flags);
}

TMessageBoxFunc SetMessageBoxFunc(TMessageBoxFunc f)
{
    TMessageBoxFunc previous = g_messageBox;
    // nullptr restores SystemMessageBox, so g_messageBox is never null.
    g_messageBox = f ? f : SystemMessageBox;
    return previous;
}

void SetBeforeBoxHook(std::function<void()> hook)
{
    g_beforeBox = std::move(hook);
}

std::function<void()> BeforeBoxHook()
{
    return g_beforeBox;
}
