/*
 * Defines the chess conventions table and builds the chess conventions dialog from all four of its
 * rows.
 */
#include "ConvDlg/TChessConvDlg.h"

// Each OBSERV_PRESENT value carries actions on OBSERV_SAYS: choosing OFF sets that row's enabled
// to false and its curset to OFF, and ON sets them back.
const TConvDescriptorRow ChessConventionsTable[4] = {
    {"Контроль:", "COMBOBOX", "PLAY_TIME",
     "values=(1 минута:1;2 минуты:2;3 минуты:3;5 минут:5;7 минут:7;10 минут:10;15 минут:15;20 минут:20;30 минут:30;60 "
     "минут:60);curset=10;enabled=true;"},
    {"Наблюдатели:", "COMBOBOX", "OBSERV_PRESENT",
     "values=(Да:ON{OBSERV_SAYS.enabled=true;OBSERV_SAYS.curset=ON};Нет:OFF{OBSERV_SAYS.enabled=false;OBSERV_SAYS.curset="
     "OFF});curset=ON;enabled=true;"},
    {"Наблюдатели говорят:", "COMBOBOX", "OBSERV_SAYS", "values=(Да:ON;Нет:OFF);curset=ON;enabled=true;"},
    {"Минимальный рейтинг:", "EDIT", "MIN_RAIT", "values=(Нет:OFF);enabled=true;"},
};

TChessConvDlg::TChessConvDlg(TComponent* owner, TCustomConventions* conventions, TWinControl* parent)
    : TConvDlg(owner, conventions, parent)
{
    Build(ChessConventionsTable, 4);
}
