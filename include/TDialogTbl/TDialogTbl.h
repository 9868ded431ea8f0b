#pragma once
#include "TButtonTbl/TButtonTbl.h"
#include "TDialogTbl/TDialogSkin.h"
#include "TTransparentWinControl/TTransparentWinControl.h"
#include "bcbAnsiString/bcbAnsiString.h"

#include <vector>

namespace DialogTbl {

// One button of a dialog's button row.
struct TButtonUnit {
    bcbAnsiString Caption;
    TButtonClickEvent OnClick;
};

}

// The base of the in-window dialogs: a child window with a skinned frame (outer border, caption
// bar with a centred caption, inner border) in its non-client area, a tiled background, and a
// row of buttons in the bottom-right corner. A mouse press on the frame drags the dialog.
class TDialogTbl : public TTransparentWinControl {
public:
    enum { ButtonWidth = 90, ButtonGap = 6 };

    TDialogTbl(TComponent* owner, TWinControl* parent);
    ~TDialogTbl() override;

    void SetSkin(const TDialogSkin* skin);
    const TDialogSkin& GetSkin() const { return m_Skin; }
    void AddButton(const DialogTbl::TButtonUnit* unit);
    void ClearButtons();
    int ButtonCount() const { return static_cast<int>(m_Buttons.size()); }
    TButtonTbl* Button(int index) const { return m_Buttons[index]; }
    // Also the window text, by which the dialog is found.
    void SetCaption(const bcbAnsiString& caption);
    const bcbAnsiString& GetCaption() const { return m_Caption; }
    // The caption bar's row height, 0 without a caption bar.
    int CaptionHeight() const;
    // Lets Windows drag the dialog with the mouse.
    void StartDrag();

    // Lays the buttons out right-aligned along the bottom and repaints.
    virtual void AlignButtons(int unused);
    // The client area left for content.
    virtual void GetContentRect(TRect* rect);

    void Dispatch(TMessage& message) override;

protected:
    // Called after the skin or the button list changed.
    virtual void SkinChanged() {}

    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;

private:
    void IgnoreMouseMove(TObject* sender, TShiftState shift, int x, int y) {}
    void Resized(TObject* sender) { AlignButtons(0); }
    bool HasFullFrame() const;
    void CalcFrame(RECT* rect);
    void PaintFrame();

    std::vector<TButtonTbl*> m_Buttons;
    bcbAnsiString m_Caption;
    TDialogSkin m_Skin;
};
