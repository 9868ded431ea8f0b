// The table's seats.
#include <algorithm>

#include "PrefExcept.h"
#include "TBullet.h"
#include "TBulletFour.h"
#include "TBulletThree.h"
#include "TMyDrawGrid.h"
#include "TPlayer.h"
#include "TSafeState.h"
#include "TfrmPref.h"
#include "UfrmAccount.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/SysUtils.h"

namespace {

// The player field, hand picture, strip and bubble picture of a seat (0 to 3).
struct TSeatParts {
    // Points at the TfrmPref member itself, so writing through it replaces that seat's player in
    // the form.
    TPlayer** player;
    TImage* hand;
    TSafeState* strip;
    TImage* bubble;
    // Label showing the seat's trick count, which SetPlayerTricks updates.
    TLabel* tricks;
};

// Seats 0, 1 and 2 map to our, left and right parts. Every other value falls to the top seat, so
// callers that can receive a bad seat check seat <= 3 first.
TSeatParts SeatParts(TfrmPref& table, BYTE seat)
{
    switch (seat) {
    case 0:
        return {&table.m_OurPlayer, table.ImageOurPlayer, table.m_OurState, table.ImageForOurSay, table.lOurColTricks};
    case 1:
        return {&table.m_LeftPlayer, table.ImageLeftPlayer, table.m_LeftState, table.ImageForLeftSay,
                table.lLeftColTricks};
    case 2:
        return {&table.m_RightPlayer, table.ImageRightPlayer, table.m_RightState, table.ImageForRightSay,
                table.lRightColTricks};
    default:
        return {&table.m_TopPlayer, table.iTopCards, table.m_TopState, table.iTopOffer, table.lTopColTricks};
    }
}

// The score sheet's slot of a table seat.
int SheetSlot(BYTE seat)
{
    // The table is indexed by seat with no bound check, so only seats 0 to 3 may be passed.
    static const int kSlots[4] = {BulletData::bsOur, BulletData::bsLeft, BulletData::bsRight, BulletData::bsTop};
    return kSlots[seat];
}

// The party state in which we move for the player of the seat.
bool MovesNow(const TPartyState& state, BYTE seat)
{
    // Seat 0 accepts two states and seats 1 and 2 one each. Any seat above 2 is treated as the top
    // seat.
    switch (seat) {
    case 0:
        return state.Is(40) || state.Is(11);
    case 1:
        return state.Is(44);
    case 2:
        return state.Is(45);
    default:
        return state.Is(46);
    }
}

void TakeSortSettings(TPlayer* player, const TPrefSettings& settings)
{
    player->GetHand().SetSortMode(settings.SortMode, settings.Descending);
}

// The hand, in the order seat 0, 2, 1, that has a card under the mouse.
TPlayer* HoveredHand(TfrmPref& table)
{
    for (TPlayer* player : {table.m_OurPlayer, table.m_RightPlayer, table.m_LeftPlayer})
        if (player && player->GetHand().GetHoverIndex() >= 0)
            return player;
    return nullptr;
}

}

// Unlike SeatOfPlayer and PlayerAtSeat, a missing name throws instead of returning a sentinel.
// With duplicate names, the first match in m_Players wins.
TPlayer* TfrmPref::FindPlayer(const bcbAnsiString& name)
{
    for (TPlayer* player : m_Players)
        if (player->GetName() == name)
            return player;
    throw Pref_BadPlayer(bcbAnsiString("Игрок не существует: ") + name);
}

BYTE TfrmPref::SeatOfPlayer(const bcbAnsiString& name)
{
    for (TPlayer* player : m_Players)
        if (player->GetName() == name)
            return player->GetSeat();
    // 255 is the not-found value that OurLinkState tests for.
    return 255;
}

TPlayer* TfrmPref::PlayerAtSeat(BYTE seat)
{
    for (TPlayer* player : m_Players)
        if (player->GetSeat() == seat)
            return player;
    return nullptr;
}

// Any player already in the seat is removed from m_Players and deleted before the new one is made.
// The new player is then linked to the score sheet slot, the player list, the seat layout, the
// sort settings and the trade grid header column seat + 1, so seat 0 goes to column 1.
void TfrmPref::CreatePlayer(BYTE seat, const bcbAnsiString& name)
{
    if (seat > 3) {
        ShowError("Ошибка", "Неизвестный тип игрока");
        return;
    }
    const TSeatParts parts = SeatParts(*this, seat);
    TFont* font = parts.bubble->Canvas()->Font();
    font->SetSize(10);
    font->SetStyle(fsBold);
    if (TPlayer* old = *parts.player) {
        // Erase-remove drops every copy of the old pointer, so no entry is left that would dangle
        // after the delete.
        m_Players.erase(std::remove(m_Players.begin(), m_Players.end(), old), m_Players.end());
        DeletePlayer(*parts.player);
    }
    TPlayer* player = new TPlayer(this, parts.hand, parts.strip, parts.bubble, name, seat, m_Pictures);
    *parts.player = player;
    parts.hand->SetVisible(true);
    if (m_Bullet)
        m_Bullet->SetAccount(SheetSlot(seat), &player->GetAccount());
    m_Players.push_back(player);
    PlaceSeat(seat);
    if (parts.strip)
        parts.strip->Draw();
    TakeSortSettings(player, m_Settings);
    DrawBullet();
    if (m_TradeGrid)
        m_TradeGrid->AddHeader(seat + 1, name);
}

void TfrmPref::RemovePlayer(const bcbAnsiString& name)
{
    const auto found = std::find_if(m_Players.begin(), m_Players.end(),
                                    [&name](TPlayer* player) { return player->GetName() == name; });
    if (found == m_Players.end())
        return;
    TPlayer* player = *found;
    const BYTE seat = player->GetSeat();
    m_Players.erase(found);
    // A seat above 3 has no parts to clear. The seat field is cleared only if it still holds this
    // player, so a newer player in that seat is kept.
    if (seat <= 3) {
        const TSeatParts parts = SeatParts(*this, seat);
        if (*parts.player == player)
            *parts.player = nullptr;
        if (m_Bullet)
            m_Bullet->SetAccount(SheetSlot(seat), nullptr);
    }
    // The strip is detached from the player and redrawn empty before the player object is deleted.
    if (TSafeState* strip = player->GetStrip()) {
        strip->SetPlayer(nullptr);
        strip->SetStateSource(nullptr);
        strip->Draw();
    }
    delete player;
}

void TfrmPref::CreateBullet(int count)
{
    // The new painter is made before the old one goes: a failed allocation keeps the old one.
    TBitmap* target = iForPool->Picture()->Bitmap();
    TBullet* made = nullptr;
    if (count == 3)
        made = new TBulletThree(target);
    else if (count == 4)
        made = new TBulletFour(target);
    // For a count other than 3 or 4, the old painter is still deleted. m_Bullet is then null and
    // DrawBullet only resizes the bitmap.
    delete m_Bullet;
    m_Bullet = made;
    if (!made) {
        ShowError("Ошибка", bcbAnsiString("Неизвестный тип пули: на ") + bcbAnsiString(AnsiString(IntToStr(count))) +
                                " игроков");
        return;
    }
    // Empty seats get a null account, so no account linked to the previous painter carries over.
    for (BYTE seat = 0; seat < 4; ++seat) {
        TPlayer* player = *SeatParts(*this, seat).player;
        m_Bullet->SetAccount(SheetSlot(seat), player ? &player->GetAccount() : nullptr);
    }
    DrawBullet();
}

void TfrmPref::DrawBullet()
{
    // The bitmap follows the control's size even without a painter. A zero width or height leaves
    // the bitmap as it was.
    if (iForPool->Width() > 0 && iForPool->Height() > 0)
        iForPool->Picture()->Bitmap()->SetSize(iForPool->Width(), iForPool->Height());
    if (!m_Bullet)
        return;
    const int end = m_Conventions.GetPartyEndValue();
    // Mode 0 prints the end value as a plain number. Any other mode passes it through
    // FormatMinutesSeconds, clamping a negative value to 0.
    m_Bullet->SetTitle(m_Conventions.partyEndMode == 0 ? bcbAnsiString(AnsiString(IntToStr(end)))
                                                       : FormatMinutesSeconds(static_cast<unsigned>(std::max(end, 0))));
    m_Bullet->Draw(iForPool->Picture()->Bitmap(), BulletData::bmCompact);
    iForPool->Invalidate();
    // The full sheet is drawn only into a visible account form. In state 49 the compact sheet is
    // also drawn over the playing card image.
    if (m_AccountForm && m_AccountForm->Visible()) {
        m_Bullet->Draw(m_AccountForm->ImageForAccount->Picture()->Bitmap(), BulletData::bmFull);
        m_AccountForm->ImageForAccount->Invalidate();
    }
    if (m_State.Is(49)) {
        m_Bullet->Draw(ImagePlayingCards->Picture()->Bitmap(), BulletData::bmCompact);
        ImagePlayingCards->Invalidate();
    }
}

void TfrmPref::SetPlayerTricks(const bcbAnsiString& name, int count, bool set)
{
    TPlayer* player = FindPlayer(name);
    TAccountPlayer& account = player->GetAccount();
    // With set, the count replaces the tally; otherwise exactly one trick is added. For example, 3
    // tricks with set false shows 4 on the label.
    if (set)
        account.SetTricks(count);
    else
        account.AddTrick();
    // Only seats 0 to 3 have a tricks label to update.
    if (player->GetSeat() <= 3)
        SeatParts(*this, player->GetSeat()).tricks->SetCaption(AnsiString(IntToStr(account.GetTricks())));
}

void TfrmPref::ShowSpeech(BYTE seat, const bcbAnsiString& text, TColor colour)
{
    if (TPlayer* player = PlayerAtSeat(seat)) {
        player->GetBubble().SetText(text, colour);
        player->GetBubble().Show();
    }
}

void TfrmPref::HideAllSpeech()
{
    for (TPlayer* player : m_Players)
        player->GetBubble().Hide();
}

// Subtracts the other players' tricks from ten and ignores the player's own. Others holding 3 and
// 4 tricks give 10 - 7 = 3.
int TfrmPref::TricksLeft(TPlayer* player)
{
    if (!player)
        return 0;
    int taken = 0;
    for (TPlayer* other : m_Players)
        if (other != player)
            taken += other->GetAccount().GetTricks();
    return 10 - taken;
}

int TfrmPref::CountPlayersWithState()
{
    // Counts only the players whose role is rlWhists.
    return static_cast<int>(std::count_if(m_Players.begin(), m_Players.end(),
                                          [](TPlayer* player) { return player->GetRole() == TPlayer::rlWhists; }));
}

TPlayer* TfrmPref::FindPlayerWithState(BYTE role)
{
    for (TPlayer* player : m_Players)
        if (player->GetRole() == role)
            return player;
    return nullptr;
}

// The table is complete only when the player count equals the conventions' count and every player
// has link state 0.
bool TfrmPref::TableComplete()
{
    if (static_cast<int>(m_Players.size()) != m_Conventions.GetPlayers())
        return false;
    return std::all_of(m_Players.begin(), m_Players.end(),
                       [](TPlayer* player) { return player->GetLinkState() == 0; });
}

// A null player or bid kind 1 never blocks. A passing player is blocked in a light game, in bid
// kind 5 when the ckWhist10 rule is 1, or in bid kind 40.
bool TfrmPref::SuggestBlocked(TPlayer* player)
{
    if (!player || m_BidKind == 1)
        return false;
    const bool passes = player->GetRole() == TPlayer::rlPasses;
    const bool checkedTen = m_BidKind == 5 && m_Conventions.rules[TPrefConventions::ckWhist10] == 1;
    return (passes && (m_LightGame || checkedTen)) || (m_BidKind == 40 && passes);
}

void TfrmPref::ResortCards()
{
    for (TPlayer* player : m_Players) {
        TakeSortSettings(player, m_Settings);
        player->GetHand().SortCard();
        player->DrawCards();
    }
}

void TfrmPref::ShowTable(bool show)
{
    std::vector<TControl*> controls = {ImageForArrow, lRightColTricks, lOurColTricks, lLeftColTricks};
    // The top seat's label and card image join the list only at a four-player table.
    if (m_Conventions.GetPlayers() == 4) {
        controls.push_back(lTopColTricks);
        controls.push_back(iTopCards);
    }
    for (TControl* control :
         std::initializer_list<TControl*>{ImageOurPlayer, ImagePlayingCards, ImageLeftPlayer, ImageRightPlayer})
        controls.push_back(control);
    for (TControl* control : controls)
        control->SetVisible(show);
    // Hiding the table also hides the three action buttons. Showing it leaves them as they were.
    if (!show)
        for (TButton* button : {sbDropCards, bAgree, bHalfWhist})
            button->SetVisible(false);
}

namespace {

void HoverSeat(TfrmPref& table, BYTE seat, TShiftState shift, int x, int y)
{
    TPlayer* player = *SeatParts(table, seat).player;
    // The hover follows the mouse only for a seat that has a player and is on move in the current
    // state, and never while we observe. Without Ctrl the hand hovers without redrawing.
    if (!player || !MovesNow(table.m_State, seat) || table.IsObserver())
        return;
    player->GetHand().SetNoHoverRedraw(!shift.Contains(ssCtrl));
    player->GetHand().HoverAt(x, y);
}

}

void TfrmPref::ImageOurPlayerMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    HoverSeat(*this, 0, Shift, X, Y);
}

void TfrmPref::ImageLeftPlayerMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    HoverSeat(*this, 1, Shift, X, Y);
}

void TfrmPref::ImageRightPlayerMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    HoverSeat(*this, 2, Shift, X, Y);
}

void TfrmPref::iTopCardsMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    HoverSeat(*this, 3, Shift, X, Y);
}

void TfrmPref::FormKeyDown(TObject*, WORD&, TShiftState Shift)
{
    // Acts only when Ctrl is in Shift. Key down turns hover redraw on for the hovered hand, and
    // FormKeyUp turns it off again, matching HoverSeat's Ctrl rule.
    if (!Shift.Contains(ssCtrl))
        return;
    if (TPlayer* player = HoveredHand(*this)) {
        player->GetHand().SetNoHoverRedraw(false);
        player->DrawCards();
    }
}

void TfrmPref::FormKeyUp(TObject*, WORD&, TShiftState Shift)
{
    if (!Shift.Contains(ssCtrl))
        return;
    if (TPlayer* player = HoveredHand(*this)) {
        player->GetHand().SetNoHoverRedraw(true);
        player->DrawCards();
    }
}

int TfrmPref::OurLinkState()
{
    // The seat is looked up from our name and the player from the seat. If either is missing, the
    // result is link state 0.
    const BYTE seat = SeatOfPlayer(GetPath().GetName());
    TPlayer* player = seat == 255 ? nullptr : PlayerAtSeat(seat);
    return player ? player->GetLinkState() : 0;
}

// Only players in link state 3 with wait time left are counted down. The strip shows the remaining
// time clamped at 0, so a wait of 5 ticked by 10 shows zero and is not counted again.
void TfrmPref::TickLinkWait(int seconds)
{
    const TColor lightGrey = static_cast<TColor>(RGB(234, 234, 234));
    for (TPlayer* player : m_Players) {
        if (player->GetLinkState() != 3 || player->GetLinkWait() <= 0)
            continue;
        player->SetLinkWait(player->GetLinkWait() - seconds);
        const unsigned left = static_cast<unsigned>(std::max(player->GetLinkWait(), 0));
        if (TSafeState* strip = player->GetStrip())
            strip->SetExtraText(bcbAnsiString("[связь ") + FormatMinutesSeconds(left) + "]", lightGrey);
    }
}

void TfrmPref::DrawHand(TPlayer* player)
{
    if (player)
        player->DrawCards();
}

void TfrmPref::SetTalonRole(TPlayer* player)
{
    if (player)
        player->SetRole(TPlayer::rlSitsOut);
}

void TfrmPref::DeletePlayer(TPlayer*& player)
{
    // The caller's pointer is cleared before the delete, so the referenced field never holds the
    // deleted player.
    TPlayer* doomed = player;
    player = nullptr;
    delete doomed;
}

void TfrmPref::ClearPlayerScoreMarks(TPlayer* player)
{
    if (player)
        player->GetAccount().ClearNewMarks();
}
