/*
 * Builds the connection statistics dialog in code and paints the rows of the statistics list onto
 * a bevel. A repeating window-timer task fires each second and invalidates only the area the rows
 * covered at the last paint, so the figures refresh while the form is open. The timer is released
 * when the form closes, and again on destruction if the window handle still exists; closing frees
 * the form.
 */
#include "Statistic/TUStat.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "TGlTimer/TGlTimer.h"
#include <functional>

namespace {
// The bevel is a window of its own over the form: the rows are drawn on it, after its frame.
class TRowsBevel : public TBevel {
public:
    TRowsBevel(TComponent* AOwner, std::function<void(HDC)> paintRows)
        : TBevel(AOwner), paintRows_(std::move(paintRows))
    {
    }

protected:
    void Paint() override
    {
        TBevel::Paint();
        // The rows are drawn after the frame so the frame does not cover them.
        paintRows_(Canvas()->Handle());
    }

private:
    std::function<void(HDC)> paintRows_;
};
}

TUStat::TUStat(TComponent* AOwner, TZarvoStatistic* statistics)
    : TForm(AOwner), statistics_(statistics)
{
    SetCaption("Статистика подключения");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientSize(300, 194);

    // The bevel calls back into PaintRows with its own DC.
    Bevel1 = new TRowsBevel(this, [this](HDC dc) { PaintRows(dc); });
    Bevel1->SetParent(this);
    Bevel1->SetBounds(5, 6, 290, 152);

    s_bClose = new TButton(this);
    s_bClose->SetParent(this);
    s_bClose->SetCaption("Закрыть");
    s_bClose->SetBounds(219, 165, 76, 25);
    // ModalResult ends a modal showing; the click handler's Close covers a modeless one.
    s_bClose->ModalResult = mrOk;
    s_bClose->OnClick = TNotifyEvent(this, &TUStat::s_bCloseClick);

    TGlTimer* timer = GetWindowTimer(Handle());
    timer->OnFire = Timer::TFireEvent(this, &TUStat::OnRepaintTask);
    // Repeats every 1000 ms, each firing reaching OnRepaintTask.
    repaintTask_ = timer->AddTask(nullptr, 1000, true);
    OnClose = TCloseEvent(this, &TUStat::FormClose);
}

TUStat::~TUStat()
{
    // Also when deleted without being closed (the lobby's reset): no repaint task outlives it.
    if (HandleAllocated())
        ReleaseWindowTimer(Handle());
}

void TUStat::s_bCloseClick(TObject*)
{
    Close();
}

void TUStat::FormClose(TObject*, TCloseAction& Action)
{
    ReleaseWindowTimer(Handle());
    Action = caFree;
}

void TUStat::OnRepaintTask(Timer::TTimerTask*)
{
    // FALSE leaves the background unerased; PaintRows refills the value cells itself.
    InvalidateRect(Bevel1->Handle(), &rowsRect_, FALSE);
}

void TUStat::PaintRows(HDC dc)
{
    TCanvasTbl canvas(dc);
    canvas.SetTextColor(RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));

    // In the bevel's own coordinates.
    int height = canvas.TextHeight("WWW");
    // The label column takes about half the form's width: e.g. a width of 305 gives labels from 5
    // to 155, the values from 155 to 10 px short of the bevel's right edge.
    TRect label(5, 5, 5 + (Width() - 5) / 2, 5 + height);
    TRect value(label.right, label.top, Bevel1->Width() - 10, label.bottom);
    // Both cells grow 2 px up and down, so a row is the text height plus 4.
    for (TRect* cell : {&label, &value}) {
        cell->top -= 2;
        cell->bottom += 2;
    }
    // Starts at the first label cell and grows to the last value cell's bottom-right; with no rows
    // it stays the first label cell.
    rowsRect_ = label;
    // Uses the list's shared cursor.
    for (statistics_->Reset(); !statistics_->AtEnd(); statistics_->Next()) {
        TStatUnit* row = statistics_->Current();
        // Only the value column gets a filled background.
        FillRect(dc, &value, GetSysColorBrush(COLOR_SCROLLBAR));
        canvas.DrawText(row->Label(), &label, DT_SINGLELINE | DT_VCENTER);
        canvas.DrawText(row->ValueText(), &value, DT_SINGLELINE | DT_VCENTER);
        rowsRect_.bottom = value.bottom;
        rowsRect_.right = value.right;
        // Rows are stacked with a 1 px gap: e.g. a text height of 13 gives cells of 17 and a step
        // of 18.
        int step = label.Height() + 1;
        OffsetRect(&label, 0, step);
        OffsetRect(&value, 0, step);
    }
    SelectObject(dc, oldFont);
}
