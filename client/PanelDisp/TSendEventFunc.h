#pragma once
#include "TSendEvent.h"
#include "vcl/Classes.h"

using TPanelSendEvent = TClosure<const char*, const char*>;

// The sender the lobby hands its pages: every send goes to the bound closure.
class TSendEventFunc : public TSendEvent {
public:
    // Returns the closure bound before.
    TPanelSendEvent SetCallback(const TPanelSendEvent& callback);
    // Does nothing while no closure is bound.
    void Send(const char* command, const char* prefix) override;

private:
    TPanelSendEvent m_Callback;
};
