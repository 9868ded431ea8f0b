#pragma once
// The table's leaving dialog, fed lines and clicked as the user clicks.
#include <windows.h>

#include <functional>
#include <string>

#include "DealTableKit.h"
#include "UfrmQuit.h"
#include "support/UserInput.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

namespace quitkit {

// A click at the point of the control (its middle by default); true once taken and done holds.
inline bool ClickFor(HWND top, HWND control, const std::function<bool()>& done, POINT at = {-1, -1})
{
    return userinput::ClickFor(top, control, at.x < 0 ? userinput::PointIn(control) : at, done);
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
