/*
 * Builds a column of buttons in TEntry order, keeping one slot per entry with null for separators,
 * so the indices Button and IndexOf use are TEntry values. Clicks and skins go to all buttons at
 * once, and the column is laid out again after each WM_SIZE the base class has handled.
 */
#include "GraphicsDesk/CtrlPanel/TCtrlPanel.h"

TCtrlPanel::TCtrlPanel(TComponent* owner, TWinControl* parent) : TPanelTbl(owner, parent)
{
    struct Entry {
        const char* caption;
        bool enabled;
    };
    // Slots 3 and 7 are null and become separators, so each caption sits at its own TEntry index.
    static const Entry entries[ceCount] = {
        {"Проигрыш", false},         {"Ничья", false},     {"Отложить", false},
        {nullptr, false},            {"Развернуть доску", true}, {"Конвенции", true},
        {"Версия", true},            {nullptr, false},     {"Выход", true},
    };
    for (const Entry& entry : entries) {
        TButtonTbl* button = nullptr;
        if (entry.caption) {
            button = new TButtonTbl(this, this);
            button->SetCaption(entry.caption);
            button->SetEnabled(entry.enabled);
            button->Show();
        }
        entries_.push_back(button);
    }
}

TCtrlPanel::~TCtrlPanel()
{
    for (TButtonTbl* button : entries_)
        delete button;
}

void TCtrlPanel::SetOnClick(const TButtonClickEvent& onClick)
{
    for (TButtonTbl* button : entries_)
        if (button)
            button->OnClick = onClick;
}

void TCtrlPanel::SetButtonSkin(const TButtonSkin& skin)
{
    for (TButtonTbl* button : entries_)
        if (button)
            button->SetSkin(&skin);
}

TButtonTbl* TCtrlPanel::Button(int index) const
{
    return index >= 0 && index < EntryCount() ? entries_[size_t(index)] : nullptr;
}

int TCtrlPanel::IndexOf(const TButtonTbl* button) const
{
    for (int i = 0; i < EntryCount(); ++i)
        if (button && entries_[size_t(i)] == button)
            return i;
    return -1;
}

void TCtrlPanel::WMSize()
{
    // Example with 25-pixel buttons: tops at 10, 41 and 72; the separator adds 8 to 103, so the
    // next button starts at 111.
    int y = 10;
    for (TButtonTbl* button : entries_) {
        if (!button) {
            y += 8;
            continue;
        }
        button->SetBounds(ClientWidth() / 2 - button->Width() / 2, y, button->Width(), button->Height());
        y += button->Height() + 6;
    }
}

void TCtrlPanel::Dispatch(TMessage& message)
{
    TPanelTbl::Dispatch(message);
    if (message.Msg == WM_SIZE)
        WMSize();
}
