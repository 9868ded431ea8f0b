#pragma once
// The party window of BoardFixture.h with what the dialog tests read and press: a dialog's
// captions of its buttons in the order they were added, a button pressed with the mouse, and a
// screenshot of the window with its dialogs.
#include "BoardFixture.h"
#include "ScreenPixels.h"
#include "TDialogTbl/TDialogTbl.h"
#include "TTextDialog/TTextDialog.h"
#include "support/Screenshot.h"

class Dialogs : public Board {
protected:
    static Lines Buttons(const TDialogTbl* dialog)
    {
        Lines captions;
        for (int i = 0; i < dialog->ButtonCount(); ++i)
            captions.push_back(dialog->Button(i)->GetCaption().CStr());
        return captions;
    }

    static std::string Text(const TTextDialog* dialog) { return dialog->GetText().CStr(); }

    // A press and release of the left button in the middle of the control, then the posted
    // messages handled.
    static void Press(TWinControl* control)
    {
        const LPARAM middle = MAKELPARAM(control->Width() / 2, control->Height() / 2);
        SendMessageA(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
        SendMessageA(control->Handle(), WM_LBUTTONUP, 0, middle);
        testenv::Pump(30);
    }

    static void Press(const TDialogTbl* dialog, const std::string& caption)
    {
        for (int i = 0; i < dialog->ButtonCount(); ++i)
            if (caption == dialog->Button(i)->GetCaption().CStr()) {
                Press(dialog->Button(i));
                return;
            }
        ADD_FAILURE() << "no button " << caption;
    }

    void Shot(const std::string& name)
    {
        screenpixels::Repaint(chess_);
        testenv::SaveScreenshot(chess_->Handle(), "chess-dialog-" + name + ".png");
    }

    // The user alice plays light against bob, the game running.
    static Lines GameLines()
    {
        return Lines{"OPPONENT alice LIGHT", "OPPONENT bob DARK", "ACCEPT_GAME L Y", "ACCEPT_GAME D Y",
                     "STAY_FIGURES STD"};
    }

    // A new window in place of the present one.
    void Reopen()
    {
        delete chess_;
        testenv::Pump(20);
        SetUp();
    }
};
