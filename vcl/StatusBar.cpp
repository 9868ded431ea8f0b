/*
 * Keeps panel widths and texts in panels_ and copies them to the status bar window whenever it
 * exists. ApplyParts turns the widths into right edges and resends every text, while ApplyText
 * sends one text. Before the handle exists, changes are only stored, and CreateHandleDone applies
 * them all.
 */
#include "vcl/StatusBar.h"
#include <commctrl.h>

TStatusBar::TStatusBar(TComponent* AOwner) : TWinControl(AOwner)
{
    height_ = 19;
    SetAlign(alBottom);
}

void TStatusBar::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    // CCS_NOPARENTALIGN and CCS_NORESIZE leave position and size to the component's own alignment.
    Params.Style |= CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
    lstrcpynA(Params.WinClassName, STATUSCLASSNAMEA, sizeof Params.WinClassName);
}

void TStatusBar::CreateHandleDone()
{
    ApplyParts();
}

void TStatusBar::AddPanel(int width)
{
    panels_.push_back({width, AnsiString()});
    ApplyParts();
}

int TStatusBar::PanelWidth(int index) const
{
    return Valid(index) ? panels_[index].width : 0;
}

void TStatusBar::SetPanelWidth(int index, int width)
{
    if (!Valid(index))
        return;
    panels_[index].width = width;
    ApplyParts();
}

AnsiString TStatusBar::PanelText(int index) const
{
    return Valid(index) ? panels_[index].text : AnsiString();
}

void TStatusBar::SetPanelText(int index, const AnsiString& text)
{
    if (!Valid(index))
        return;
    panels_[index].text = text;
    ApplyText(index);
}

void TStatusBar::ApplyParts()
{
    if (!HandleAllocated() || panels_.empty())
        return;
    std::vector<int> edges;
    int right = 0;
    for (size_t i = 0; i < panels_.size(); ++i) {
        right += panels_[i].width;
        // Widths 100, 80, 50 become edges 100, 180, -1; -1 lets the last part reach the right
        // edge, so its own width is unused.
        edges.push_back(i + 1 == panels_.size() ? -1 : right);
    }
    SendMessageA(Handle(), SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    // Every text is sent again after the parts are set.
    for (int i = 0; i < PanelCount(); ++i)
        ApplyText(i);
}

void TStatusBar::ApplyText(int index)
{
    if (HandleAllocated())
        SendMessageA(Handle(), SB_SETTEXTA, index, reinterpret_cast<LPARAM>(panels_[index].text.c_str()));
}
