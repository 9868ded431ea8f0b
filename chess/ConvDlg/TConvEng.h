#pragma once
#include "ConvDlg/TConvsItem.h"
#include <vector>

// The rows of a conventions editor, owned, and the running of a chosen value's actions on them.
class TConvEng : public TChangedNotify {
public:
    // Actions that choose values on further rows run this many levels deep at most, and at
    // most this many actions run for one choice.
    enum { MaxDepth = 16, MaxActions = 1024 };

    TConvEng() = default;
    TConvEng(const TConvEng&) = delete;
    TConvEng& operator=(const TConvEng&) = delete;
    ~TConvEng() override;

    // Takes the row over.
    void Add(TConvsItem* item);
    // Deletes every row.
    void Clear();
    // The first row of the name, or null.
    TConvsItem* FindItem(const bcbAnsiString& name) const;
    // The row whose control is the window, or null.
    TConvsItem* FindByControl(HWND control) const;
    // Enables or disables every row's control, whatever its disable count.
    void LockAll(bool locked);
    const std::vector<TConvsItem*>& Items() const { return items_; }

    // Runs the actions of the sender row's value at the index; nothing for an index outside
    // its values or a sender that is not one of the rows.
    void Notify(void* sender, int index) override;

private:
    std::vector<TConvsItem*> items_;
    int depth_ = 0;
    int actionsLeft_ = 0;
};
