// The menu "Игра" and "Версия".
#include "AboutMenu.h"
#include "TfrmPref.h"
#include "UAbout.h"

namespace {

// Builds a QUIT command whose suffix has only the given flag set. Flags 1 to 4 belong to the four
// menu items below, and ApplyQuitMask uses the same numbering, with 0 for the plain quit item.
bcbAnsiString QuitLine(int flag)
{
    return "QUIT " + TQuitSuffix().Set(flag).ToText();
}

}

void TfrmPref::mmDeferGameClick(TObject*)
{
    SendCommand(QuitLine(1));
}

void TfrmPref::mmReplaceSelfClick(TObject*)
{
    SendCommand(QuitLine(2));
}

void TfrmPref::mmCalculateCircleClick(TObject*)
{
    SendCommand(QuitLine(3));
}

void TfrmPref::mmCalculateNowClick(TObject*)
{
    SendCommand(QuitLine(4));
}

void TfrmPref::ApplyQuitMask(const TQuitSuffix& suffix)
{
    // Each quit item is enabled only when its flag in the suffix is set.
    mmQuit->SetEnabled(suffix.Test(0));
    mmDeferGame->SetEnabled(suffix.Test(1));
    mmReplaceSelf->SetEnabled(suffix.Test(2));
    mmCalculateCircle->SetEnabled(suffix.Test(3));
    mmCalculateNow->SetEnabled(suffix.Test(4));
}

void TfrmPref::N11Click(TObject*)
{
    TfrmAbout* about = static_cast<TfrmAbout*>(m_AboutForm);
    ::N11Click(*this, about, [this] {
        // A new about dialog reports its closing through OnChildFormClose and is centred on the
        // play panel before it gets this window as parent.
        auto* dialog = new TfrmAbout(this);
        dialog->CloseClosure = TNotifyEvent(this, &TfrmPref::OnChildFormClose);
        CentreOnPlayPanel(dialog);
        dialog->SetParentWindow(Handle());
        m_AboutForm = dialog;
        return dialog;
    });
    m_AboutForm = about;
}
