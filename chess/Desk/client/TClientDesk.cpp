/*
 * Sets up a party with default conventions and the start position, and moves figures only where
 * the board's permitted lists allow. TryMove checks the list, then asks SendMove, and only then
 * moves the figure here.
 */
#include "Desk/client/TClientDesk.h"

TDesk::TDesk(int owner, const TPath& path, TGameSendProc send) : TCustomGame(owner, path, send)
{
    // Set goes through TChessConventions::SetValue, so these also set the typed fields.
    Conventions.Set("OBSERV_SAYS", "ON");
    Conventions.Set("OBSERV_PRESENT", "ON");
    Conventions.Set("PLAY_TIME", "5");
    Conventions.Set("MIN_RAIT", "OFF");
    SetStartPosition();
}

TDesk::~TDesk()
{
    ClearBoard();
}

void TDesk::ClearBoard()
{
    board_.Clear();
    Beats.Clear();
}

void TDesk::SetStartPosition()
{
    ClearBoard();
    board_.SetStartPosition();
}

bool TDesk::TryMove(const TDeskPos& from, const TDeskPos& to, char piece, bool finish)
{
    if (!board_.FindAllowed(from, to))
        return false;
    // Without finish this only checks the move, and the board is left untouched.
    if (!finish)
        return true;
    // A refusal from SendMove leaves the board unchanged.
    if (!SendMove(from, to, piece))
        return false;
    FinallyMove(from, to);
    return true;
}

bool TDesk::SendMove(const TDeskPos&, const TDeskPos&, char)
{
    return true;
}
