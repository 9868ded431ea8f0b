/*
 * Holds one closure that each Send forwards to; SetCallback swaps it and returns the old one.
 */
#include "PanelDisp/TSendEventFunc.h"

TPanelSendEvent TSendEventFunc::SetCallback(const TPanelSendEvent& callback)
{
    TPanelSendEvent previous = m_Callback;
    m_Callback = callback;
    return previous;
}

void TSendEventFunc::Send(const char* command, const char* prefix)
{
    m_Callback(command, prefix);
}
