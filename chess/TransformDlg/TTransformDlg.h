#pragma once
#include "Graphics/TBorder/TBorder.h"
#include "Graphics/TImageLevel/TImageLevel.h"
#include "TDialogTbl/TDialogTbl.h"

// Called with the kind of the chosen figure; the pawn's kind 1 gives the choice up.
using TTransformEvent = TClosure<unsigned char>;

// The choice of the figure that a pawn on its last rank becomes: queen, bishop, knight and
// rook side by side, the one under the pointer framed, a click choosing it; "Отмена" gives
// the choice up.
class TTransformDlg : public TDialogTbl {
public:
    enum { CandidateCount = 4 };
    // The candidates' figure kinds, in cell order.
    static const unsigned char Kinds[CandidateCount];

    TTransformDlg(TComponent* owner, TWinControl* parent);

    // The figures' sheet (images kind + 6 x colour, drawn at size level 2) and the frame of
    // the hot candidate; neither is owned.
    void SetPictures(TImageLevel* images, TBorder* hotFrame, unsigned char colour);
    // The candidate under the pointer, -1 for none.
    int HotCandidate() const { return hot_; }
    TRect CandidateRect(int index) const { return cells_[index]; }

    void Dispatch(TMessage& message) override;

    TTransformEvent OnChoice;

protected:
    void Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect) override;

private:
    void CancelClick(TButtonTbl* sender);
    void WMSize();
    void WMMouseMove(int x, int y);
    void WMLButtonUp();
    // The candidate's cell with the hot frame around it.
    void InvalidateCandidate(int index);
    // The picture of the candidate in the sheet, or false when the sheet lacks it.
    bool ImageRect(int index, TRect& rect) const;

    TImageLevel* images_ = nullptr;
    TBorder* hotFrame_ = nullptr;
    unsigned char colour_ = 0;
    int hot_ = -1;
    TRect cells_[CandidateCount];
};
