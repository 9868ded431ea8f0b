/*
 * Shows the about window, made on first use, after asking the server for its description.
 */
#include "AboutMenu.h"

#include "TCustomGame/TCustomGame.h"

void N11Click(TCustomGame& table, TfrmAbout*& about, const std::function<TfrmAbout*()>& make)
{
    if (!about)
        about = make();
    if (!about)
        return;
    table.SendPlaceCommand("ABOUT_GAME");
    about->Show();
}
