// The table's popup menus: quick phrases and chat options, a player's commands, the game
// commands with the settlement offers.
#include <algorithm>

#include "TChat/TChat.h"
#include "TPlayer.h"
#include "TfrmPref.h"
#include "vcl/MessageBox.h"
#include "vcl/SysUtils.h"

namespace {

// Compared against m_State and m_BidKind when the game menu is built.
const unsigned char kTrading = 7;
const unsigned char kAllPassed = 1;
const int kMaxPhrases = 50;
const int kMaxTricks = 10;

// Command ids fall into ranges that ShowContextMenu routes: up to 23 for the game menu, 101 to 199
// for the chat menu, 201 to 299 for a player's strip menu. A suggestion is 11 plus a trick count
// of at most 10, so 11 to 21, and 22 is taking all the rest.
enum : UINT {
    idBullet = 1,
    idConventions = 2,
    idTrade = 3,
    idSuggestBase = 11,
    idSuggestReach = 22,
    idSuggestLast = 23,
    idHearHall = 101,
    idFont = 102,
    idClear = 103,
    idPhraseBase = 150,
    idChatLast = 199,
    idSay = 201,
    idReplace = 202,
    idCancelReplace = 204,
    idInfo = 205,
    idStripLast = 299,
};

const char* const kInsertFailed = "Popup menu failed:\n::InsertMenu() == 0";
const char* const kAppendFailed = "Popup menu failed:\n::AppendMenu() == 0";

bcbAnsiString Number(long long value)
{
    // The value is cut to int before it is formatted.
    return bcbAnsiString(AnsiString(IntToStr(static_cast<int>(value))));
}

bcbAnsiString LastError()
{
    return Number(GetLastError());
}

bool Append(HMENU menu, UINT flags, UINT_PTR id, const bcbAnsiString& text)
{
    // Position -1 together with MF_BYPOSITION appends the item at the end of the menu.
    return InsertMenuA(menu, static_cast<UINT>(-1), MF_BYPOSITION | flags, id, text.CStr()) != FALSE;
}

bool AppendSeparator(HMENU menu)
{
    return InsertMenuA(menu, static_cast<UINT>(-1), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr) != FALSE;
}

UINT Greyed(bool grey)
{
    // A greyed item is both grayed and disabled, so it can't be chosen.
    return grey ? MF_GRAYED | MF_DISABLED : 0;
}

// Puts m_MenuFromTray back however the menu ends.
class TTrayMark {
public:
    explicit TTrayMark(bool& mark) : mark_(mark) {}
    ~TTrayMark() { mark_ = false; }
    TTrayMark(const TTrayMark&) = delete;
    TTrayMark& operator=(const TTrayMark&) = delete;

private:
    bool& mark_;
};

// The lines of the party wait while its menu is open: none of them frees the table under it.
class TMenuHold {
public:
    // Locks in the constructor and unlocks in the destructor, so the hold covers exactly the scope
    // in which it lives.
    explicit TMenuHold(TCustomGame& game) : game_(game) { game_.Lock(); }
    ~TMenuHold() { game_.Unlock(); }
    TMenuHold(const TMenuHold&) = delete;
    TMenuHold& operator=(const TMenuHold&) = delete;

private:
    TCustomGame& game_;
};

}

// The phrases into the menu, identifiers from 150, at most 50; false when Win32 refused one.
static bool AppendPhrases(TfrmPref& table, HMENU menu)
{
    TSpeechTxt& phrases = table.m_Settings.Phrases;
    int index = 0;
    // The walk starts at the first phrase and stops after 50, so the ids stay within 150 to 199,
    // the chat range.
    for (phrases.First(); !phrases.AtEnd() && index < kMaxPhrases; phrases.Next(), ++index) {
        if (!Append(menu, MF_STRING, idPhraseBase + index, phrases.GetCurrent())) {
            table.ShowError("Ошибка", bcbAnsiString("0003: Невозможно создать контекстное меню. Code=") + LastError());
            return false;
        }
    }
    return true;
}

// Builds one of four menus according to the sender, tracks it and routes the chosen id. With no
// sender the menu comes from the tray, and m_MenuFromTray stays set until this method returns.
void TfrmPref::ShowContextMenu(TObject* sender, int x, int y)
{
    TTrayMark trayMark(m_MenuFromTray);
    m_MenuSender = dynamic_cast<TControl*>(sender);
    // -1, -1 means no point was given, and the form's top-left corner is used.
    m_MenuPos = x == -1 && y == -1 ? POINT{Left(), Top()} : POINT{x, y};
    // A control's menu opens where the cursor was at the click, not where it has gone since.
    if (sender) {
        const DWORD at = GetMessagePos();
        // Cast through short so that negative screen coordinates, on a monitor left of or above
        // the primary one, keep their sign.
        m_MenuPos = POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    }
    // Both menus are emptied first, and the submenu is attached again only by a builder that uses
    // it.
    ClearPopupMenu(m_PopupMenu.get());
    ClearPopupMenu(m_PopupSubMenu.get());
    if (!sender)
        m_MenuFromTray = true;
    if (sender && sender == sbChatFont)
        MakePhraseMenu();
    else if (sender && sender == m_Chat)
        MakeChatPopupMenu();
    else if (sender && (sender == iForOurStrip || sender == LeftStrip || sender == RightStrip || sender == iTopStrip))
        MakePlayerPopupMenu(static_cast<TImage*>(sender));
    else
        MakeGamePopupMenu();
    int id = 0;
    {
        // The lock lasts only while the menu is tracked; the chosen command runs after the unlock.
        TMenuHold hold(*this);
        // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and 0 means the menu
        // was dismissed.
        id = TrackPopupMenu(m_PopupMenu.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, m_MenuPos.x,
                            m_MenuPos.y, 0, Handle(), nullptr);
    }
    if (id <= 0)
        return;
    if (id >= static_cast<int>(idHearHall) && id <= static_cast<int>(idChatLast))
        OnChatMenuCommand(id);
    else if (id >= static_cast<int>(idSay) && id <= static_cast<int>(idStripLast))
        OnPlayerStripAreaClick(id);
    else
        OnGameMenuCommand(id);
}

void TfrmPref::ClearPopupMenu(HMENU menu)
{
    // Items are removed from position 0 until none are left. RemoveMenu detaches a submenu without
    // destroying it, so m_PopupSubMenu survives, and a failed removal ends the loop.
    while (menu && GetMenuItemCount(menu) > 0)
        if (!RemoveMenu(menu, 0, MF_BYPOSITION))
            return;
}

void TfrmPref::MakePhraseMenu()
{
    // Phrases are offered directly only during play and when there is at least one; otherwise the
    // full chat menu appears.
    if (!m_State.Is(rpsGameOver) && m_Settings.Phrases.GetCount() > 0)
        AppendPhrases(*this, m_PopupMenu.get());
    else
        MakeChatPopupMenu();
}

void TfrmPref::MakeChatPopupMenu()
{
    HMENU menu = m_PopupMenu.get();
    if (m_Settings.Phrases.GetCount() > 0) {
        // The phrases go into the submenu, which hangs under one item greyed once the game is
        // over.
        if (!AppendPhrases(*this, m_PopupSubMenu.get()))
            return;
        const UINT_PTR sub = reinterpret_cast<UINT_PTR>(m_PopupSubMenu.get());
        if (!Append(menu, MF_POPUP | Greyed(m_State.Is(rpsGameOver)), sub, "Сказать")) {
            ShowError("Ошибка", bcbAnsiString("0103: Невозможно создать контекстное меню. Code=") + LastError());
            return;
        }
        if (!AppendSeparator(menu)) {
            ShowError("Ошибка", bcbAnsiString("0203: Невозможно создать контекстное меню. Code=") + LastError());
            return;
        }
    }
    // The && chain stops at the first refused item; no later item is added, and one box reports
    // the failure.
    const bool built = Append(menu, MF_STRING | (m_Settings.HearHall ? MF_CHECKED : 0), idHearHall, "Слышу зал") &&
                       AppendSeparator(menu) && Append(menu, MF_STRING, idFont, "Шрифт") &&
                       Append(menu, MF_STRING, idClear, "Очистить");
    if (!built)
        ShowMessageBox(Handle(), kInsertFailed, (bcbAnsiString("Error code: ") + LastError()).CStr(),
                       MB_OK | MB_ICONERROR);
}

void TfrmPref::MakePlayerPopupMenu(TImage* strip)
{
    // The strip's index in this array is the seat: 0 ours, 1 left, 2 right, 3 top, the order
    // PlaceSeat uses.
    TImage* const strips[] = {iForOurStrip, LeftStrip, RightStrip, iTopStrip};
    const auto found = std::find(std::begin(strips), std::end(strips), strip);
    if (found == std::end(strips)) {
        ShowError("TfrmPref::MakePlayerPopupMenu: ", "Ошибка логики контекстного меню");
        return;
    }
    const BYTE seat = static_cast<BYTE>(found - std::begin(strips));
    m_MenuPlayer = PlayerAtSeat(seat);
    if (!m_MenuPlayer)
        return;
    HMENU menu = m_PopupMenu.get();
    bool built = true;
    // A player with a replace mark offers replacement to observers, or offers cancelling it when
    // the mark is on our own seat 0.
    if (m_MenuPlayer->GetReplaceMark() != 0) {
        if (IsObserver())
            built = Append(menu, MF_STRING, idReplace, "Заменить") && AppendSeparator(menu);
        else if (seat == 0)
            built = Append(menu, MF_STRING, idCancelReplace, "Отменить замену") && AppendSeparator(menu);
    }
    built = built && Append(menu, MF_STRING | Greyed(m_State.Is(rpsGameOver)), idSay, "Сказать") &&
            Append(menu, MF_STRING, idInfo, "Информация");
    if (!built)
        ShowMessageBox(Handle(), kInsertFailed, (bcbAnsiString("Error code: ") + LastError()).CStr(),
                       MB_OK | MB_ICONERROR);
}

// The settlement items: false when Win32 refused one, after the report.
static bool AppendSuggestItems(TfrmPref& table, HMENU sub)
{
    TPlayer* our = table.m_OurPlayer;
    // With all passed, or with exactly two players in a state, only the item for taking all the
    // rest is added. Otherwise there is one item per trick count for the declarer, from the tricks
    // already taken up to TricksLeft, at most 10: with 3 taken and 6 left, the items are 3 to 6
    // with ids 14 to 17.
    const bcbAnsiString reach = bcbAnsiString("Беру всего ") + Number(table.TricksLeft(our));
    if (table.m_BidKind == kAllPassed) {
        if (Append(sub, MF_STRING, idSuggestReach, reach))
            return true;
        table.ShowError(kInsertFailed, bcbAnsiString("Error code: ") + LastError());
        return false;
    }
    bool appended = true;
    if (table.CountPlayersWithState() == 2) {
        appended = AppendMenuA(sub, MF_STRING, idSuggestReach, reach.CStr()) != FALSE;
    } else {
        const bool declarer = our && our->GetRole() == TPlayer::rlDeclarer;
        TPlayer* subject = declarer ? our : table.FindPlayerWithState(TPlayer::rlDeclarer);
        // Without a declarer nothing is added, yet this counts as success, so the offer item is
        // shown greyed.
        if (!subject)
            return true;
        const char* prefix = declarer ? "Беру всего " : "Отдаем всего ";
        const int last = std::min(kMaxTricks, table.TricksLeft(subject));
        // A negative trick count starts the items at 0.
        for (int n = std::max(0, subject->GetAccount().GetTricks()); n <= last && appended; ++n)
            appended = AppendMenuA(sub, MF_STRING, idSuggestBase + n, (bcbAnsiString(prefix) + Number(n)).CStr()) != FALSE;
    }
    if (!appended)
        table.ShowError(kAppendFailed, bcbAnsiString("Error code: ") + LastError());
    return appended;
}

void TfrmPref::MakeGamePopupMenu()
{
    HMENU menu = m_PopupMenu.get();
    HMENU sub = m_PopupSubMenu.get();
    // The item that Win32 refused, numbered for the box.
    int failed = 0;
    // Observers, and tables with no running party, get only the bullet and conventions items.
    if (!IsObserver() && m_PartyRunning) {
        // A refused suggestion item ends the build; the helper has already reported it.
        if (!SuggestBlocked(m_OurPlayer) && m_SuggestAllowed && !AppendSuggestItems(*this, sub))
            return;
        // The offer submenu is greyed when it is empty, for example when suggestions are blocked.
        const bool empty = GetMenuItemCount(sub) <= 0;
        if (!Append(menu, MF_POPUP | Greyed(empty), reinterpret_cast<UINT_PTR>(sub), "Предложить"))
            failed = 1;
        else if (!AppendSeparator(menu))
            failed = 2;
        else if (!Append(menu, MF_STRING | Greyed(!m_State.Is(kTrading)), idTrade, "Окно торговли"))
            failed = 3;
    }
    // The bullet window item is greyed while no party runs.
    if (!failed && !Append(menu, MF_STRING | Greyed(!m_PartyRunning), idBullet, "Окно пули"))
        failed = 4;
    if (!failed && !Append(menu, MF_STRING, idConventions, "Соглашения"))
        failed = 5;
    // One box shows the number of the refused step, from 1 to 5, together with the Win32 error.
    if (failed)
        ShowMessageBox(Handle(), kInsertFailed, (Number(failed) + " Error code: " + LastError()).CStr(),
                       MB_OK | MB_ICONERROR);
}

void TfrmPref::OnGameMenuCommand(int id)
{
    // Ids 11 to 23 are suggestions; the conventions dialog is opened as from the tray when the
    // menu came from it, since m_MenuFromTray is still set here.
    if (id >= static_cast<int>(idSuggestBase) && id <= static_cast<int>(idSuggestLast))
        SendSuggest(id);
    else if (id == idBullet)
        mmBulletClick(this);
    else if (id == idConventions)
        ShowConventionsDialog(m_MenuFromTray);
    else if (id == idTrade)
        Trade1Click(this);
}

void TfrmPref::SendSuggest(int id)
{
    // Id 22 offers our own remaining tricks under our name. Ids 11 to 21 offer the declarer the id
    // less 11 tricks, so id 15 sends the declarer's name and 4.
    if (id == idSuggestReach) {
        if (m_OurPlayer)
            SendCommand(bcbAnsiString("SUGGEST ") + m_OurPlayer->GetName() + " " + Number(TricksLeft(m_OurPlayer)));
        return;
    }
    if (TPlayer* declarer = FindPlayerWithState(TPlayer::rlDeclarer))
        SendCommand(bcbAnsiString("SUGGEST ") + declarer->GetName() + " " + Number(id - idSuggestBase));
}

void TfrmPref::OnPlayerStripAreaClick(int id)
{
    // The player may have left the table while the menu was open.
    if (!m_MenuPlayer || std::find(m_Players.begin(), m_Players.end(), m_MenuPlayer) == m_Players.end()) {
        m_MenuPlayer = nullptr;
        ShowError("TfrmPref::OnPlayerStripAreaClick: ", "Ошибка логики контекстного меню");
        return;
    }
    const bcbAnsiString name = m_MenuPlayer->GetName();
    switch (id) {
    case idSay:
        // Prefills the chat edit with the name and " >> " and moves the focus there; nothing is
        // sent.
        eChat->SetText(AnsiString((name + " >> ").CStr()));
        eChat->SetFocus();
        break;
    case idReplace:
        SendCommand(bcbAnsiString("WANT_REPLACE_PLAYER ") + name);
        break;
    case idCancelReplace:
        // Cancelling a replacement sends the same QUIT flag 2 as the replace-self menu item.
        SendCommand(bcbAnsiString("QUIT ") + TQuitSuffix().Set(2).ToText());
        break;
    case idInfo:
        SendRaw(bcbAnsiString("GET_USER_INFO ") + name);
        break;
    default:
        break;
    }
}

void TfrmPref::OnChatMenuCommand(int id)
{
    if (id >= static_cast<int>(idPhraseBase)) {
        // Ids from 150 on index the phrases; an index beyond the current count sends nothing.
        const int index = id - idPhraseBase;
        if (index < m_Settings.Phrases.GetCount())
            SendChat(m_Settings.Phrases.GetAt(index));
    } else if (id == idHearHall) {
        m_Settings.HearHall = !m_Settings.HearHall;
    } else if (id == idFont) {
        // The font is applied only when the font dialog is confirmed.
        if (fdChatFont->Execute(Handle()) && m_Chat)
            m_Chat->SetFont(fdChatFont->Font());
    } else if (id == idClear) {
        if (m_HallChat)
            m_HallChat->Clear();
        if (m_Chat)
            m_Chat->Clear();
    }
}

void TfrmPref::Panel2MouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y)
{
    // Only the right button opens a menu; because Sender is set, ShowContextMenu uses the cursor
    // position of the click instead of X and Y.
    if (Button == mbRight)
        ShowContextMenu(Sender, X, Y);
}

void TfrmPref::sbChatFontClick(TObject*)
{
    // The -1, -1 is replaced by the click's cursor position, because the button is passed as the
    // sender.
    ShowContextMenu(sbChatFont, -1, -1);
}
