// The table's timer tasks.
#include <algorithm>

#include "TConteinerCards.h"
#include "TPictureCard.h"
#include "TfrmPref.h"
#include "bcbAnsiString/StrUtils.h"

namespace {
// Skin element whose picture is copied back under the countdown before each redraw.
const int kDeskElement = 9;
}

void TfrmPref::StartHold(int milliseconds)
{
    TGlTimer* timer = GetWindowTimer(Handle());
    // A hold that is replaced hands its lock on: one lock, one unlock.
    const bool held = m_HoldTask != -1;
    if (held)
        timer->KillTask(m_HoldTask);
    m_HoldTask = timer->AddTask(nullptr, milliseconds, false);
    // A new hold with none running takes the lock; if replacing a hold fails its lock is given
    // back, and if a first hold fails nothing is locked.
    if (m_HoldTask != -1 && !held)
        Lock();
    else if (m_HoldTask == -1 && held)
        Unlock();
}

void TfrmPref::KillAllTimers()
{
    TGlTimer* timer = GetWindowTimer(Handle());
    // Read before the loop, which sets m_HoldTask to -1.
    const bool held = m_HoldTask != -1;
    for (int* task : {&m_CountdownTask, &m_ClockTask, &m_TrayBlinkTask, &m_LinkWaitTask, &m_HoldTask}) {
        if (*task != -1)
            timer->KillTask(*task);
        *task = -1;
    }
    // An ended hold gives its lock back, or the table would wait for ever.
    if (held)
        Unlock();
}

void TfrmPref::ClearTrick()
{
    if (m_Trick)
        m_Trick->Clear();
}

void TfrmPref::OnTimerTask(Timer::TTimerTask* task)
{
    const int id = task->Id;
    // A tick of the 1000 ms tasks counts as 1 second.
    const int seconds = task->Interval / 1000;
    // The one-shot hold ends by clearing the trick and giving back the lock StartHold took.
    if (id == m_HoldTask) {
        m_HoldTask = -1;
        ClearTrick();
        Unlock();
    } else if (id == m_CountdownTask) {
        // The countdown stops decreasing once it reaches zero or below.
        if (m_CountdownSeconds < 1)
            return;
        m_CountdownSeconds -= seconds;
        DrawCountdown(m_CountdownSeconds);
    } else if (id == m_ClockTask) {
        const long long now = std::time(nullptr);
        const long long base = m_PlayedBase;
        // Counting down shows what is left, otherwise the time played: base 1000, stored 60 and
        // now 1030 give 30 or 90; the result is held between 0 and INT_MAX.
        long long played = m_TimeCountsDown ? m_PlayedSeconds + base - now : now + m_PlayedSeconds - base;
        played = std::max(0LL, std::min(played, 0x7FFFFFFFLL));
        StatusBar1->SetPanelText(1, AnsiString(FormatSeconds(static_cast<unsigned>(played)).CStr()));
    } else if (id == m_LinkWaitTask) {
        TickLinkWait(seconds);
    } else if (id == m_TrayBlinkTask) {
        RefreshTrayIcon();
    }
}

void TfrmPref::DrawCountdown(int seconds)
{
    TBitmap* target = ImageForArrow->Picture()->Bitmap();
    // Without skin pictures or a bitmap to draw on, nothing is drawn.
    if (!m_Pictures || target->Empty())
        return;
    const TRect& r = m_CountdownRect;
    TBitmapTbl desk;
    if (m_Pictures->GetReader().LoadElement(kDeskElement, &desk))
        BitBlt(target->Canvas()->Handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, desk.GetBitmapDC(),
               r.left, r.top, SRCCOPY);
    HDC dc = target->Canvas()->Handle();
    const int mode = SetBkMode(dc, TRANSPARENT);
    RECT text = r;
    // A negative count is shown as zero.
    const bcbAnsiString shown = FormatMinutesSeconds(static_cast<unsigned>(std::max(seconds, 0)));
    DrawTextA(dc, shown.CStr(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetBkMode(dc, mode);
    // The rectangle is in the image's coordinates, so it is offset by the image position to
    // invalidate the matching part of the panel.
    RECT onPanel = r;
    OffsetRect(&onPanel, ImageForArrow->Left(), ImageForArrow->Top());
    InvalidateRect(Panel2->Handle(), &onPanel, FALSE);
    ImageForArrow->Invalidate();
}
