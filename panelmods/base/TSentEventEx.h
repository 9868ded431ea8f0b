#pragma once
#include "LevelPath.h"
#include "TSendEvent.h"

// The tables browser's sender, given to its items: addresses each command by the browser's
// level path, with the sending item's name as the next component.
class TSentEventEx : public TSendEvent {
public:
    TSentEventEx();
    // itemName: the sending item's name, null for the browser itself. Nothing is sent without a
    // host sender or without a command.
    void Send(const char* command, const char* itemName) override;

    void SetHostSender(TSendEvent* sender) { m_HostSender = sender; }
    TSendEvent* HostSender() const { return m_HostSender; }
    // «BG» at the rooms level, «BG <room>» at the tables level.
    level::TPath& Path() { return m_Path; }

private:
    TSendEvent* m_HostSender = nullptr;
    level::TPath m_Path;
};
