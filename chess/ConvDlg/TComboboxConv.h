#pragma once
#include "ConvDlg/TConvsItem.h"

// Passes a notification on to its target only when the index differs from the last one passed.
class TComboChangedNotifyProxy : public TChangedNotify {
public:
    void Notify(void* sender, int index) override;

    int LastIndex = -1;
    TChangedNotify* Target = nullptr;
};

// A row chosen from a drop-down list of its values' captions.
class TComboboxConv : public TConvsItem {
public:
    enum { Width = 128, DroppedHeight = 300 };

    // The control: a child drop-down list with owner-drawn entries of fixed height.
    TComboboxConv(HWND parent, int id);

    // The selected entry, or an empty value when none is selected.
    TConvItemVal GetValue() override;
    // "curset": selects the first entry of that value and tells of it; no such entry, nothing.
    void SetValue(const bcbAnsiString& key, const bcbAnsiString& value) override;
    // The row tells its proxy, which tells the notifier.
    void SetEngine(TChangedNotify* notifier) override;
    // The list's own choice, told as a "curset" would tell it.
    void SelectionChanged();

    TComboChangedNotifyProxy Proxy;

protected:
    void ValuesAdded(size_t first) override;
};
