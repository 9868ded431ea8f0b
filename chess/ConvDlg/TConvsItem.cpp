/*
 * The base row of the conventions editor. It owns a window control, which it destroys with itself,
 * and reads keyed text into its value list, its enable count and its spacing. It passes each
 * chosen index to the notifier set by SetEngine. Derived rows override GetValue, SetValue and
 * ValuesAdded, and call NotifyChosen when a value is chosen.
 */
#include "ConvDlg/TConvsItem.h"
#include "ConvDlg/ConvDescriptor.h"
#include "TextScan/TextScan.h"

TConvsItem::~TConvsItem()
{
    if (Control)
        DestroyWindow(Control);
}

TConvItemVal TConvsItem::GetValue()
{
    return TConvItemVal();
}

void TConvsItem::SetValue(const bcbAnsiString& key, const bcbAnsiString& value)
{
    if (key == "values") {
        // first is the index of the first entry this call appends, so ValuesAdded sees only the
        // new tail; with 250 stored and 10 read, 6 are appended and first is 250.
        const size_t first = Values.size();
        for (const TConvItemVal& entry : ConvDescriptor::ReadValues(value.CStr())) {
            if (Values.size() >= static_cast<size_t>(MaxValues))
                break;
            Values.push_back(entry);
        }
        ValuesAdded(first);
    } else if (key == "enabled") {
        Enable(value == "true");
    } else if (key == "offs_down") {
        // The number is read within minus and plus MaxOffsDown, and only its value field is kept.
        OffsDown = static_cast<int>(ReadTextNumber(value.CStr(), -MaxOffsDown, MaxOffsDown).value);
    }
}

void TConvsItem::SetEngine(TChangedNotify* notifier)
{
    Notifier = notifier;
}

void TConvsItem::Enable(bool on)
{
    if (on) {
        // An enable at count 0 leaves the count at 0, so enables never build up credit against
        // later disables.
        if (DisableCount > 0)
            --DisableCount;
        if (DisableCount == 0 && Control)
            EnableWindow(Control, TRUE);
    } else {
        // Each disable is counted even when the control is already disabled, so two disables need
        // two enables.
        ++DisableCount;
        if (Control)
            EnableWindow(Control, FALSE);
    }
}

int TConvsItem::FindValue(const bcbAnsiString& value) const
{
    for (size_t i = 0; i < Values.size(); ++i)
        if (Values[i].Value == value)
            return static_cast<int>(i);
    return -1;
}

void TConvsItem::NotifyChosen(int index)
{
    // Without a notifier the choice is dropped.
    if (Notifier)
        Notifier->Notify(this, index);
}
