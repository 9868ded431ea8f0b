/*
 * Replaces the header's own painting. On WM_PAINT each section is handed in turn to OnDrawSection
 * with a rect from x = 0 at the header's height. The destructor tells OnDestroying before the
 * header is gone.
 */
#include "THeaderControlTbl/THeaderControlTbl.h"

THeaderControlTbl::~THeaderControlTbl()
{
    if (OnDestroying)
        OnDestroying(this);
}

void THeaderControlTbl::Dispatch(TMessage& message)
{
    if (message.Msg == WM_PAINT) {
        WMPaint(message);
        return;
    }
    THeaderControl::Dispatch(message);
}

void THeaderControlTbl::WMPaint(TMessage& message)
{
    PAINTSTRUCT paint;
    ::BeginPaint(Handle(), &paint);
    // EndPaint runs on both paths, so a handler that throws still ends the paint before the
    // exception goes on.
    try {
        for (int i = 0; i < Sections()->Count(); ++i) {
            THeaderSection* section = Sections()->Items(i);
            TRect rect(0, 0, section->Width(), Height());
            if (OnDrawSection)
                OnDrawSection(this, section, false, &rect);
        }
    } catch (...) {
        ::EndPaint(Handle(), &paint);
        throw;
    }
    ::EndPaint(Handle(), &paint);
    message.Result = 0;
}
