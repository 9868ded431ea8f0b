// The table's options dialog.
#include "TfrmPref.h"
#include "UfrmOptions.h"

void TfrmPref::ShowOptions()
{
    // The dialog is created once and kept in m_OptionsForm for reuse; its closures call back into
    // this table to add or remove the tray icon, save the settings and resort the cards.
    if (!m_OptionsForm) {
        TfrmOptions* dialog = new TfrmOptions(this);
        dialog->CloseClosure = TNotifyEvent(this, &TfrmPref::OnChildFormClose);
        dialog->TrayOnClosure = [this] { AddTrayIcon(); };
        dialog->TrayOffClosure = [this] { RemoveTrayIcon(); };
        dialog->SaveClosure = [this] { SaveSettings(); };
        dialog->ResortClosure = [this] { ResortCards(); };
        CentreOnPlayPanel(dialog);
        dialog->SetParentWindow(Handle());
        m_OptionsForm = dialog;
    }
    // The settings are pushed each time the dialog is shown, so a reused dialog shows the current
    // values.
    static_cast<TfrmOptions*>(m_OptionsForm)->SetSettings(&m_Settings);
    m_OptionsForm->Show();
}

void TfrmPref::mmOptionsClick(TObject*)
{
    ShowOptions();
}

void TfrmPref::ShowSettingsAgain()
{
    // Only a visible options dialog is refreshed; a hidden one gets the settings at its next
    // ShowOptions.
    if (m_OptionsForm && m_OptionsForm->Visible())
        static_cast<TfrmOptions*>(m_OptionsForm)->SetSettings(&m_Settings);
}
