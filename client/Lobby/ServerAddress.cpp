/*
 * Accepts a host with no blank or control byte and an all-digit port of at most five digits,
 * valued 1 to 65535; port is written only on success.
 */
#include "Lobby/ServerAddress.h"

bool ParseServerAddress(const bcbAnsiString& host, const bcbAnsiString& portText, int& port)
{
    if (host.IsEmpty() || portText.IsEmpty() || portText.Length() > 5)
        return false;
    for (int i = 0; i < host.Length(); ++i)
        if (static_cast<unsigned char>(host[i]) <= ' ')
            return false;
    int value = 0;
    for (int i = 0; i < portText.Length(); ++i) {
        if (portText[i] < '0' || portText[i] > '9')
            return false;
        value = value * 10 + (portText[i] - '0');
    }
    if (value < 1 || value > 65535)
        return false;
    port = value;
    return true;
}
