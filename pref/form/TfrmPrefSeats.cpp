// The table's seats.
#include "PrefExcept.h"
#include "TPlayer.h"
#include "TfrmPref.h"

TPlayer* TfrmPref::FindPlayer(const bcbAnsiString& name)
{
    for (TPlayer* player : m_Players)
        if (player->GetName() == name)
            return player;
    throw Pref_BadPlayer(bcbAnsiString("Игрок не существует: ") + name);
}

int TfrmPref::OurLinkState()
{
    return 0;
}

void TfrmPref::TickLinkWait(int)
{
}

void TfrmPref::DrawHand(TPlayer*)
{
}

void TfrmPref::SetTalonRole(TPlayer*)
{
}

void TfrmPref::DeletePlayer(TPlayer*& player)
{
    player = nullptr;
}

void TfrmPref::ClearPlayerScoreMarks(TPlayer*)
{
}

void TfrmPref::ShowSpeech(int seat, const bcbAnsiString& text, TColor colour)
{
    for (TPlayer* player : m_Players)
        if (player->GetSeat() == seat) {
            player->GetBubble().SetText(text, colour);
            player->GetBubble().Show();
        }
}

void TfrmPref::HideAllSpeech()
{
    for (TPlayer* player : m_Players)
        player->GetBubble().Hide();
}
