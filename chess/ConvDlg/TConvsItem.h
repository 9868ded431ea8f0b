#pragma once
#include "ConvDlg/TConvItemVal.h"
#include "TChangedNotify/TChangedNotify.h"
#include <windows.h>

// One row of the conventions editor: a caption, a control that it owns, the name of the
// convention it edits and the values it offers. Keys it understands (others are ignored):
// "values" appends entries, "curset" chooses the entry of a value, "enabled" ("true" or not)
// enables or disables through the disable count, "offs_down" the space below the row.
class TConvsItem {
public:
    // At most this many values; further entries are dropped.
    enum { MaxValues = 256 };
    // offs_down is kept within this many pixels either way.
    enum { MaxOffsDown = 1000 };

    TConvsItem() = default;
    TConvsItem(const TConvsItem&) = delete;
    TConvsItem& operator=(const TConvsItem&) = delete;
    // Destroys the control.
    virtual ~TConvsItem();

    // The chosen value; the base row has none (an empty value).
    virtual TConvItemVal GetValue();
    virtual void SetValue(const bcbAnsiString& key, const bcbAnsiString& value);
    // The row tells the notifier (not owned) of each chosen value.
    virtual void SetEngine(TChangedNotify* notifier);

    // A disable adds one to the disable count, an enable takes one off (never below 0); the
    // control is enabled only when the count comes back to 0.
    void Enable(bool on);
    // The index of the first value whose value text is the text, -1 for none.
    int FindValue(const bcbAnsiString& value) const;

    bcbAnsiString Caption;
    bcbAnsiString Name;
    HWND Control = nullptr;
    int DisableCount = 0;
    TChangedNotify* Notifier = nullptr;
    std::vector<TConvItemVal> Values;
    int OffsDown = 0;

protected:
    // The values of a "values" key, after they are appended.
    virtual void ValuesAdded(size_t first) {}
    void NotifyChosen(int index);
};
