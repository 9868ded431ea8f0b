/*
 * Sends notification-icon and sound calls through replaceable function pointers, which default to
 * the system calls.
 */
#include "vcl/Shell.h"
#include <mmsystem.h>

namespace {
BOOL SystemNotifyIcon(DWORD message, NOTIFYICONDATAA* data)
{
    return Shell_NotifyIconA(message, data);
}

BOOL SystemPlaySound(const char* sound, DWORD flags)
{
    return PlaySoundA(sound, nullptr, flags);
}

TNotifyIconFunc g_notifyIcon = SystemNotifyIcon;
TPlaySoundFunc g_playSound = SystemPlaySound;
}

BOOL NotifyIcon(DWORD message, NOTIFYICONDATAA* data)
{
    return g_notifyIcon(message, data);
}

BOOL PlayWave(const char* sound, DWORD flags)
{
    return g_playSound(sound, flags);
}

TNotifyIconFunc SetNotifyIconFunc(TNotifyIconFunc f)
{
    TNotifyIconFunc previous = g_notifyIcon;
    // nullptr puts the system function back, so a test can restore what it replaced.
    g_notifyIcon = f ? f : SystemNotifyIcon;
    return previous;
}

TPlaySoundFunc SetPlaySoundFunc(TPlaySoundFunc f)
{
    TPlaySoundFunc previous = g_playSound;
    g_playSound = f ? f : SystemPlaySound;
    return previous;
}
