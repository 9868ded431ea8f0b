// The table's seats.
#include "PrefExcept.h"
#include "TfrmPref.h"

TPlayer* TfrmPref::FindPlayer(const bcbAnsiString& name)
{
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
