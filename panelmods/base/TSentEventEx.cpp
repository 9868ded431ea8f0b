#include "TSentEventEx.h"

TSentEventEx::TSentEventEx()
{
    m_Path.SetSeparator(' ');
}

void TSentEventEx::Send(const char* command, const char* itemName)
{
    if (!m_HostSender || !command)
        return;
    // An item below the current level is addressed on a copy: the browser's own path stays as it
    // is, whatever the item's name holds.
    level::TPath target = m_Path;
    if (itemName && m_Path.GetLast() != itemName)
        target.Append(itemName);
    m_HostSender->Send(command, target.MakeCommand(stdString()).CStr());
}
