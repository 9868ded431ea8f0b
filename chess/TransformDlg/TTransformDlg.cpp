/*
 * Shows four candidate pieces side by side, frames the one under the mouse and reports its kind
 * through OnChoice on mouse-up; Cancel reports fkPawn. SetPictures supplies the images, the frame
 * and the colour, then lays out the cells again. WMSize sizes every cell from image colour_ * 6 at
 * level 2, centred with 10-pixel gaps. cells_ and hot_ (-1 for none) link the layout, mouse
 * tracking and painting.
 */
#include "TransformDlg/TTransformDlg.h"
#include "Graphics/TFormatTextTbl/TFormatTextTbl.h"
#include "Figure/TFigure.h"
#include <windowsx.h>

namespace {

const int kImageLevel = 2;
const int kCellGap = 10;
// The hot frame lies this far outside its cell.
const int kFrameOutset = 2;

bool Contains(const TRect& rect, int x, int y)
{
    // A zero-width rectangle never matches, so the cells cleared by WMSize can never become hot.
    // The edges count as inside.
    return rect.Width() > 0 && x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

}

// The order of Kinds is the left-to-right order of the cells, and a click reports Kinds[hot_].
const unsigned char TTransformDlg::Kinds[CandidateCount] = {fkQueen, fkBishop, fkKnight, fkRook};

TTransformDlg::TTransformDlg(TComponent* owner, TWinControl* parent) : TDialogTbl(owner, parent)
{
    SetCaption("Замена фигуры");
    DialogTbl::TButtonUnit cancel{"Отмена", TButtonClickEvent(this, &TTransformDlg::CancelClick)};
    AddButton(&cancel);
}

void TTransformDlg::SetPictures(TImageLevel* images, TBorder* hotFrame, unsigned char colour)
{
    images_ = images;
    hotFrame_ = hotFrame;
    colour_ = colour;
    WMSize();
    Invalidate();
}

void TTransformDlg::CancelClick(TButtonTbl*)
{
    if (OnChoice)
        OnChoice(fkPawn);
}

// Returns false with no images, when the lookup throws, or when the rectangle is empty.
bool TTransformDlg::ImageRect(int index, TRect& rect) const
{
    if (!images_)
        return false;
    try {
        images_->GetBitmapRect(index, kImageLevel, &rect);
    } catch (...) {
        return false;
    }
    return rect.Width() > 0 && rect.Height() > 0;
}

void TTransformDlg::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case WM_SIZE:
        TDialogTbl::Dispatch(message);
        WMSize();
        break;
    case WM_MOUSEMOVE:
        TDialogTbl::Dispatch(message);
        WMMouseMove(GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam));
        break;
    case WM_LBUTTONUP:
        TDialogTbl::Dispatch(message);
        WMLButtonUp();
        break;
    default:
        TDialogTbl::Dispatch(message);
    }
}

void TTransformDlg::WMSize()
{
    TRect cell;
    // When the reference image is missing, all cells are cleared and nothing is hot.
    if (!ImageRect(colour_ * 6, cell)) {
        for (TRect& rect : cells_)
            rect = TRect();
        hot_ = -1;
        return;
    }
    const int width = cell.Width();
    const int height = cell.Height();
    const int top = ClientHeight() / 2 - height / 2;
    // For example, 40-pixel cells take 4 × 40 + 3 × 10 = 190 pixels, so a 400-wide client starts
    // the row at 200 − 95 = 105.
    int left = ClientWidth() / 2 - (CandidateCount * width + (CandidateCount - 1) * kCellGap) / 2;
    for (TRect& rect : cells_) {
        rect = TRect(left, top, left + width, top + height);
        left += width + kCellGap;
    }
}

void TTransformDlg::InvalidateCandidate(int index)
{
    if (index < 0 || !HandleAllocated())
        return;
    RECT area = cells_[index];
    // The invalidated area grows by the frame outset so the frame's edges repaint too. FALSE skips
    // erasing the background.
    InflateRect(&area, kFrameOutset, kFrameOutset);
    InvalidateRect(Handle(), &area, FALSE);
}

void TTransformDlg::WMMouseMove(int x, int y)
{
    int hot = -1;
    // The first cell that contains the point wins.
    for (int i = 0; i < CandidateCount && hot == -1; ++i)
        if (Contains(cells_[i], x, y))
            hot = i;
    // Nothing is repainted unless the hot cell changed. When it does, both the old frame and the
    // new one are invalidated.
    if (hot == hot_)
        return;
    InvalidateCandidate(hot_);
    hot_ = hot;
    InvalidateCandidate(hot_);
}

void TTransformDlg::WMLButtonUp()
{
    if (hot_ != -1 && OnChoice)
        OnChoice(Kinds[hot_]);
}

void TTransformDlg::Paint(TObject* sender, TCanvasTbl* canvas, TRect* rect)
{
    TDialogTbl::Paint(sender, canvas, rect);
    TFormatTextTbl prompt;
    prompt.SetText("Выберете на какую фигуру вы хотите поменять пешку:");
    TRect promptRect(10, 10, 300, 400);
    prompt.Draw(canvas, &promptRect, false);
    for (int i = 0; i < CandidateCount; ++i) {
        TRect source;
        // A candidate without an image leaves its cell empty. The drawn size comes from the image,
        // not the cell, and a failed draw is swallowed so the other candidates still appear.
        if (!ImageRect(Kinds[i] + colour_ * 6, source))
            continue;
        TRect target(cells_[i].left, cells_[i].top, cells_[i].left + source.Width(), cells_[i].top + source.Height());
        try {
            canvas->DrawBitmap(&target, images_->GetBitmap(), &source);
        } catch (const EDrawFail&) {
        }
    }
    if (hot_ != -1 && hotFrame_) {
        const TRect& cell = cells_[hot_];
        hotFrame_->Draw(canvas->GetHandle(), cell.left - kFrameOutset, cell.top - kFrameOutset,
                        cell.Width() + 2 * kFrameOutset, cell.Height() + 2 * kFrameOutset);
    }
}
