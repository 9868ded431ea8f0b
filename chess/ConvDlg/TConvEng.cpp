/*
 * Keeps the conventions rows, deleting them on Clear and on destruction, and runs a chosen value's
 * actions. Each action sets a key on the row it names; that can choose a value there and call back
 * here. The nesting is limited to MaxDepth levels, and all of it shares one MaxActions budget.
 */
#include "ConvDlg/TConvEng.h"
#include <algorithm>

TConvEng::~TConvEng()
{
    Clear();
}

void TConvEng::Add(TConvsItem* item)
{
    items_.push_back(item);
}

void TConvEng::Clear()
{
    // items_ is already empty while the rows are being deleted.
    std::vector<TConvsItem*> items;
    items.swap(items_);
    for (TConvsItem* item : items)
        delete item;
}

TConvsItem* TConvEng::FindItem(const bcbAnsiString& name) const
{
    for (TConvsItem* item : items_)
        if (item->Name == name)
            return item;
    return nullptr;
}

TConvsItem* TConvEng::FindByControl(HWND control) const
{
    for (TConvsItem* item : items_)
        if (item->Control && item->Control == control)
            return item;
    return nullptr;
}

void TConvEng::LockAll(bool locked)
{
    for (TConvsItem* item : items_)
        if (item->Control)
            EnableWindow(item->Control, locked ? FALSE : TRUE);
}

void TConvEng::Notify(void* sender, int index)
{
    const auto row = std::find(items_.begin(), items_.end(), static_cast<TConvsItem*>(sender));
    if (row == items_.end() || index < 0 || static_cast<size_t>(index) >= (*row)->Values.size())
        return;
    if (depth_ >= MaxDepth)
        return;
    // The budget is reset only at the outermost choice, so nested choices draw on the same 1024
    // actions.
    if (depth_ == 0)
        actionsLeft_ = MaxActions;
    // A copy: an action may append values to the row that holds them.
    const std::vector<TDoActionSelect> actions = (*row)->Values[index].Actions;
    struct TLevel {
        int& depth;
        explicit TLevel(int& d) : depth(d) { ++depth; }
        ~TLevel() { --depth; }
    } level(depth_);
    for (const TDoActionSelect& action : actions) {
        if (actionsLeft_ <= 0)
            return;
        --actionsLeft_;
        if (TConvsItem* target = FindItem(action.Item))
            target->SetValue(action.Key, action.Value);
    }
}
