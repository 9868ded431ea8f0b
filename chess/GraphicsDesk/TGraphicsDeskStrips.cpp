// The player strips of the chess window: who sits where, seat buttons, clocks shown and the
// players' status texts.
#include "GraphicsDesk/TGraphicsDesk.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "GraphicsDesk/Clock/ClockText.h"
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include "TGridTbl/TGridTbl.h"
#include "bcbAnsiString/StrUtils.h"

namespace {

// The online status starts with spaces because the strip draws the status right after the name, so
// the spaces keep the two apart.
const char* const kInternalError = "Внутренняя ошибка";
const char* const kOnline = "   [онлайн]";
const COLORREF kStatusGrey = RGB(128, 128, 128);
const COLORREF kConnectionLost = RGB(128, 0, 0);
const COLORREF kRanAway = RGB(150, 0, 0);

// The history column of the colour's moves gets the caption.
void SetHistoryCaption(TGridTbl* grid, unsigned char colour, const bcbAnsiString& caption)
{
    if (grid && grid->Header() && colour <= 1)
        TSectionRef(grid->Header(), colour + 1).SetText(caption.CStr());
}

}

// Strips are found by colour index, not by position, so a lookup survives FlipBoard. The top strip
// is checked first, and the result is null when neither strip matches.
TUserStripTbl* TGraphicsDesk::GetStripBySide(int side) const
{
    if (topStrip_ && topStrip_->ColourIndex() == side)
        return topStrip_;
    if (bottomStrip_ && bottomStrip_->ColourIndex() == side)
        return bottomStrip_;
    return nullptr;
}

TUserStripTbl* TGraphicsDesk::GetPlayerStrip(const TPlayer* player)
{
    if (!player) {
        ShowError("Reason: Player is NULL\nMethod: TGraphicsDesk::GetPlayerStrip", kInternalError);
        return nullptr;
    }
    return GetStripBySide(player->Colour);
}

void TGraphicsDesk::SetPlayerStrip(TPlayer* player, bool own)
{
    Record("SetPlayerStrip", {PlayerText(player), bcbAnsiString(own ? 1 : 0)});
    // The user playing dark sees his side at the bottom; a board turned already stays so.
    if (own && player && player->Colour == 1 && figuresDesk_ && !figuresDesk_->IsFlipped())
        FlipBoard();
    // The strip is looked up by colour, so after the flip above the same strip is found, now at
    // the bottom.
    TUserStripTbl* strip = GetPlayerStrip(player);
    if (!strip)
        return;
    strip->SetName(player->Name);
    SetHistoryCaption(historyGrid_, player->Colour, player->Name);
    strip->SetStatus(kOnline, kStatusGrey);
}

void TGraphicsDesk::UpdateStripState(TPlayer* player, bool own)
{
    Record("UpdateStripState", {PlayerText(player), bcbAnsiString(player ? player->State : 0), bcbAnsiString(own ? 1 : 0)});
    if (!player) {
        ShowError("Player is NULL", kInternalError);
        return;
    }
    TUserStripTbl* strip = GetPlayerStrip(player);
    if (!strip)
        return;
    // A seated player shows the seat button instead of the clock. An accepted player or a lost
    // connection shows the clock. Other states leave visibility as it was, but every state that
    // gets this far sets the button's enabled state to own.
    if (player->State == stSeated) {
        strip->SeatButton()->Show();
        strip->Clock()->Hide();
    } else if (player->State == stAccepted || player->State == stConnectionLost) {
        strip->SeatButton()->Hide();
        strip->Clock()->Show();
    }
    strip->SeatButton()->SetEnabled(own);
}

void TGraphicsDesk::PlayerConnectionLost(TPlayer* player, int seconds)
{
    Record("PlayerConnectionLost", {PlayerText(player), bcbAnsiString(seconds)});
    UpdateStripState(player, IsOwnPlayer(player));
    if (TUserStripTbl* strip = GetPlayerStrip(player))
        strip->SetStatus(bcbAnsiString("   [связь ") + ClockText(seconds < 0 ? 0 : seconds) + "]", kConnectionLost);
    StopClocks();
}

void TGraphicsDesk::PlayerConnectionRestored(TPlayer* player)
{
    Record("PlayerConnectionRestored", {PlayerText(player)});
    UpdateStripState(player, IsOwnPlayer(player));
    if (TUserStripTbl* strip = GetPlayerStrip(player))
        strip->SetStatus(kOnline, kStatusGrey);
    if (questionDialog_)
        PostMessageA(Handle(), WM_FREE_QUESTION_DIALOG, 0, 0);
    StartClock(-1);
}

bool TGraphicsDesk::PlayerLeft(TPlayer* player)
{
    Record("PlayerLeft", {PlayerText(player)});
    TUserStripTbl* strip = GetPlayerStrip(player);
    // Before the game runs or after it is over, the seat is simply emptied and the call returns
    // true. During a game, the strip is marked and the clocks stop, and the call returns false. A
    // non-null strip implies a non-null player, because GetPlayerStrip returns null for a null
    // player.
    if (gameState_ < gsRunning || gameState_ == gsOver) {
        if (strip) {
            strip->SetName("");
            strip->Clock()->Hide();
            strip->SeatButton()->Show();
            SetHistoryCaption(historyGrid_, player->Colour, "<...>");
            strip->SetStatus("", kStatusGrey);
        }
        return true;
    }
    if (strip)
        strip->SetStatus("   [убежал]", kRanAway);
    StopClocks();
    return false;
}
