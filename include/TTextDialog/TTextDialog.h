#pragma once
#include "Graphics/TCanvasTbl/TBitmapPiece.h"
#include "TDialogTbl/TDialogTbl.h"

// A dialog that shows a mark-up text beside an optional icon and grows until the text fits.
class TTextDialog : public TDialogTbl {
public:
    TTextDialog(TComponent* owner, TWinControl* parent);

    // Lays a text already set out again beside the icon, with the height rule of SetText.
    void SetIcon(const TBitmapPiece* icon);
    // Stores the text and makes the dialog taller when the text needs more room; never smaller.
    void SetText(const bcbAnsiString& text);
    const bcbAnsiString& GetText() const { return m_Text; }
    TRect GetTextRect() const { return m_TextRect; }

    void GetContentRect(TRect* rect) override;

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;
    void SkinChanged() override;

    void DrawMessage(TRect* rect, TCanvasTbl* canvas);
    // The rectangle's right and bottom become those of the laid-out text.
    void MeasureText(TRect* rect);

private:
    void LayOutText();

    TBitmapPiece m_Icon;
    TRect m_TextRect;
    bcbAnsiString m_Text;
};
