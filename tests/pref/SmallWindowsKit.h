#pragma once
#include <windows.h>

#include <string>

#include "vcl/Classes.h"

namespace smallwindows {

// The text of a window as Windows holds it.
inline std::string WindowText(HWND wnd)
{
    std::string text(8192, '\0');
    text.resize(GetWindowTextA(wnd, &text[0], int(text.size())));
    return text;
}

// Records the close closure's calls.
struct CloseListener {
    void Closed(TObject* sender)
    {
        closedWith = sender;
        ++calls;
    }
    TObject* closedWith = nullptr;
    int calls = 0;
};

}
