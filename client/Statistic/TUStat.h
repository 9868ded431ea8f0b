#pragma once
#include "Statistic/TZarvoStatistic.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include "TGlTimer/TimerTypes.h"

// The window "Статистика подключения": the statistics rows as a two-column table,
// painted again every second while it is open. It frees itself when closed.
class TUStat : public TForm {
public:
    TUStat(TComponent* AOwner, TZarvoStatistic* statistics);
    ~TUStat() override;

    TBevel* Bevel1;
    TButton* s_bClose;

    void s_bCloseClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    // The rows as a table, drawn on the bevel.
    void PaintRows(HDC dc);
    void OnRepaintTask(Timer::TTimerTask* task);

    TZarvoStatistic* statistics_;
    int repaintTask_ = -1;
    TRect rowsRect_;
};
