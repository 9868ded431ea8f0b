#pragma once
#include <vector>

#include "TGridUnit.h"
#include "vcl/Grids.h"

class TImageList;

// The players' answers to a leaving question: name, state icon and one flag icon per option.
// Rows keep the order they were added in.
class TUserGrid : public TDrawGrid {
public:
    // Indexes into the status icons.
    static const int kFlagSetIcon = 0;
    static const int kFlagClearIcon = 1;

    // The icons are not owned.
    TUserGrid(TComponent* owner, TImageList* icons);

    // Replaces the row of the same name (exact comparison), else appends the unit.
    void SetUnit(const TGridUnit& unit);
    void ClearMarks();
    // The first row of that name, if any.
    void RemoveUnit(const bcbAnsiString& name);
    const std::vector<TGridUnit>& Units() const { return units_; }

    using TDrawGrid::DrawCell;
    void DrawCell(TObject* sender, int col, int row, const TRect& rect, TGridDrawState state);

private:
    void DrawIcon(HDC dc, const TRect& rect, int index) const;

    std::vector<TGridUnit> units_;
    TImageList* icons_;
};
