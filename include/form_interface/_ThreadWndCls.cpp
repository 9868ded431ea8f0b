/*
 * Destroying a wrapper marks it as destroying, posts the close message to any form it holds,
 * clears its pointer and then deletes that form.
 */
#include "form_interface/_ThreadWndCls.h"

_ThreadWndClsBase::~_ThreadWndClsBase()
{
    destroying_ = true;
    if (!form_)
        return;
    Close();
    TCustomGame* form = form_;
    form_ = nullptr;
    delete form;
}

bool _ThreadWndClsBase::Close()
{
    if (form_)
        PostMessageA(form_->GetWindowHandle(), WM_PARTY_CLOSE, 0, WM_PARTY_CLOSE);
    return true;
}
