#pragma once
// The table's leaving dialog, fed lines and clicked as the user clicks.
#include <windows.h>

#include <functional>
#include <string>

#include "DealTableKit.h"
#include "UfrmQuit.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

namespace quitkit {

// A press and release of the left button at the point of the control (its middle by default),
// through the system's input with the window top in front. Under Wine an injected click is now
// and then lost: a click that did not bring the result is given once more.
inline bool ClickUntil(HWND top, HWND control, const std::function<bool()>& done, POINT at = {-1, -1})
{
    if (at.x < 0) {
        RECT rect{};
        GetClientRect(control, &rect);
        at = POINT{rect.right / 2, rect.bottom / 2};
    }
    ClientToScreen(control, &at);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SetForegroundWindow(top);
        testenv::WaitFor([&] { return GetForegroundWindow() == top; }, 3000);
        SetCursorPos(at.x, at.y);
        INPUT inputs[2] = {};
        for (int i = 0; i < 2; ++i) {
            inputs[i].type = INPUT_MOUSE;
            inputs[i].mi.dx = MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
            inputs[i].mi.dy = MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
            inputs[i].mi.dwFlags =
                (i == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP) | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        }
        SendInput(2, inputs, sizeof(INPUT));
        if (testenv::WaitFor(done, 1500))
            return true;
    }
    return false;
}

// alice's shown table with bob and carl, and its leaving dialog.
class QuitTable : public tablekit::DealTable {
protected:
    void SetUp() override
    {
        DealTable::SetUp();
        table_->Show();
        testenv::Pump(50);
    }

    TfrmQuit& Quit() const { return *static_cast<TfrmQuit*>(table_->m_QuitForm); }
    bool Shown() const { return table_->m_QuitForm && IsWindowVisible(Quit().Handle()); }
    std::string Question() const { return tablekit::Text(Quit().lQuest->Caption()); }
    // "OK", "Отклонить", "Отмена" as Windows lets them be clicked: "+" enabled, "-" not.
    std::string Buttons() const
    {
        std::string marks;
        for (TButton* button : {Quit().bOK, Quit().bDontAgree, Quit().bClose})
            marks += IsWindowEnabled(button->Handle()) ? "+" : "-";
        return marks;
    }
    void Shot(const char* name) const
    {
        HWND wnd = Quit().Handle();
        RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        testenv::Pump(100);
        testenv::SaveScreenshot(wnd, name);
    }
};

}
