/*
 * Puts a conventions row on a Win32 drop-down list and routes its choices through a proxy to the
 * engine. Both a "curset" value and the user's own choice end in NotifyChosen. The proxy passes on
 * only a change of index.
 */
#include "ConvDlg/TComboboxConv.h"

void TComboChangedNotifyProxy::Notify(void* sender, int index)
{
    // A repeat of the last index passed on stops here.
    if (index == LastIndex)
        return;
    // Taken before the target runs, so that a chain of actions coming back here stops.
    LastIndex = index;
    if (Target)
        Target->Notify(sender, index);
}

TComboboxConv::TComboboxConv(HWND parent, int id)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                        CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT;
    Control = CreateWindowExA(0, "COMBOBOX", "", style, 0, 0, Width, DroppedHeight, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

TConvItemVal TComboboxConv::GetValue()
{
    // With no control or no selection this is CB_ERR, which the range test below turns into an
    // empty value.
    const LRESULT index = Control ? SendMessageA(Control, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (index < 0 || static_cast<size_t>(index) >= Values.size())
        return TConvItemVal();
    return Values[index];
}

void TComboboxConv::SetValue(const bcbAnsiString& key, const bcbAnsiString& value)
{
    if (key != "curset") {
        TConvsItem::SetValue(key, value);
        return;
    }
    const int index = FindValue(value);
    if (index < 0)
        return;
    if (Control)
        SendMessageA(Control, CB_SETCURSEL, index, 0);
    NotifyChosen(index);
}

void TComboboxConv::SetEngine(TChangedNotify* notifier)
{
    Proxy.Target = notifier;
    // The base row gets the proxy, not the notifier, so every choice goes through the proxy's
    // repeat check.
    TConvsItem::SetEngine(&Proxy);
}

void TComboboxConv::SelectionChanged()
{
    const LRESULT index = Control ? SendMessageA(Control, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (index >= 0)
        NotifyChosen(static_cast<int>(index));
}

void TComboboxConv::ValuesAdded(size_t first)
{
    if (!Control)
        return;
    // Only values from index first onward are added, so captions already in the list are not added
    // twice.
    for (size_t i = first; i < Values.size(); ++i)
        SendMessageA(Control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Values[i].Caption.CStr()));
}
