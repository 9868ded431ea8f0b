#pragma once
#include <windows.h>
#include <shellapi.h>

// The notification-area icon and the sounds go through one function each, so that a test can
// record them. Each module replaces its own.
using TNotifyIconFunc = BOOL (*)(DWORD message, NOTIFYICONDATAA* data);
using TPlaySoundFunc = BOOL (*)(const char* sound, DWORD flags);

// Shell_NotifyIconA unless replaced.
BOOL NotifyIcon(DWORD message, NOTIFYICONDATAA* data);
// PlaySoundA of this module's sound, without a module handle, unless replaced.
BOOL PlayWave(const char* sound, DWORD flags);

// Install f (nullptr restores the system's) and return the previous function.
TNotifyIconFunc SetNotifyIconFunc(TNotifyIconFunc f);
TPlaySoundFunc SetPlaySoundFunc(TPlaySoundFunc f);
