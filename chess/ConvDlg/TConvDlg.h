#pragma once
#include "ConvDlg/TConvEng.h"
#include "Desk/TConventions.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "TDialogTbl/TDialogTbl.h"

// One row of a descriptor table: caption, kind ("COMBOBOX" or "EDIT"), name, descriptor.
struct TConvDescriptorRow {
    const char* Caption;
    const char* Kind;
    const char* Name;
    const char* Descriptor;
};

// A dialog of conventions rows built from a descriptor table: captions on the left, the rows'
// controls in a column on the right. It shows the values of a conventions record and writes
// the chosen ones back into it when asked.
class TConvDlg : public TDialogTbl {
public:
    // The record is not owned.
    TConvDlg(TComponent* owner, TCustomConventions* conventions, TWinControl* parent);

    // Makes the rows of the table (rows of another kind are skipped), then shows the record.
    void Build(const TConvDescriptorRow* table, int count);
    // Each pair of the record, in order, chosen on the first row of its name.
    void ApplyConventions();
    // Each row's chosen value into the record under the row's name.
    bool StoreConventions();
    // True disables every control, false enables every one.
    void Lock(bool locked);
    const TConvEng& Engine() const { return engine_; }

    void Dispatch(TMessage& message) override;

protected:
    // The rows' captions, over the dialog base.
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;
    // The height the rows, the frame and the buttons need.
    void SkinChanged() override;

private:
    void PlaceControls();
    void MeasureItem(MEASUREITEMSTRUCT& item);
    void DrawItem(const DRAWITEMSTRUCT& item);
    void Command(WPARAM wParam, LPARAM lParam);

    TCustomConventions* conventions_;
    TConvEng engine_;
    GdiScope::TObject brush_;
};
