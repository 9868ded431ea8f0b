/*
 * Builds and runs the conventions dialog. Build makes the rows from a table, places their controls
 * and loads the record. The window procedure keeps the layout on resize, measures and draws the
 * owner-drawn list entries, and hands list choices to their rows. StoreConventions copies the
 * chosen values back into the record.
 */
#include "ConvDlg/TConvDlg.h"
#include "ConvDlg/ConvDescriptor.h"
#include "ConvDlg/TComboboxConv.h"
#include "ConvDlg/TEditConv.h"
#include <memory>

namespace {

const COLORREF kBackColour = RGB(222, 235, 247);
const COLORREF kFocusColour = RGB(10, 36, 106);
const COLORREF kEntryColour = RGB(220, 233, 242);
const COLORREF kDisabledText = RGB(128, 128, 128);
const int kMargin = 7;
// Leaves 135 pixels for the column: the 128-pixel list width plus 7.
const int kColumnFromRight = 135;
const int kRowGap = 2;
const int kCaptionTop = 12;
const int kCaptionStep = 21;
// Room above and below the column of controls.
const int kColumnPadding = 14;

HFONT GuiFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int WindowHeight(HWND window)
{
    RECT rect = {};
    if (window)
        GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

}

TConvDlg::TConvDlg(TComponent* owner, TCustomConventions* conventions, TWinControl* parent)
    : TDialogTbl(owner, parent), conventions_(conventions), brush_(CreateSolidBrush(kBackColour))
{
}

void TConvDlg::Build(const TConvDescriptorRow* table, int count)
{
    // Deletes any earlier rows, so Build may be called again.
    engine_.Clear();
    for (int i = 0; table && i < count; ++i) {
        const TConvDescriptorRow& row = table[i];
        const bcbAnsiString kind = row.Kind ? row.Kind : "";
        std::unique_ptr<TConvsItem> item;
        // A list's control id is its 1-based table index, e.g. 1 for PLAY_TIME in the chess table.
        if (kind == "COMBOBOX")
            item.reset(new TComboboxConv(Handle(), i + 1));
        else if (kind == "EDIT")
            item.reset(new TEditConv(Handle()));
        else
            continue;
        item->Name = row.Name ? row.Name : "";
        item->Caption = row.Caption ? row.Caption : "";
        for (const ConvDescriptor::TPair& pair : ConvDescriptor::ReadPairs(row.Descriptor ? row.Descriptor : ""))
            item->SetValue(pair.Key.c_str(), pair.Value.c_str());
        item->SetEngine(&engine_);
        engine_.Add(item.release());
    }
    // The record is applied only after every row exists, so actions that name other rows can find
    // them.
    PlaceControls();
    ApplyConventions();
}

void TConvDlg::ApplyConventions()
{
    if (!conventions_)
        return;
    // A unit with no row of its name is skipped; for a repeated name, the last matching value
    // stays chosen.
    for (const TConvUnit& unit : conventions_->Units)
        if (TConvsItem* item = engine_.FindItem(unit.Name))
            item->SetValue("curset", unit.Value);
}

bool TConvDlg::StoreConventions()
{
    for (TConvsItem* item : engine_.Items()) {
        const TConvItemVal value = item->GetValue();
        if (conventions_)
            conventions_->Set(item->Name, value.Value);
    }
    return true;
}

void TConvDlg::Lock(bool locked)
{
    engine_.LockAll(locked);
}

void TConvDlg::PlaceControls()
{
    const int x = ClientWidth() - kColumnFromRight;
    int y = kMargin;
    for (TConvsItem* item : engine_.Items()) {
        if (!item->Control)
            continue;
        SetWindowPos(item->Control, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // OffsDown adds extra space below a row; e.g. a 21-pixel control with OffsDown 0 moves the
        // next control down 23.
        y += WindowHeight(item->Control) + item->OffsDown + kRowGap;
    }
}

void TConvDlg::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TDialogTbl::Paint(sender, canvas, rect);
    const HFONT font = canvas->SelectFont(GuiFont());
    const int mode = canvas->SetBkMode(TRANSPARENT);
    // Captions advance 21 pixels plus OffsDown per row, the same step the control column takes for
    // a 19-pixel control.
    int y = kCaptionTop;
    for (TConvsItem* item : engine_.Items()) {
        TRect area(kMargin, y, ClientWidth(), ClientHeight());
        canvas->DrawText(item->Caption, &area, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
        y += item->OffsDown + kCaptionStep;
    }
    canvas->SetBkMode(mode);
    canvas->SelectFont(font);
}

void TConvDlg::SkinChanged()
{
    // The height adds the control column with 14 pixels of padding, the outer border twice, the
    // caption bar, the band from the first button's top down, and the separator.
    int height = kColumnPadding;
    for (TConvsItem* item : engine_.Items())
        height += WindowHeight(item->Control) + item->OffsDown + kRowGap;
    const TDialogSkin& skin = GetSkin();
    if (skin.OuterBorder)
        height += 2 * skin.OuterBorder->PieceHeight;
    height += CaptionHeight();
    if (ButtonCount() > 0)
        height += ClientHeight() - Button(0)->Top();
    if (skin.Separator)
        height += skin.Separator->GetPieceSize().cx + 6;
    SetHeight(height);
}

void TConvDlg::MeasureItem(MEASUREITEMSTRUCT& item)
{
    // Every list entry gets the height of "WWW" in the GUI font on the screen; if the screen DC
    // fails, the height the system set stays.
    GdiScope::TWindowDC screen(nullptr);
    if (!screen.Get())
        return;
    const HGDIOBJ font = SelectObject(screen.Get(), GuiFont());
    SIZE size = {};
    if (GetTextExtentPoint32A(screen.Get(), "WWW", 3, &size))
        item.itemHeight = size.cy;
    SelectObject(screen.Get(), font);
}

void TConvDlg::DrawItem(const DRAWITEMSTRUCT& item)
{
    // Nothing is drawn for an empty list's -1 item or for an index outside the row's values.
    TConvsItem* row = engine_.FindByControl(item.hwndItem);
    if (!row || item.itemID == static_cast<UINT>(-1) || item.itemID >= row->Values.size())
        return;
    HDC dc = item.hDC;
    const bool focus = (item.itemState & ODS_FOCUS) != 0;
    // The DC brush colour is set and then restored around the fill, so the stock DC_BRUSH paints
    // the entry without creating a brush.
    const COLORREF brush = SetDCBrushColor(dc, focus ? kFocusColour : kEntryColour);
    RECT rect = item.rcItem;
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, brush);
    const HGDIOBJ font = SelectObject(dc, GuiFont());
    const int mode = SetBkMode(dc, TRANSPARENT);
    // Disabled entries are grey; the focused entry is white on dark blue; other entries are black
    // on the light entry colour.
    const COLORREF text =
        SetTextColor(dc, (item.itemState & ODS_DISABLED) ? kDisabledText : focus ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const bcbAnsiString& caption = row->Values[item.itemID].Caption;
    DrawTextA(dc, caption.CStr(), caption.Length(), &rect, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetTextColor(dc, text);
    SetBkMode(dc, mode);
    SelectObject(dc, font);
}

void TConvDlg::Command(WPARAM wParam, LPARAM lParam)
{
    // Only a list's selection change is handled; every WM_COMMAND still goes on to the base
    // afterwards.
    if (HIWORD(wParam) != CBN_SELCHANGE)
        return;
    if (auto* row = dynamic_cast<TComboboxConv*>(engine_.FindByControl(reinterpret_cast<HWND>(lParam))))
        row->SelectionChanged();
}

void TConvDlg::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        // Controls are placed after the base has handled the resize, using the new client width.
        TDialogTbl::Dispatch(message);
        PlaceControls();
        return;
    case WM_COMMAND:
        Command(message.WParam, message.LParam);
        TDialogTbl::Dispatch(message);
        return;
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(message.LParam);
        if (item && item->CtlType == ODT_COMBOBOX) {
            MeasureItem(*item);
            message.Result = TRUE;
            return;
        }
        break;
    }
    case WM_DRAWITEM:
        TDialogTbl::Dispatch(message);
        if (auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam)) {
            if (item->CtlType == ODT_COMBOBOX)
                DrawItem(*item);
            message.Result = TRUE;
        }
        return;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // Edit and static children get the dialog background colour and the dialog's own brush.
        SetBkColor(reinterpret_cast<HDC>(message.WParam), kBackColour);
        message.Result = reinterpret_cast<LRESULT>(brush_.Get());
        return;
    }
    TDialogTbl::Dispatch(message);
}
