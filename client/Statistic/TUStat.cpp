#include "Statistic/TUStat.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "TGlTimer/TGlTimer.h"

TUStat::TUStat(TComponent* AOwner, TZarvoStatistic* statistics)
    : TForm(AOwner), statistics_(statistics)
{
    SetCaption("Статистика подключения");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientSize(300, 194);

    Bevel1 = new TBevel(this);
    Bevel1->SetParent(this);
    Bevel1->SetBounds(5, 6, 290, 152);

    s_bClose = new TButton(this);
    s_bClose->SetParent(this);
    s_bClose->SetCaption("Закрыть");
    s_bClose->SetBounds(219, 165, 76, 25);
    s_bClose->ModalResult = mrOk;
    s_bClose->OnClick = TNotifyEvent(this, &TUStat::s_bCloseClick);

    TGlTimer* timer = GetWindowTimer(Handle());
    timer->OnFire = Timer::TFireEvent(this, &TUStat::OnRepaintTask);
    repaintTask_ = timer->AddTask(nullptr, 1000, true);
    OnClose = TCloseEvent(this, &TUStat::FormClose);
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
    InvalidateRect(Handle(), &rowsRect_, FALSE);
}

void TUStat::PaintWindow(HDC dc)
{
    TForm::PaintWindow(dc);
    TCanvasTbl canvas(dc);
    canvas.SetTextColor(RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));

    int height = canvas.TextHeight("WWW");
    TRect label(Bevel1->Left() + 5, Bevel1->Top() + 5, Bevel1->Left() + 5 + (Width() - 5) / 2,
                Bevel1->Top() + 5 + height);
    TRect value(label.right, label.top, Bevel1->Left() + Bevel1->Width() - 10, label.bottom);
    for (TRect* cell : {&label, &value}) {
        cell->top -= 2;
        cell->bottom += 2;
    }
    rowsRect_ = label;
    for (statistics_->Reset(); !statistics_->AtEnd(); statistics_->Next()) {
        TStatUnit* row = statistics_->Current();
        FillRect(dc, &value, GetSysColorBrush(COLOR_SCROLLBAR));
        canvas.DrawText(row->Label(), &label, DT_SINGLELINE | DT_VCENTER);
        canvas.DrawText(row->ValueText(), &value, DT_SINGLELINE | DT_VCENTER);
        rowsRect_.bottom = value.bottom;
        rowsRect_.right = value.right;
        int step = label.Height() + 1;
        OffsetRect(&label, 0, step);
        OffsetRect(&value, 0, step);
    }
    SelectObject(dc, oldFont);
}
