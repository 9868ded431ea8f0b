// Settlement offers in the middle of a deal: an offer, an agreement, a refusal.
#include <climits>

#include "ArgWords.h"
#include "TCard.h"
#include "TPlayer.h"
#include "TextScan/TextScan.h"
#include "TfrmPref.h"
#include "vcl/SysUtils.h"

namespace {

const TColor kPurple = 8388736;
const TColor kRed = 255;
const TColor kMaroon = 128;
const unsigned char kMiserKind = 40;
const unsigned char kTenKind = 5;
const unsigned char kWhist10Check = 1;
const int kButtonGap = 3;

// The number of the leading digits of the text, 0 without any; held at the 32-bit limit.
int LeadingNumber(const bcbAnsiString& text)
{
    // Only a digit as the first character starts a number, so a leading blank or sign gives 0:
    // "12" gives 12, "x12" gives 0.
    const char first = text.CStr()[0];
    return first >= '0' && first <= '9' ? static_cast<int>(ReadTextNumber(text.CStr(), 0, INT_MAX).value) : 0;
}

void ShowBubble(TPlayer* player, const bcbAnsiString& text, TColor colour)
{
    player->GetBubble().SetText(text, colour);
    player->GetBubble().Show();
}

}

void TfrmPref::OnSuggests(bcbAnsiString args)
{
    if (m_State.Is(rpsGameLearn))
        return;
    // Each ArgWord cuts its word off the front of args, so the order is proposer, then subject,
    // then the count in what remains.
    TPlayer* proposer = FindPlayer(ArgWord(args));
    TPlayer* subject = FindPlayer(ArgWord(args));
    const int count = LeadingNumber(args);
    // The same player as proposer and subject gives the "Беру " text, otherwise "Отдаем ",
    // followed by the count, e.g. "Беру 5".
    const bcbAnsiString offer = bcbAnsiString(proposer == subject ? "Беру " : "Отдаем ") +
                                bcbAnsiString(AnsiString(IntToStr(count)));
    HideActionButtons();
    for (TPlayer* player : m_Players) {
        if (player == proposer)
            ShowBubble(player, offer, kPurple);
        else
            ShowBubble(player, "Думаю...", 0);
    }
    // The answer buttons appear only when the proposer is not at seat 0 and we are not observing.
    if (proposer->GetSeat() != 0 && !IsObserver()) {
        // Centres the pair under our player's picture: two buttons 80 wide give 163, so the refuse
        // button starts 81 left of the centre and the agree button 3 to its right.
        const int pair = sbDropCards->Width() + bAgree->Width() + kButtonGap;
        sbDropCards->SetLeft(ImageOurPlayer->Left() + ImageOurPlayer->Width() / 2 - pair / 2);
        sbDropCards->SetCaption("Не согласен");
        sbDropCards->SetEnabled(true);
        sbDropCards->SetVisible(true);
        sbDropCards->Hint = "|Нажмите если не согласны с предложением";
        bAgree->SetLeft(sbDropCards->Left() + sbDropCards->Width() + kButtonGap);
        bAgree->SetCaption("Согласен");
        bAgree->SetEnabled(true);
        bAgree->SetVisible(true);
        bAgree->Hint = "|Нажмите если согласны с предложением";
        ArrangeActionButtons();
    }
    // Kept for the replies; OnNoCompromises resets the value to -1 and empties the subject.
    m_SuggestTo = subject->GetName();
    m_SuggestValue = count;
    m_SuggestFrom = proposer->GetName();
}

void TfrmPref::OnAgrees(bcbAnsiString args)
{
    TPlayer* player = FindPlayer(ArgWord(args));
    // The first letter is the Latin C.
    ShowBubble(player, "Cогласен", kPurple);
    // Only our own agreement removes our buttons.
    if (!IsObserver() && player == m_OurPlayer)
        HideActionButtons();
}

void TfrmPref::OnNoCompromises(bcbAnsiString args)
{
    ShowBubble(FindPlayer(ArgWord(args)), "Не согласен", kRed);
    // A miser bid, or a ten-kind bid with WHIST_10 at the check value, switches the wording shown
    // for passers and whisters.
    const bool trusted = m_BidKind == kMiserKind ||
                         (m_BidKind == kTenKind && m_Conventions.rules[TPrefConventions::ckWhist10] == kWhist10Check);
    // Every role case rewrites the bubble, so the refusal text set above stays only on a player
    // whose role matches none of them.
    for (TPlayer* player : m_Players) {
        switch (player->GetRole()) {
        case TPlayer::rlPasses:
            ShowBubble(player, trusted ? "Доверяю" : "Пас", 0);
            break;
        case TPlayer::rlWhists:
            ShowBubble(player, trusted ? "Играю" : "Вист", 0);
            break;
        case TPlayer::rlDeclarer:
            ShowBubble(player,
                       m_BidKind == kMiserKind
                           ? bcbAnsiString("Играю Мизер")
                           : bcbAnsiString("Играю ") + BidToText(CardToText(TCard(m_BidKind, m_BidLevel), true), true),
                       kMaroon);
            break;
        case TPlayer::rlSitsOut:
            player->GetBubble().Hide();
            break;
        default:
            break;
        }
    }
    m_SuggestValue = -1;
    m_SuggestTo = bcbAnsiString();
    HideActionButtons();
}
