// The notification-area icon and the sounds.
#include <windows.h>
#include <mmsystem.h>

#include "PrefFiles.h"
#include "TrayPictures.h"
#include "TfrmPref.h"
#include "vcl/Shell.h"

namespace {
// The party state of the last tray refresh of any table of the module.
unsigned char g_lastTrayState = 0;
// Bitmap resources are numbered from 101, one per picture; a missing one is skipped, so the later
// pictures take lower list indices.
const int kTrayResourceBase = 101;
}

void TfrmPref::LoadTrayPictures()
{
    for (int i = 0; i < kTrayPictureCount; ++i) {
        HBITMAP picture = static_cast<HBITMAP>(
            LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(kTrayResourceBase + i), IMAGE_BITMAP, 0, 0, 0));
        if (!picture)
            continue;
        // Magenta becomes transparent; the bitmap handle is deleted once added.
        ImageList1->AddMasked(picture, RGB(255, 0, 255));
        DeleteObject(picture);
    }
}

bool TfrmPref::UpdateTrayIcon(int code)
{
    if (!m_Settings.Tray)
        return false;
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = Handle();
    data.uID = kTrayIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = WM_TRAY_NOTIFY;
    static const DWORD messages[] = {NIM_ADD, NIM_MODIFY, NIM_DELETE};
    // Codes 0, 1 and 2 add, modify and delete the icon; any other code, like a disabled tray,
    // returns false without touching the icon.
    if (code < 0 || code > 2)
        return false;
    // A removed icon neither blinks nor calls the player.
    if (code == 2)
        StopTrayBlink();
    else
        UpdateTrayPicture();
    data.hIcon = m_TrayIcon ? m_TrayIcon->Handle() : nullptr;
    const AnsiString tip = AnsiString("Zarvo: < ") + m_StatusText.CStr() + ">";
    // lstrcpynA cuts the tip to the size of szTip, keeping its terminator.
    lstrcpynA(data.szTip, tip.c_str(), sizeof data.szTip);
    return NotifyIcon(messages[code], &data) != FALSE;
}

void TfrmPref::StopTrayBlink()
{
    if (m_TrayBlinkTask != -1)
        GetWindowTimer(Handle())->KillTask(m_TrayBlinkTask);
    m_TrayBlinkTask = -1;
}

void TfrmPref::UpdateTrayPicture()
{
    StopTrayBlink();
    const unsigned char state = m_State.Get();
    int picture = TrayPictureFor(state, IsObserver(), OurLinkState());
    // On our turn the sound plays only when the state differs from the last refresh of any table,
    // a one-second blink task starts, and pictures 1 and 2 alternate on each refresh.
    if (picture == tpOurTurn) {
        if (state != g_lastTrayState)
            PlaySoundFile(kYouMoveSound);
        m_TrayBlinkTask = GetWindowTimer(Handle())->AddTask(nullptr, 1000, true);
        picture = m_TrayTurnFrame == 0 ? 1 : 2;
        m_TrayTurnFrame = 1 - m_TrayTurnFrame;
    } else if (picture == tpQuitAsked) {
        picture = m_TrayQuitFrame == 0 ? 7 : 14;
        m_TrayQuitFrame = 1 - m_TrayQuitFrame;
    }
    // tpUnchanged keeps the current icon.
    if (picture >= 0 && m_TrayIcon)
        m_TrayIcon->SetHandle(ImageList1->GetIcon(picture));
    g_lastTrayState = state;
}

void TfrmPref::OnTrayNotify(TMessage& Message)
{
    if (Message.LParam == WM_LBUTTONUP) {
        // A visible table comes to the front; a hidden one raises its floating dialogs instead.
        if (Visible())
            SetForegroundWindow(Handle());
        else
            RaiseFloatingDialogs(666);
    } else if (Message.LParam == WM_RBUTTONUP) {
        POINT cursor{};
        if (GetCursorPos(&cursor)) {
            if (Visible())
                SetForegroundWindow(Handle());
            else
                RaiseFloatingDialogs(666);
            ShowContextMenu(nullptr, cursor.x, cursor.y);
        } else {
            Show();
        }
    }
    // The message always goes on to the base dispatch as well.
    TCustomGame::Dispatch(Message);
}

void TfrmPref::PlaySoundFile(const bcbAnsiString& path)
{
    if (m_Settings.Sound)
        PlayWave(PrefFilePath(path.CStr()).c_str(), SND_ASYNC | SND_FILENAME | SND_NODEFAULT);
}
