/*
 * Forwards each command to the lobby's server connection and ignores the prefix.
 */
#include "InfoWindow/TSendEventE.h"
#include "InfoWindow/IInfoOwner.h"

void TSendEventE::Send(const char* command, const char*)
{
    if (m_Lobby && command)
        m_Lobby->SendMessageToServer(command);
}
