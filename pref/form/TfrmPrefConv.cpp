// The table's conventions dialog.
#include "TfrmPref.h"
#include "UConvention.h"

// The dialog is created once. freeStanding decides its placement and embedding only at that first
// call; later calls reuse the dialog as it was made.
void TfrmPref::ShowConventionsDialog(bool freeStanding)
{
    if (!m_ConventionForm) {
        auto* dialog = new TfrmConvention(this);
        if (freeStanding) {
            CentreOverPlayPanel(dialog);
            dialog->Embedded = false;
        } else {
            CentreOnPlayPanel(dialog);
            dialog->Embedded = true;
            dialog->SetParentWindow(Handle());
        }
        m_ConventionForm = dialog;
    }
    auto* dialog = static_cast<TfrmConvention*>(m_ConventionForm);
    // State 4 makes the conventions editable, with a start button and a 120000 ms countdown on
    // Button2. State 3 shows them read-only, with an accept button and 60000 ms. Any other state
    // only displays them, with OK hidden and no countdown.
    if (m_State.Is(4)) {
        LoadConventions();
        // Filled once here, not at each activation: what the player chose stays until stored.
        dialog->Loading = true;
        dialog->ShowConventions(m_Conventions);
        dialog->EnableControls(true, 2);
        dialog->EnableButtons();
        dialog->bOK->SetVisible(true);
        dialog->bOK->SetCaption("Начать");
        dialog->StartButtonCountdown(dialog->Button2, 120000);
    } else if (m_State.Is(3)) {
        dialog->Loading = true;
        dialog->ShowConventions(m_Conventions);
        dialog->EnableControls(false, 0);
        dialog->EnableButtons();
        dialog->bOK->SetVisible(true);
        dialog->bOK->SetCaption("Принять");
        dialog->StartButtonCountdown(dialog->Button2, 60000);
    } else {
        dialog->Loading = true;
        dialog->EnableControls(false, 0);
        dialog->ShowConventions(m_Conventions);
        dialog->bOK->SetVisible(false);
    }
    ShowChildForm(dialog);
}

void TfrmPref::N2Click(TObject*)
{
    // From the menu the dialog always opens embedded in the table window.
    ShowConventionsDialog(false);
}
