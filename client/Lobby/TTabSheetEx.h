#pragma once
#include "vcl/ComCtrls.h"

// The client's tab sheet for hosted pages. A key release goes to the tab sheet like
// every other message: it shows no box of its own. Its window, and those of its page, are
// made when it is first shown or its page asks for one: a game type that comes and goes
// unseen costs no windows.
class TTabSheetEx : public TTabSheet {
public:
    using TTabSheet::TTabSheet;

protected:
    bool WindowWaits() const override { return !Visible(); }
};
