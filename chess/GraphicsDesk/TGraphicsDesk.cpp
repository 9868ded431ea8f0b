#include "GraphicsDesk/TGraphicsDesk.h"
#include "Desk/SquareCode.h"
#include "bcbAnsiString/StrUtils.h"

TDeskCallHook TGraphicsDesk::CallHook = nullptr;

namespace {
bcbAnsiString Flag(bool value)
{
    return bcbAnsiString(value ? 1 : 0);
}

bcbAnsiString RatingText(double rating)
{
    return HasRating(rating) ? bcbAnsiString(AnsiString().sprintf("%.3f", rating)) : bcbAnsiString("none");
}
}

bcbAnsiString MoveText(const TMoveUnit& move)
{
    return HistorySquareText(move.From) + "-" + HistorySquareText(move.To) + " kind " + bcbAnsiString(move.Kind) +
           " check " + bcbAnsiString(move.Check) + " special " + bcbAnsiString(move.Special) + " piece " +
           (move.Piece ? bcbAnsiString(move.Piece) : bcbAnsiString("-"));
}

TGraphicsDesk::TGraphicsDesk(int owner, const TPath& path, TGameSendProc send) : TDesk(owner, path, send)
{
    SetPosition(poScreenCenter);
    OnClose = TCloseEvent(this, &TGraphicsDesk::FormClose);
    SetBounds(0, 0, 800, 600);
    SetCaption("Шахматы");
    Show();
    Unlock();
    Constructed = true;
}

TGraphicsDesk::~TGraphicsDesk() = default;

void TGraphicsDesk::Record(const char* name, std::initializer_list<bcbAnsiString> args)
{
    if (!CallHook)
        return;
    bcbAnsiString call = bcbAnsiString(name) + "(";
    bool first = true;
    for (const bcbAnsiString& arg : args) {
        if (!first)
            call += "|";
        call += arg;
        first = false;
    }
    CallHook(this, call + ")");
}

bcbAnsiString TGraphicsDesk::PlayerText(const TPlayer* player)
{
    return player ? player->Name : bcbAnsiString("none");
}

void TGraphicsDesk::SendChat(const bcbAnsiString&, bool& sent)
{
    sent = true;
}

void TGraphicsDesk::SendConventions()
{
    ResetClocks();
    SetGameState(gsAgreed);
    for (TPlayer* player : {LightPlayer, DarkPlayer})
        if (player) {
            player->State = stSeated;
            UpdateStripState(player, IsOwnPlayer(player));
        }
    ShowConventions();
}

void TGraphicsDesk::SendQuit() {}

void TGraphicsDesk::SetGameState(unsigned char state)
{
    if (state == gameState_)
        return;
    gameState_ = state;
    if (state == gsConventions)
        ShowConventions();
    else if (state == gsRunning)
        EnableSuggestButtons(true);
    else if (state == gsClosing)
        Close();
}

void TGraphicsDesk::FormClose(TObject*, TCloseAction& action)
{
    action = caNone;
    if (ConfirmExit())
        return;
    action = caFree;
    SendQuit();
}

bool TGraphicsDesk::ConfirmExit()
{
    if (gameState_ != gsRunning || QuitConfirmed || Observer)
        return false;
    Record("ConfirmExit");
    return true;
}

void TGraphicsDesk::BeginTurn(unsigned char side, int seconds)
{
    SetSideToMove(side);
    if (seconds != -1)
        StartClock(seconds);
    Record("SetInputEnabled", {Flag(IsOwnTurn(side))});
}

bool TGraphicsDesk::IsOwnNick(const bcbAnsiString& name) const
{
    return name == GetPath().GetName();
}

bool TGraphicsDesk::IsOwnPlayer(const TPlayer* player) const
{
    return player && IsOwnNick(player->Name);
}

bool TGraphicsDesk::IsOwnTurn(unsigned char side) const
{
    return (side == 0 && IsOwnPlayer(LightPlayer)) || (side == 1 && IsOwnPlayer(DarkPlayer));
}

bool TGraphicsDesk::SendGameCommand(const bcbAnsiString& text)
{
    if (gameState_ == gsNone || gameState_ == gsClosing)
        return false;
    SendCommand(text);
    return true;
}

void TGraphicsDesk::BringToFront()
{
    Record("BringToFront");
    SetForegroundWindow(Handle());
}

void TGraphicsDesk::ShowMove(const TMoveUnit& move)
{
    Record("ShowMove", {MoveText(move)});
    ClearAllowedMoves();
    board_.LandMove(move, [this](const TMoveUnit& landing) { BoardFigureEvent(landing); });
}

void TGraphicsDesk::RefreshBoard()
{
    Record("RefreshBoard");
}

void TGraphicsDesk::ShowTransformDialog()
{
    Record("ShowTransformDialog");
}

void TGraphicsDesk::ClearDesk()
{
    ClearBoard();
    SuggestingPlayer = nullptr;
    Record("ClearDesk");
}

void TGraphicsDesk::BoardFigureEvent(const TMoveUnit& move)
{
    if (move.Kind == 1)
        AddFigureToCounter(move);
}

void TGraphicsDesk::AddFigureToCounter(const TMoveUnit& move)
{
    const TFigure* figure = GetFigure(move.To.File, move.To.Row);
    if (!figure) {
        ShowError("Method: TGraphicsDesk::AddFigureToCounter\nReason: Beat figure is null", "Внутренняя ошибка");
        return;
    }
    if (figure->Colour <= 1)
        Record("AddFigureToCounter", {bcbAnsiString(figure->Colour), bcbAnsiString(figure->Kind)});
}

void TGraphicsDesk::AddBeatenFigure(int colour, int kind)
{
    if (colour == 0 || colour == 1)
        Record("AddBeatenFigure", {bcbAnsiString(colour), bcbAnsiString(kind)});
}

void TGraphicsDesk::ShowError(const bcbAnsiString& text, const bcbAnsiString& caption)
{
    Record("ShowError", {text, caption});
}

void TGraphicsDesk::ShowException(const EChessExcept& e)
{
    ShowError(bcbAnsiString("Code: ") + bcbAnsiString(e.Code) + "\n" + "Place: " + e.Place + "\n" + "Reason: " + e.Reason,
              "Exception");
}

void TGraphicsDesk::GameOver(const TGameResult& result)
{
    StopClocks();
    Record("GameOver", {bcbAnsiString(result.Result), bcbAnsiString(result.Way), RatingText(result.LightRating),
                        RatingText(result.DarkRating), bcbAnsiString(result.Continue)});
}

void TGraphicsDesk::Question(const CQSuffix& suffix)
{
    QuestionSuffix = suffix;
    Record("Question", {suffix.ToText()});
}

void TGraphicsDesk::SuggestReceived(TPlayer* player, int offer)
{
    Record("SuggestReceived", {PlayerText(player), bcbAnsiString(offer)});
}

void TGraphicsDesk::ShowConventions()
{
    Record("ShowConventions");
}

void TGraphicsDesk::EnableSuggestButtons(bool enabled)
{
    Record("EnableSuggestButtons", {Flag(enabled)});
}

void TGraphicsDesk::SetPlayerStrip(TPlayer* player, bool own)
{
    Record("SetPlayerStrip", {PlayerText(player), Flag(own)});
}

void TGraphicsDesk::UpdateStripState(TPlayer* player, bool own)
{
    Record("UpdateStripState", {PlayerText(player), bcbAnsiString(player ? player->State : 0), Flag(own)});
}

bool TGraphicsDesk::PlayerLeft(TPlayer* player)
{
    Record("PlayerLeft", {PlayerText(player)});
    if (gameState_ < gsRunning || gameState_ == gsOver)
        return true;
    StopClocks();
    return false;
}

void TGraphicsDesk::PlayerConnectionLost(TPlayer* player, int seconds)
{
    Record("PlayerConnectionLost", {PlayerText(player), bcbAnsiString(seconds)});
    StopClocks();
}

void TGraphicsDesk::PlayerConnectionRestored(TPlayer* player)
{
    Record("PlayerConnectionRestored", {PlayerText(player)});
    StartClock(-1);
}

void TGraphicsDesk::SetClockTime(int side, int seconds)
{
    Record("SetClockTime", {bcbAnsiString(side), bcbAnsiString(seconds)});
}

void TGraphicsDesk::ResetClocks()
{
    SetClockTime(0, Conventions.PlayTime * 60);
    SetClockTime(1, Conventions.PlayTime * 60);
}

void TGraphicsDesk::StartClock(int seconds)
{
    if (seconds != -1)
        SetClockTime(sideToMove_, seconds);
    if (!LightPlayer || !DarkPlayer || LightPlayer->State != stAccepted || DarkPlayer->State != stAccepted)
        return;
    if (sideToMove_ <= 1)
        runningClock_ = sideToMove_;
}

void TGraphicsDesk::StopClocks()
{
    runningClock_ = -1;
}

void TGraphicsDesk::AddMoveToHistory(const bcbAnsiString& caption, const TMoveUnit& move)
{
    Record("AddMoveToHistory", {caption, MoveText(move)});
}

void TGraphicsDesk::AddChatLine(const bcbAnsiString& first, const bcbAnsiString& second, bool system,
                                const bcbAnsiString& message)
{
    Record("AddChatLine", {first, second, Flag(system), message});
}

void TGraphicsDesk::ObserverJoined(const bcbAnsiString& nick, bool own)
{
    Record("ObserverJoined", {nick, Flag(own)});
    if (!own)
        return;
    SetCaption("Шахматы :: наблюдатель");
    Observer = true;
    gameState_ = gsRunning;
}

void TGraphicsDesk::ObserverLeft(const bcbAnsiString& nick)
{
    Record("ObserverLeft", {nick});
}
