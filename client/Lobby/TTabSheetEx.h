#pragma once
#include "vcl/ComCtrls.h"

// The client's tab sheet for hosted pages. A key release goes to the tab sheet like
// every other message: it shows no box of its own.
class TTabSheetEx : public TTabSheet {
public:
    using TTabSheet::TTabSheet;
};
