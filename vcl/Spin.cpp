/*
 * Uses the system up-down control only as two buttons: its position is set to the middle of
 * 0..kRangeTop, and each UDN_DELTAPOS notice becomes OnUpClick or OnDownClick by the sign of its
 * delta and is then refused.
 */
#include "vcl/Spin.h"

#include <commctrl.h>

namespace {
// The control's own position never moves: it stays in the middle of its range, so both arrows
// always answer.
const int kRangeTop = 100;
const int kMiddle = 50;
}

TSpinButton::TSpinButton(TComponent* AOwner) : TWinControl(AOwner)
{
    width_ = 15;
    height_ = 21;
}

void TSpinButton::CreateParams(TCreateParams& Params)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
    // The up-down class is registered before the window is created from it.
    InitCommonControlsEx(&icc);
    TWinControl::CreateParams(Params);
    lstrcpynA(Params.WinClassName, UPDOWN_CLASSA, sizeof Params.WinClassName);
}

void TSpinButton::CreateHandleDone()
{
    // The bottom of the range is 0, so the upper arrow gives a positive delta.
    SendMessageA(Handle(), UDM_SETRANGE32, 0, kRangeTop);
    SendMessageA(Handle(), UDM_SETPOS32, 0, kMiddle);
}

void TSpinButton::Dispatch(TMessage& Message)
{
    if (Message.Msg == CN_NOTIFY) {
        const auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
        if (header->code == static_cast<UINT>(UDN_DELTAPOS)) {
            const auto* change = reinterpret_cast<NMUPDOWN*>(Message.LParam);
            if (change->iDelta > 0)
                OnUpClick(this);
            else if (change->iDelta < 0)
                OnDownClick(this);
            // Result 1 refuses the change: the position stays at kMiddle, so both arrows keep
            // answering.
            Message.Result = 1;
            return;
        }
    }
    TWinControl::Dispatch(Message);
}
