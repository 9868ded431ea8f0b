/*
 * Handles the server's chess lines for one game. cmd_ProcessCommand routes each command word to a
 * cmd_ handler, which parses the line with the ChessLines functions and drives the desk inherited
 * from TGraphicsDesk. The handlers share the two player slots, SuggestingPlayer (which points into
 * them or is null), gameState_ and states_. The bracketing lines push and pop states_, and the
 * current state decides which other lines are applied. Outgoing MOVE, convention and QUIT texts
 * are built here and sent through the base class.
 */
#include "ChessInterface/client/TClientChess.h"
#include "Desk/SquareCode.h"
#include "Graphics/TFormatTextTbl/TFormatTextTbl.h"
#include "bcbAnsiString/StrUtils.h"
#include <algorithm>

namespace {
const char* const InternalError = "Внутренняя ошибка";
}

TClientChess::TClientChess(int owner, const TPath& path, TGameSendProc send) : TGraphicsDesk(owner, path, send)
{
    // The protocol version is announced as soon as the object is built.
    SendCommand(bcbAnsiString("PROTO ") + "1.1");
}

TClientChess::~TClientChess()
{
    // Both player objects are owned here and freed on destruction.
    DeletePlayers();
}

bool TClientChess::ProcessCommand(const TInputMessage& message)
{
    return cmd_ProcessCommand(message);
}

bool TClientChess::cmd_ProcessCommand(const TInputMessage& message)
{
    const bcbAnsiString& word = message.Command;
    const bcbAnsiString& args = message.Args;
    try {
        // PARTY_DATA and RESTORE_PARTY are tested before DropsLines, so they get through during a
        // restore. Every other line is then swallowed and reported as handled.
        if (word == "PARTY_DATA")
            cmd_PARTY_DATA(args);
        else if (word == "RESTORE_PARTY")
            cmd_RESTORE_PARTY(args);
        else if (states_.DropsLines())
            return true;
        else if (word == "WAIT_FOR_MOVE")
            cmd_WAIT_FOR_MOVE(args);
        else if (word == "MOVES")
            cmd_MOVES(args);
        else if (word == "STAY_FIGURES")
            cmd_STAY_FIGURES(args);
        else if (word == "FIGURES")
            cmd_FIGURES(args);
        else if (word == "GAME_STARTED")
            cmd_GAME_STARTED(message);
        else if (word == "GAME_JOINED")
            cmd_GAME_JOINED(message);
        else if (word == "OPPONENT")
            cmd_OPPONENT(message);
        else if (word == "CHAT_MSG")
            cmd_CHAT_MSG(message);
        else if (word == "GAME_OVER")
            cmd_GAME_OVER(args);
        else if (word == "ERROR")
            cmd_ERROR(args);
        else if (word == "ACCEPT_GAME")
            cmd_ACCEPT_GAME(args);
        else if (word == "UPD_STATE")
            cmd_UPD_STATE(args);
        else if (word == "START_CONVENTIONS")
            cmd_START_CONVENTIONS(args);
        else if (word == "END_CONVENTIONS")
            cmd_END_CONVENTIONS(args);
        else if (word == "QUESTION")
            cmd_QUESTION(args);
        else if (word == "END_PARTY_DATA")
            cmd_END_PARTY_DATA(args);
        else if (word == "BEATS_STAT")
            cmd_BEATS_STAT(args);
        else if (word == "TIME")
            cmd_TIME(args);
        else if (word == "SUGGESTS")
            cmd_SUGGESTS(args);
        else if (word == "SERVER_LOST")
            cmd_SERVER_LOST(args);
        else
            cmd_Other(message);
    } catch (const EChessExcept& e) {
        // A chess exception is shown and the line is reported as unhandled. Any other exception is
        // shown, but the line still counts as handled.
        ShowException(e);
        return false;
    } catch (...) {
        ShowError("Method: TClientChess::cmd_ProcessCommand\nReason: unknown exception", InternalError);
    }
    return true;
}

void TClientChess::PushState(unsigned char state)
{
    // A full stack drops the state and shows an error; a later pop for that state finds another
    // top and removes nothing.
    if (!states_.Push(state))
        ShowError("Method: TClientChess::PushState\nReason: Parse-state stack is full", InternalError);
}

void TClientChess::CreatePlayer(const bcbAnsiString& side, const bcbAnsiString& nick)
{
    // Only the full words LIGHT and DARK name a slot here, unlike GetPlayerBySideStr, which also
    // takes L and D.
    TPlayer** slot = side == "LIGHT" ? &LightPlayer : side == "DARK" ? &DarkPlayer : nullptr;
    if (!slot) {
        ShowError("Method: TClientChess::CreatePlayer\nReason: Unknown player side", InternalError);
        return;
    }
    TPlayer* player = new TPlayer(slot == &LightPlayer ? 0 : 1, nick);
    // The new player replaces any earlier one in the slot. SuggestingPlayer is cleared first when
    // it points at the old one, so it never points at freed memory.
    if (SuggestingPlayer == *slot)
        SuggestingPlayer = nullptr;
    delete *slot;
    *slot = player;
    const bool own = IsOwnPlayer(player);
    // During gsAgreed the newcomer starts seated, and its strip state is refreshed before the
    // strip is set.
    if (gameState_ == gsAgreed) {
        player->State = stSeated;
        UpdateStripState(player, own);
    }
    SetPlayerStrip(player, own);
}

TPlayer* TClientChess::GetPlayerByNick(const bcbAnsiString& nick)
{
    if (LightPlayer && LightPlayer->Name == nick)
        return LightPlayer;
    if (DarkPlayer && DarkPlayer->Name == nick)
        return DarkPlayer;
    throw EPlayerNotFound(EChessExcept::MakePlace("TClientChess::GetPlayerByNick", 49, ClientChessUnit),
                          bcbAnsiString("Player '") + nick + "' not found");
}

TPlayer* TClientChess::GetPlayerBySideStr(const bcbAnsiString& side)
{
    // Returns null for an empty slot; only an unknown side word throws.
    if (side == "L" || side == "LIGHT")
        return LightPlayer;
    if (side == "D" || side == "DARK")
        return DarkPlayer;
    throw EPlayerNotFound(EChessExcept::MakePlace("TClientChess::GetPlayerBySideStr", 62, ClientChessUnit),
                          bcbAnsiString("Player whith side '") + side + "' not found");
}

void TClientChess::DeletePlayers()
{
    // SuggestingPlayer can only point at one of the two players, so it is cleared before they are
    // freed.
    SuggestingPlayer = nullptr;
    delete LightPlayer;
    delete DarkPlayer;
    LightPlayer = nullptr;
    DarkPlayer = nullptr;
}

bool TClientChess::BothAccepted()
{
    // Both players must be present with State at least stAccepted; only then does the check also
    // set the game running.
    if (!LightPlayer || !DarkPlayer || LightPlayer->State < stAccepted || DarkPlayer->State < stAccepted)
        return false;
    SetGameState(gsRunning);
    return true;
}

void TClientChess::ReadAvailMoves(const bcbAnsiString& text)
{
    board_.ReadAvailMoves(text);
}

bool TClientChess::SendMove(const TDeskPos& from, const TDeskPos& to, char piece)
{
    // For example, a promotion gives "MOVE", the two squares and the piece letter, separated by
    // blanks; without a piece the third field is absent.
    bcbAnsiString text = bcbAnsiString("MOVE ") + SquareText(from) + " " + SquareText(to);
    if (piece)
        text += bcbAnsiString(" ") + bcbAnsiString(piece);
    SendCommand(text);
    return false;
}

void TClientChess::SendChat(const bcbAnsiString& text, bool& sent)
{
    TCustomGame::SendChat(text);
    sent = true;
}

void TClientChess::SendConventions()
{
    SendCommand("START_CONVENTIONS");
    // Conventions.Index is the cursor that GetLine reads, so it is stepped here and reset to 0
    // afterwards.
    for (Conventions.Index = 0; Conventions.Index < Conventions.Units.size(); ++Conventions.Index)
        SendCommand(Conventions.GetLine());
    Conventions.Index = 0;
    SendCommand("END_CONVENTIONS");
    TGraphicsDesk::SendConventions();
}

void TClientChess::SendQuit()
{
    SendGameCommand(bcbAnsiString("QUIT ") + CQSuffix().Set(0).ToText());
}

void TClientChess::cmd_PARTY_DATA(const bcbAnsiString&)
{
    // Pushing psPartyData ends the DropsLines filter of a restore; the desk is cleared for the
    // position that follows.
    PushState(psPartyData);
    ClearDesk();
}

void TClientChess::cmd_WAIT_FOR_MOVE(const bcbAnsiString& args)
{
    const TWaitLine line = ParseWaitLine(args);
    // Seconds is -1 when the line carries no clock.
    BeginTurn(line.Side, line.Seconds);
    ReadAvailMoves(line.Moves);
}

void TClientChess::cmd_MOVES(const bcbAnsiString& args)
{
    TMovesLine line;
    // A malformed line, or a move from an empty square, is reported, and nothing is recorded or
    // shown.
    if (!ParseMovesLine(args, line)) {
        ShowError("TClientChess::cmd_MOVES: Unknown command format", InternalError);
        return;
    }
    const bcbAnsiString missing = MissingFigureText(line, board_);
    if (!missing.IsEmpty()) {
        ShowError(missing, InternalError);
        return;
    }
    TPlayer* player = nullptr;
    try {
        player = GetPlayerBySideStr(line.Side);
    } catch (const EPlayerNotFound&) {
    }
    // Without a player only the history entry is skipped; the board still shows the steps.
    if (player)
        AddMoveToHistory(player->GetName(), line.Move);
    else
        ShowError("Method: TClientChess::cmd_MOVES\nReason: Can't find player", InternalError);
    // Castling shows two steps: the king's, then the rook's.
    for (int step = 0; step < line.StepCount; ++step)
        ShowMove(line.Steps[step]);
}

void TClientChess::cmd_STAY_FIGURES(const bcbAnsiString& args)
{
    // The desk is cleared before the word is checked, so an unknown word throws with the desk
    // already empty and not refreshed.
    ClearDesk();
    bcbAnsiString word;
    const int position = PositionWord(args, word);
    // STD sets the start position; LIGHT or DARK reads that colour's figures from the line.
    if (position == 2)
        SetStartPosition();
    else if (position >= 0)
        SetFigures(position, args);
    else
        ThrowPositionWord(word, __LINE__);
    RefreshBoard();
    // The new position may complete acceptance, and the clocks restart.
    BothAccepted();
    ResetClocks();
}

void TClientChess::cmd_FIGURES(const bcbAnsiString& args)
{
    // FIGURES applies only while party data is on top of the stack, and STD is refused because
    // only colour 0 or 1 is accepted.
    if (TopState() != psPartyData)
        return;
    bcbAnsiString word;
    const int colour = PositionWord(args, word);
    if (colour != 0 && colour != 1)
        ThrowPositionWord(word, __LINE__);
    SetFigures(colour, args);
    RefreshBoard();
}

void TClientChess::cmd_GAME_STARTED(const TInputMessage&)
{
    SetGameState(gsConventions);
}

void TClientChess::cmd_GAME_JOINED(const TInputMessage&) {}

void TClientChess::cmd_OPPONENT(const TInputMessage& message)
{
    bcbAnsiString side = message.Args;
    // OPPONENT gives the nick first, then the side.
    const bcbAnsiString nick = TakeWord(side);
    CreatePlayer(side, nick);
}

void TClientChess::cmd_CHAT_MSG(const TInputMessage& message)
{
    bcbAnsiString text = message.Args;
    const bcbAnsiString first = TakeWord(text);
    const bcbAnsiString second = TakeWord(text);
    // The first two words are passed separately; the rest, blanks included, is the message.
    AddChatLine(first, second, false, text);
}

void TClientChess::cmd_GAME_OVER(const bcbAnsiString& args)
{
    const TGameResult result = ParseGameOver(args);
    // Continue leaves the game in gsOver; otherwise it returns to gsNone.
    SetGameState(result.Continue ? gsOver : gsNone);
    GameOver(result);
}

void TClientChess::cmd_ERROR(const bcbAnsiString& args)
{
    int code = 0;
    bcbAnsiString text;
    ParseErrorLine(args, code, text);
    // Code 1213 only brings the window forward and shows nothing. Codes 1 and 2 replace the
    // server's text with fixed warnings that carry their own font mark-up. Any other text goes
    // through TFormatTextTbl::Literal.
    if (code == 1213) {
        BringToFront();
        return;
    }
    if (code != 1 && code != 2)
        text = TFormatTextTbl::Literal(text);
    else if (code == 1)
        text = "<font-size=11>У вас устаревшая версия программы-клиента, некоторые возможности в партии будут "
               "недоступны. Скачайте обновление.";
    else if (code == 2)
        text = "<font-size=11>Обнаружено, что используются разные версии программы-клиента. В связи с этим, в "
               "партии не будут доступны некоторые функции.";
    ShowError(text, "Сервер сообщает об ошибке");
}

void TClientChess::SetPlayerState(TPlayer* player, unsigned char state)
{
    // The state and the player's strip are always updated together.
    player->State = state;
    UpdateStripState(player, IsOwnPlayer(player));
}

void TClientChess::cmd_ACCEPT_GAME(const bcbAnsiString& args)
{
    bcbAnsiString answer = args;
    const bcbAnsiString side = TakeWord(answer);
    TPlayer* player = nullptr;
    try {
        player = GetPlayerBySideStr(side);
    } catch (const EPlayerNotFound&) {
        ShowError("Method: TClientChess::cmd_ACCEPT_GAME\nReason: Can't find player", InternalError);
        return;
    }
    // An empty slot for a known side is ignored without a message.
    if (!player)
        return;
    // Only the exact answer "Y" accepts; any other answer seats the player.
    SetPlayerState(player, answer == "Y" ? stAccepted : stSeated);
    BothAccepted();
}

void TClientChess::cmd_UPD_STATE(const bcbAnsiString& args)
{
    bcbAnsiString text = args;
    const bcbAnsiString nick = TakeWord(text);
    // Whatever fails in the branches, above all GetPlayerByNick on an unknown nick, is reported as
    // a missing player.
    try {
        const bcbAnsiString state = TakeWord(text);
        if (state == "OB") {
            ObserverJoined(nick, IsOwnNick(nick));
        } else if (state == "DO") {
            ObserverLeft(nick);
        } else if (state == "RU") {
            TPlayer* player = GetPlayerByNick(nick);
            player->State = stConnectionLost;
            // For RU the next word is skipped and the clock text follows; a missing clock counts
            // as 0 seconds.
            TakeWord(text);
            PlayerConnectionLost(player, std::max(ReadClockSeconds(text), 0));
        } else if (state == "ON") {
            TPlayer* player = GetPlayerByNick(nick);
            player->State = stAccepted;
            PlayerConnectionRestored(player);
        } else if (state == "DU") {
            TPlayer* player = GetPlayerByNick(nick);
            player->State = stLeft;
            // When PlayerLeft returns true, the player is freed and its slot emptied, with
            // SuggestingPlayer cleared first if it pointed there.
            if (PlayerLeft(player)) {
                TPlayer*& slot = player == LightPlayer ? LightPlayer : DarkPlayer;
                if (SuggestingPlayer == slot)
                    SuggestingPlayer = nullptr;
                delete slot;
                slot = nullptr;
            }
            // The game closes once each slot is empty or holds a player who left.
            if ((!LightPlayer || LightPlayer->State == stLeft) && (!DarkPlayer || DarkPlayer->State == stLeft))
                SetGameState(gsClosing);
        }
    } catch (...) {
        ShowError(bcbAnsiString("Player '") + TFormatTextTbl::Literal(nick) + "' not found", InternalError);
    }
}

void TClientChess::cmd_START_CONVENTIONS(const bcbAnsiString&)
{
    PushState(psConventions);
}

void TClientChess::cmd_END_CONVENTIONS(const bcbAnsiString&)
{
    PopState(psConventions);
    // The base class sends the conventions only outside party data.
    if (TopState() != psPartyData)
        TGraphicsDesk::SendConventions();
}

void TClientChess::cmd_QUESTION(const bcbAnsiString& args)
{
    Question(CQSuffix(args));
}

void TClientChess::cmd_RESTORE_PARTY(const bcbAnsiString&)
{
    // A restore starts afresh, whatever an earlier one, cut short, left on the stack.
    states_.Clear();
    // A fetch of the whole party follows; lines stay dropped until PARTY_DATA pushes psPartyData.
    PushState(psRestoring);
    SendCommand("FETCH_ALL_PARTY_DATA");
}

void TClientChess::cmd_END_PARTY_DATA(const bcbAnsiString&)
{
    // The pops run in the reverse order of the pushes, because each pop removes a state only when
    // it is on top.
    PopState(psPartyData);
    PopState(psRestoring);
    // A restored game runs with both players on line.
    for (TPlayer* player : {LightPlayer, DarkPlayer})
        if (player && player->State < stAccepted)
            SetPlayerState(player, stAccepted);
    // The game runs afterwards, whatever its earlier state.
    SetGameState(gsRunning);
}

void TClientChess::cmd_BEATS_STAT(const bcbAnsiString& args)
{
    if (TopState() != psPartyData)
        return;
    // Each item adds Count single figures; for example, a count of 3 calls AddBeatenFigure three
    // times.
    for (const TBeatsItem& item : ParseBeatsStat(args))
        for (int i = 0; i < item.Count; ++i)
            AddBeatenFigure(item.Colour, item.Kind);
}

void TClientChess::cmd_TIME(const bcbAnsiString& args)
{
    bcbAnsiString text = args;
    const bcbAnsiString side = TakeWord(text);
    // A missing clock is shown as 0 rather than -1.
    const int seconds = std::max(ReadClockSeconds(text), 0);
    if (side == "L")
        SetClockTime(0, seconds);
    else if (side == "D")
        SetClockTime(1, seconds);
    else
        ShowError(bcbAnsiString("Unknown player side '") + TFormatTextTbl::Literal(side) +
                      "'\nMethod: TClientChess::cmd_TIME",
                  InternalError);
}

void TClientChess::cmd_SUGGESTS(const bcbAnsiString& args)
{
    bcbAnsiString offer = args;
    const bcbAnsiString side = TakeWord(offer);
    TPlayer* player = nullptr;
    try {
        player = GetPlayerBySideStr(side);
    } catch (const EPlayerNotFound& e) {
        ShowError(bcbAnsiString("Reason: ") + TFormatTextTbl::Literal(e.Reason) + "\nMethod: TClientChess::cmd_SUGGESTS",
                  InternalError);
        return;
    }
    if (!player) {
        ShowError("Reason: Not find suggested player\nMethod: TClientChess::cmd_SUGGESTS", InternalError);
        return;
    }
    // The codes passed to SuggestReceived are LOSE 2, DRAW 1, DEFER 3 and NOCOMPROMISE 0; any
    // other word is reported.
    if (offer == "LOSE")
        SuggestReceived(player, 2);
    else if (offer == "DRAW")
        SuggestReceived(player, 1);
    else if (offer == "DEFER")
        SuggestReceived(player, 3);
    else if (offer == "NOCOMPROMISE")
        SuggestReceived(player, 0);
    else
        ShowError("Reason: Suggests unlike 'DRAW' and 'LOSE' not supported yet. Sorry\nMethod: TClientChess::cmd_SUGGESTS",
                  InternalError);
}

void TClientChess::cmd_SERVER_LOST(const bcbAnsiString&) {}

void TClientChess::cmd_Other(const TInputMessage& message)
{
    // Inside a conventions block every unrecognised command is stored under its command word;
    // elsewhere such commands are ignored.
    if (TopState() == psConventions)
        Conventions.Set(message.Command, message.Args);
}
