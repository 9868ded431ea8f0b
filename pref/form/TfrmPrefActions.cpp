// What the command handlers call of the player's actions: the contract, the move countdown, the
// deal's reset, the settlement bubble, the sound switch and the action buttons.
#include <algorithm>

#include "ArgWords.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/SysUtils.h"
#include "TConteinerCards.h"
#include "TPlayer.h"
#include "TStatisticGame.h"
#include "TfrmPref.h"

namespace {
// Colour of the settlement bubble that UpdateSuggestSpeech draws over the proposer's seat.
const TColor kPurple = 8388736;
// Pixels between neighbouring action buttons, and between the button row and the top of our hand
// image.
const int kButtonGap = 3;
}

void TfrmPref::SetBid(unsigned char kind, unsigned char level)
{
    m_BidKind = kind;
    m_BidLevel = level;
}

// The player's name is not used. The time reads as flag:minutes:seconds, so minutes 1 and seconds
// 30 give 60 * 1 + 30 = 90 seconds. An empty time changes nothing.
void TfrmPref::StartTurnCountdown(const bcbAnsiString&, const bcbAnsiString& time)
{
    if (time.IsEmpty())
        return;
    bcbAnsiString rest = time;
    const bcbAnsiString flag = CutFirst(rest, ":");
    // A flag beginning with 'S' starts no countdown and leaves any running one as it is.
    if (flag.CStr()[0] == 'S')
        return;
    const bcbAnsiString minutes = CutFirst(rest, ":");
    const long long seconds = 60LL * ArgNumber(minutes) + ArgNumber(rest);
    // Worked in 64 bits and clamped to the int range, so a huge minute count cannot overflow.
    m_CountdownSeconds = static_cast<int>(std::max(-0x7FFFFFFFLL, std::min(seconds, 0x7FFFFFFFLL)));
    // Only one repeating one-second task exists. A later question just reloads m_CountdownSeconds,
    // and that task keeps ticking.
    if (m_CountdownTask == -1)
        m_CountdownTask = GetWindowTimer(Handle())->AddTask(nullptr, 1000, true);
}

void TfrmPref::StopTurnCountdown()
{
    if (m_CountdownTask != -1)
        GetWindowTimer(Handle())->KillTask(m_CountdownTask);
    // Set to -1 even when no task ran, so the next StartTurnCountdown always adds a fresh task.
    m_CountdownTask = -1;
}

// Returns the table to state 0 with no bid, no tricks, no suggestion, empty hands and an empty
// trick. It redraws last, so the cleared objects are what is shown.
void TfrmPref::ResetDeal()
{
    SetBid(0, 0);
    m_State.Set(0);
    m_LightGame = false;
    m_ObserverQuitReady = false;
    for (TLabel* label : {lLeftColTricks, lRightColTricks, lOurColTricks, lTopColTricks})
        label->SetCaption("0");
    m_SuggestFrom = bcbAnsiString();
    m_SuggestTo = bcbAnsiString();
    m_SuggestValue = -1;
    for (TPlayer* player : {m_OurPlayer, m_LeftPlayer, m_RightPlayer, m_TopPlayer})
        if (player)
            player->GetBubble().Hide();
    EnableMiserOffer();
    // The talon texts belong to the deal: a later discard never takes these cards.
    for (bcbAnsiString& text : m_DropTexts)
        text = bcbAnsiString();
    // Every player in m_Players, not only the four seat pointers, loses tricks and cards and goes
    // back to bidding.
    for (TPlayer* player : m_Players) {
        player->GetAccount().ClearTricks();
        player->SetRole(TPlayer::rlBidding);
        player->GetHand().Clear();
    }
    if (m_Trick)
        m_Trick->Clear();
    if (m_Statistic)
        m_Statistic->Clear();
    RedrawTable();
}

// Keeps a pending suggestion between the subject's tricks taken and TricksLeft. A bubble is drawn
// only when the value had to change. For example, a value of 6 with 4 tricks left becomes 4 and
// shows "Беру 4" or "Отдаем 4".
void TfrmPref::UpdateSuggestSpeech()
{
    if (m_SuggestValue == -1 || !m_SuggestAllowed)
        return;
    TPlayer* subject = FindPlayer(m_SuggestTo);
    TPlayer* proposer = FindPlayer(m_SuggestFrom);
    // "Беру" is used when the proposer names itself, "Отдаем" when the proposer names another
    // player.
    const char* prefix = subject == proposer ? "Беру " : "Отдаем ";
    const int left = TricksLeft(subject);
    if (left < m_SuggestValue)
        m_SuggestValue = left;
    else if (m_SuggestValue < subject->GetAccount().GetTricks())
        m_SuggestValue = subject->GetAccount().GetTricks();
    else
        return;
    ShowSpeech(proposer->GetSeat(), bcbAnsiString(prefix) + bcbAnsiString(AnsiString(IntToStr(m_SuggestValue))),
               kPurple);
}

void TfrmPref::SoundOn()
{
    m_Settings.Sound = true;
    ShowSettingsAgain();
}

void TfrmPref::SoundOff()
{
    m_Settings.Sound = false;
    ShowSettingsAgain();
}

void TfrmPref::HideActionButtons()
{
    // Clearing the hint also stops bHalfWhistMouseMove from writing a stale text to the status
    // bar.
    for (TButton* button : {bAgree, sbDropCards, bHalfWhist}) {
        button->Hide();
        button->SetEnabled(false);
        button->Hint = "";
    }
}

// Centres the visible buttons in one row over Panel2, with their bottoms kButtonGap above our
// hand. For example, two 75-pixel buttons on a 600-pixel panel give a width of 156, so the first
// starts at 222 and the second at 300.
void TfrmPref::ArrangeActionButtons()
{
    const TButton* const buttons[] = {sbDropCards, bAgree, bHalfWhist};
    int width = 0;
    for (const TButton* button : buttons)
        if (button->Visible())
            width += button->Width() + kButtonGap;
    int left = Panel2->Width() / 2 - width / 2;
    for (TButton* button : {sbDropCards, bAgree, bHalfWhist}) {
        if (!button->Visible())
            continue;
        button->SetBounds(left, ImageOurPlayer->Top() - button->Height() - kButtonGap, button->Width(),
                          button->Height());
        // Above the laid cards, which may reach under it.
        button->BringToFront();
        left += button->Width() + kButtonGap;
    }
}
