/*
 * Opens the game's conventions dialog, centred over the board, and handles its single button. At
 * most one dialog exists at a time, held in conventionsDialog_. While the game state is
 * gsConventions, the button stores the edited conventions, sends them and moves the game to
 * gsAgreed. Otherwise the dialog is locked for viewing only. Either way the button posts
 * WM_FREE_CONVENTIONS_DIALOG, so the freeing waits until the click handler has returned.
 */
#include "GraphicsDesk/TGraphicsDesk.h"
#include "ConvDlg/TChessConvDlg.h"
#include "TPanelTbl/TPanelTbl.h"
#include <memory>

namespace {
const int kDialogWidth = 320;
const int kDialogHalfHeight = 85;
}

void TGraphicsDesk::ShowConventions()
{
    Record("ShowConventions");
    if (conventionsDialog_)
        return;
    std::unique_ptr<TChessConvDlg> dialog(new TChessConvDlg(this, &Conventions, this));
    dialog->Hide();
    try {
        SkinDialog(dialog.get());
    } catch (const ECSBase&) {
        // A skin without the dialog items: the dialog keeps the plain look.
    }
    dialog->SetCaption("Конвенции");
    const bool agreeing = GetGameState() == gsConventions;
    const DialogTbl::TButtonUnit ok{agreeing ? "Установить" : "Ok",
                                    TButtonClickEvent(this, &TGraphicsDesk::ConventionsOkClick)};
    dialog->AddButton(&ok);
    if (!agreeing)
        dialog->Lock(true);
    const TRect centre = centrePanel_ ? centrePanel_->BoundsRect() : TRect(0, 0, ClientWidth(), ClientHeight());
    // The dialog is centred horizontally and its top sits kDialogHalfHeight above the centre: a
    // centre panel at (100,50) sized 600×400 gives left 100+300−160=240 and top 50+200−85=165.
    dialog->SetBounds(centre.left + centre.Width() / 2 - kDialogWidth / 2,
                      centre.top + centre.Height() / 2 - kDialogHalfHeight, kDialogWidth, dialog->Height());
    conventionsDialog_ = dialog.release();
    conventionsDialog_->Show();
    conventionsDialog_->BringToFront();
}

void TGraphicsDesk::ConventionsOkClick(TButtonTbl*)
{
    if (conventionsDialog_ && GetGameState() == gsConventions) {
        static_cast<TChessConvDlg*>(conventionsDialog_)->StoreConventions();
        SendConventions();
        gameState_ = gsAgreed;
    }
    PostMessageA(Handle(), WM_FREE_CONVENTIONS_DIALOG, 0, 0);
}
