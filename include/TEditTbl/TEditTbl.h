#pragma once
#include "Graphics/GdiScope/GdiScope.h"
#include "TEditTbl/TEditSkin.h"
#include "vcl/StdCtrls.h"

// The skinned single-line edit box: a border drawn in the non-client area in place of the
// standard frame, and the skin's colours. It answers WM_CTLCOLOREDIT itself, which a skinned
// panel forwards to it.
class TEditTbl : public TCustomEdit {
public:
    explicit TEditTbl(TComponent* owner) : TCustomEdit(owner) {}

    void SetSkin(const TEditSkin* skin);
    const TEditSkin& GetSkin() const { return m_Skin; }
    HBRUSH GetBrush() const { return static_cast<HBRUSH>(m_Brush.Get()); }

    void Dispatch(TMessage& message) override;

private:
    TEditSkin m_Skin;
    GdiScope::TObject m_Brush;
};
