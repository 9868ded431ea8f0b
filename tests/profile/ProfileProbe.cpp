// The profile page's table and its control handlers, looked at from the tests.
#include "ControlHook.h"
#include "TProfilePage.h"

#include <string>

namespace {

std::string Text;

const TProfileRows* RowsOf(TClientInterface* page)
{
    auto* profile = dynamic_cast<TProfilePage*>(page);
    return profile ? &profile->Rows() : nullptr;
}

// Owns every window and counts the messages it is shown.
class TSpyHandler : public IAPIHandler {
public:
    int OnControlMessage(HWND, UINT, WPARAM, LPARAM) override { return ++count; }
    bool IsOwner(HWND) override { return true; }
    int count = 0;
};

TSpyHandler Spy;

}

// The shown rows, "label|value" each, one a line.
extern "C" const char* _ProbeRows(TClientInterface* page)
{
    Text.clear();
    if (const TProfileRows* rows = RowsOf(page))
        for (TUserInfoFlds row : rows->Visible()) {
            if (!rows->Cell(row, TProfileRows::colLabel).Visible)
                continue;
            Text += rows->Cell(row, TProfileRows::colLabel).Text.Std() + "|" + rows->Value(row).Std() + "\n";
        }
    return Text.c_str();
}

extern "C" const char* _ProbeValue(TClientInterface* page, int row)
{
    const TProfileRows* rows = RowsOf(page);
    Text = rows && row >= 0 && row < ufRowCount ? rows->Value(row).Std() : "";
    return Text.c_str();
}

extern "C" COLORREF _ProbeLabelColour(TClientInterface* page, int row)
{
    const TProfileRows* rows = RowsOf(page);
    return rows && row >= 0 && row < ufRowCount ? rows->Cell(row, TProfileRows::colLabel).Colour : CLR_INVALID;
}

// The value cell of a shown row where it was drawn last; 0 for a row not shown.
extern "C" int _ProbeValueRect(TClientInterface* page, int row, RECT* rect)
{
    const TProfileRows* rows = RowsOf(page);
    if (!rows || row < 0 || row >= ufRowCount || !rows->Cell(row, TProfileRows::colLabel).Visible)
        return 0;
    for (TUserInfoFlds shown : rows->Visible())
        if (shown == row) {
            *rect = rows->Cell(row, TProfileRows::colValue).Rect;
            return 1;
        }
    return 0;
}

// 1 registers the page's handler (again), 0 unregisters it.
extern "C" void _ProbeHandler(TClientInterface* page, int registered)
{
    auto* profile = dynamic_cast<TProfilePage*>(page);
    if (!profile)
        return;
    if (registered)
        RegisterHandler(profile);
    else
        UnregisterHandler(profile);
}

// 1 registers a handler owning every window behind those there are, 0 takes it off; returns the
// number of messages it was shown.
extern "C" int _ProbeSpy(int registered)
{
    if (registered) {
        Spy.count = 0;
        RegisterHandler(&Spy);
    } else {
        UnregisterHandler(&Spy);
    }
    return Spy.count;
}
