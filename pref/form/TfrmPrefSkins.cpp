/*
 * Creates the skin dialog once, wiring its skin closure to OnSkinChanged and its message closure
 * to ShowError, then shows it; later calls only show the kept dialog.
 */
#include "TfrmPref.h"

#include "PrefExcept.h"
#include "TPictureCard.h"
#include "UfrmSkins.h"

void TfrmPref::N5Click(TObject*)
{
    if (!frmSkins) {
        TfrmSkins* dialog =
            new TfrmSkins(this, m_Pictures ? m_Pictures->GetReader().GetCurrentSkinName() : bcbAnsiString());
        dialog->SkinClosure = [this](const bcbAnsiString& name) {
            // With no pictures loaded, a skin choice is refused by throwing.
            if (!m_Pictures)
                throw Pref_SkinNotFound(name);
            return OnSkinChanged(name);
        };
        dialog->MessageClosure = [this](const bcbAnsiString& caption, const bcbAnsiString& text) {
            ShowError(caption, text);
        };
        frmSkins = dialog;
    }
    frmSkins->Show();
}
