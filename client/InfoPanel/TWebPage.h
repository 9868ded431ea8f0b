#pragma once
#include "vcl/ComPtr.h"
#include <oaidl.h>

class TWebBrowser;

// A web tab of the information panel: its browser, made on the first visit, and the first
// frame that finished navigating, held until its document is complete: only then is the
// browser shown, never half-built.
class TWebPage {
public:
    TWebBrowser* Browser = nullptr;

    // NavigateComplete2: the frame becomes the pending one when none is.
    void FrameNavigated(IDispatch* frame);
    // DocumentComplete: true when the frame is the pending one, which is then let go.
    bool FrameComplete(IDispatch* frame);
    bool Pending() const { return static_cast<bool>(pendingFrame_); }
    // Lets the pending frame go.
    void Forget() { pendingFrame_.Reset(); }

private:
    TComPtr<IDispatch> pendingFrame_;
};
