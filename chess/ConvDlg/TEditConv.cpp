/*
 * The edit-field row. The constructor creates a child edit control. GetValue maps the edit's text
 * back to a listed entry by its caption, and the "curset" key writes an entry's caption, or the
 * raw text, into the edit and reports the index. All other keys go to the base row.
 */
#include "ConvDlg/TEditConv.h"

TEditConv::TEditConv(HWND parent)
{
    Control = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0,
                              Width, Height, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (Control)
        SendMessageA(Control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

TConvItemVal TEditConv::GetValue()
{
    // One byte more than MaxText for the terminator; GetWindowTextA cuts longer text to fit.
    char text[MaxText + 1] = {};
    if (Control)
        GetWindowTextA(Control, text, sizeof text);
    TConvItemVal value;
    if (!text[0])
        return value;
    // Matching is by caption rather than value, because the field shows captions.
    for (const TConvItemVal& entry : Values)
        if (entry.Caption == text)
            return entry;
    value.Caption = text;
    value.Value = text;
    return value;
}

void TEditConv::SetValue(const bcbAnsiString& key, const bcbAnsiString& value)
{
    if (key != "curset") {
        TConvsItem::SetValue(key, value);
        return;
    }
    // -1 when the text is no entry's value; the text is then shown as it is.
    const int index = FindValue(value);
    if (Control)
        SetWindowTextA(Control, index < 0 ? value.CStr() : Values[index].Caption.CStr());
    NotifyChosen(index);
}
