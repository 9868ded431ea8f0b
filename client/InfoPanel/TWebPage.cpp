/*
 * Holds one pending frame per page: the first frame that navigated is kept until DocumentComplete
 * for that same COM object releases it.
 */
#include "InfoPanel/TWebPage.h"

void TWebPage::FrameNavigated(IDispatch* frame)
{
    if (!pendingFrame_ && frame)
        pendingFrame_ = TComPtr<IDispatch>(frame);
}

bool TWebPage::FrameComplete(IDispatch* frame)
{
    if (!pendingFrame_ || !SameComObject(pendingFrame_.Get(), frame))
        return false;
    pendingFrame_.Reset();
    return true;
}
