/*
 * Owns one icon handle, destroying it when replaced or released.
 */
#include "vcl/Icon.h"

TIcon::~TIcon()
{
    SetHandle(nullptr);
}

void TIcon::SetHandle(HICON icon)
{
    if (icon_ == icon)
        return;
    if (icon_)
        DestroyIcon(icon_);
    icon_ = icon;
}
