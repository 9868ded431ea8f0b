#pragma once
#include <functional>

#include "UAbout.h"

class TCustomGame;

// "Версия" of the table's menu: the about window is made on first use by make (which owns, places
// and sets the close closure of it) and kept in about; then "ABOUT_GAME" goes to the server,
// whose answer fills the tab "Сервер", and the window is shown.
void N11Click(TCustomGame& table, TfrmAbout*& about, const std::function<TfrmAbout*()>& make);
