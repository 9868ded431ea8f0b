/*
 * Draws the leaving dialog's grid by hand. Row 0 holds fixed headers and each later row one unit,
 * in the order added: column 0 the name, column 1 a status icon, and columns 2 to 7 a set or clear
 * icon for one quit flag. SetUnit, ClearMarks and RemoveUnit change the rows and repaint.
 */
#include "TUserGrid.h"

#include "vcl/ImgList.h"

namespace {

const char* const kHeaders[] = {"Ник", "CТ", "ОИ", "ЗИ", "РН", "РТ", "ПИ", "ШИ"};
const int kColumns = 8;
// The quit flag shown in each column from 2 on.
const int kColumnFlags[] = {1, 2, 4, 3, 5, 6};

// The status icon of a row's state, -1 for none.
int StatusIcon(BYTE status)
{
    switch (status) {
    case 0:
        return 2;
    case 3:
        return 3;
    case 1:
        return 4;
    default:
        return -1;
    }
}

}

TUserGrid::TUserGrid(TComponent* owner, TImageList* icons) : TDrawGrid(owner), icons_(icons)
{
    OnDrawCell = TDrawCellEvent(this, &TUserGrid::DrawCell);
}

void TUserGrid::SetUnit(const TGridUnit& unit)
{
    bool found = false;
    // A matching row keeps its place, so an update never reorders the grid.
    for (TGridUnit& row : units_) {
        if (row.name == unit.name) {
            row.status = unit.status;
            row.answered = unit.answered;
            row.suffix = unit.suffix;
            found = true;
            break;
        }
    }
    if (!found)
        units_.push_back(unit);
    Invalidate();
}

void TUserGrid::ClearMarks()
{
    for (TGridUnit& row : units_)
        row.answered = 0;
    Invalidate();
}

void TUserGrid::RemoveUnit(const bcbAnsiString& name)
{
    for (auto it = units_.begin(); it != units_.end(); ++it) {
        if (it->name == name) {
            units_.erase(it);
            Invalidate();
            return;
        }
    }
}

void TUserGrid::DrawIcon(HDC dc, const TRect& rect, int index) const
{
    if (!icons_ || index < 0)
        return;
    // The icon is centred: in a cell 40 wide, a 13-wide icon starts 13 in.
    const int x = rect.left + (rect.right - rect.left - icons_->Width()) / 2;
    const int y = rect.top + (rect.bottom - rect.top - icons_->Height()) / 2;
    icons_->Draw(dc, x, y, index);
}

void TUserGrid::DrawCell(TObject*, int col, int row, const TRect& rect, TGridDrawState)
{
    HDC dc = Canvas()->Handle();
    if (!dc || col < 0 || col >= kColumns)
        return;
    RECT r = rect;
    if (row == 0) {
        DrawTextA(dc, kHeaders[col], -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const size_t index = static_cast<size_t>(row - 1);
    // Grid row 1 shows the first unit; rows beyond the units stay unpainted.
    if (row < 1 || index >= units_.size())
        return;
    const TGridUnit& unit = units_[index];
    // Odd and even columns alternate colours; the brush is deleted right after the fill, so none
    // is kept per cell.
    HBRUSH fill = CreateSolidBrush(ColorToRGB(col % 2 ? clInfoBk : cl3DLight));
    FillRect(dc, &r, fill);
    DeleteObject(fill);
    if (col == 0) {
        SetTextColor(dc, ColorToRGB(clWindowText));
        DrawTextA(dc, unit.name.CStr(), -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    } else if (col == 1) {
        DrawIcon(dc, rect, StatusIcon(unit.status));
    } else if (unit.answered) {
        DrawIcon(dc, rect, unit.suffix.Test(kColumnFlags[col - 2]) ? kFlagSetIcon : kFlagClearIcon);
    }
}
