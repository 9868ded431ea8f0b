#pragma once
#include "vcl/Controls.h"

// A pair of arrow buttons over the system's up-down control (msctls_updown32), not tied to any
// other control: a click on the upper arrow runs OnUpClick, on the lower one OnDownClick.
class TSpinButton : public TWinControl {
public:
    explicit TSpinButton(TComponent* AOwner);
    void Dispatch(TMessage& Message) override;

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;
};
