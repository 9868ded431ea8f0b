#pragma once
#include "ConvDlg/TConvsItem.h"

// A row edited in an edit field: an entry's value shows as its caption, any other text is
// taken as the value itself.
class TEditConv : public TConvsItem {
public:
    enum { Width = 128, Height = 18, MaxText = 1023 };

    // The control: a child edit with a sunken edge in the default GUI font.
    explicit TEditConv(HWND parent);

    // Empty for an empty text; an entry whose caption is the text; else the text as caption
    // and value.
    TConvItemVal GetValue() override;
    // "curset": an entry's caption (its index told) or the text itself (-1 told).
    void SetValue(const bcbAnsiString& key, const bcbAnsiString& value) override;
};
