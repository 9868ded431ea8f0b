// The table's command processing: the error mapping, the words that pass a lock and the dispatcher.
#include <cstring>

#include "ArgWords.h"
#include "PrefExcept.h"
#include "ScoreLines.h"
#include "ServerError.h"
#include "TPlayer.h"
#include "TStatisticGame.h"
#include "TfrmPref.h"

namespace {

// State in which otherwise unmatched lines are parsed as conventions.
const unsigned char kGetConvention = 2;
// Together with rpsGameOver, marks a game after which only notices are still dispatched.
const unsigned char kGameClosed = 51;
// m_PoolMode value between LAST_TRICK and END_LAST_TRICK.
const unsigned char kLastTrickMode = 1;

// The score lines reach the table's seats through this.
class TTableScore : public IScoreTable {
public:
    // Gives TScoreLines the seats, accounts and drawing of the table through a reference only, so
    // an instance must not outlive the table.
    explicit TTableScore(TfrmPref& table) : table_(table) {}
    // Linear search by name; a name with no seat gives null.
    TAccount* AccountOf(const bcbAnsiString& name) override
    {
        for (TPlayer* player : table_.m_Players)
            if (player->GetName() == name)
                return &player->GetAccount();
        return nullptr;
    }
    unsigned char SeatOf(const bcbAnsiString& name) override { return table_.SeatOfPlayer(name); }
    // Reports whether a fourth player is seated.
    bool HasTopSeat() override { return table_.m_TopPlayer != nullptr; }
    void ShowError(const bcbAnsiString& caption, const bcbAnsiString& text) override
    {
        table_.ShowError(caption, text);
    }
    void ClearNewScoreMarks() override { table_.ClearNewScoreMarks(); }
    void DrawBullet() override { table_.DrawBullet(); }

private:
    TfrmPref& table_;
};

// The words that follow the block and state tests, in the dispatcher's order.
struct TCommandRow {
    // Matched against the command word by string equality in Run.
    const char* word;
    void (*handle)(TfrmPref& table, bcbAnsiString& args);
};

// Run scans the rows in order and stops at the first match. The notice words listed here are
// reached through DispatchNotice.
const TCommandRow kRows[] = {
    {"CONVENTIONS", [](TfrmPref& t, bcbAnsiString&) { t.OnConventionsBegin(); }},
    {"GAME_STARTED", [](TfrmPref& t, bcbAnsiString&) { t.OnGameStarted(); }},
    {"START_DEAL", [](TfrmPref& t, bcbAnsiString& a) { t.OnStartDeal(a); }},
    {"START_ROUND", [](TfrmPref& t, bcbAnsiString&) { t.OnStartRound(); }},
    {"YOUR_CARDS", [](TfrmPref& t, bcbAnsiString& a) { t.OnYourCards(a); }},
    {"SHIRT_BOUGHT", [](TfrmPref& t, bcbAnsiString&) { t.OnShirtBought(); }},
    {"SHIRT_CARDS", [](TfrmPref& t, bcbAnsiString& a) { t.OnShirtCards(a); }},
    {"WAITING_FOR_OFFER", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForOffer(a); }},
    {"OFFERS", [](TfrmPref& t, bcbAnsiString& a) { t.OnOffers(a); }},
    {"BOUGHT", [](TfrmPref& t, bcbAnsiString& a) { t.OnBought(a); }},
    {"FIRST_BOUGHT", [](TfrmPref& t, bcbAnsiString& a) { t.OnFirstBought(a); }},
    {"WAITING_FOR_DROP", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForDrop(a); }},
    {"WAITING_FOR_CALL", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForCall(a); }},
    {"CALLS", [](TfrmPref& t, bcbAnsiString& a) { t.OnCalls(a); }},
    {"REMIZE", [](TfrmPref& t, bcbAnsiString& a) { t.OnRemize(a); }},
    {"WAITING_FOR_WHIST", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForWhist(a, false); }},
    {"WAITING_FOR_HALF_WHIST", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForWhist(a, true); }},
    {"WAITING_FOR_PLAYING_SELF", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForPlaySelf(a); }},
    {"WHISTS", [](TfrmPref& t, bcbAnsiString& a) { t.OnWhists(a); }},
    {"PLAY_SELFS", [](TfrmPref& t, bcbAnsiString& a) { t.OnPlaySelfs(a); }},
    {"WAITING_FOR_PLAY_TYPE", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForPlayType(a); }},
    {"PLAY_TYPE_IS", [](TfrmPref& t, bcbAnsiString& a) { t.OnPlayTypeIs(a); }},
    {"WAITING_FOR_TAKE_BOUGHT", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForTakeBought(a); }},
    {"TAKE_BOUGHTS", [](TfrmPref& t, bcbAnsiString& a) { t.OnTakeBoughts(a); }},
    {"WAITING_FOR_CHOSE_HAND", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForChoseHand(a); }},
    {"HANDS", [](TfrmPref& t, bcbAnsiString& a) { t.OnHands(a); }},
    {"WAITING_FOR_MOVE", [](TfrmPref& t, bcbAnsiString& a) { t.OnWaitingForMove(a); }},
    {"MOVES", [](TfrmPref& t, bcbAnsiString& a) { t.OnMoves(a); }},
    {"GETS_TRICK", [](TfrmPref& t, bcbAnsiString& a) { t.OnGetsTrick(a); }},
    {"PLAY_END",
     [](TfrmPref& t, bcbAnsiString&) {
         // The score object is built for this line only and reads conventions, state and pool mode
         // from the table.
         TTableScore score(t);
         TScoreLines(score, t.m_Conventions, t.m_State, t.m_PoolMode).OnPlayEnd();
     }},
    {"REVEALS_CARDS", [](TfrmPref& t, bcbAnsiString& a) { t.OnRevealCards(a); }},
    {"GB_CHAT", [](TfrmPref& t, bcbAnsiString& a) { t.OnLobbyChat(a); }},
    {"CHAT_MSG", [](TfrmPref& t, bcbAnsiString& a) { t.OnChatMessage(a); }},
    {"GAME_JOINED", [](TfrmPref& t, bcbAnsiString&) { t.OnGameJoined(); }},
    {"LEFT_PLAYER_IS", [](TfrmPref& t, bcbAnsiString& a) { t.CreatePlayer(1, a); }},
    {"RIGHT_PLAYER_IS", [](TfrmPref& t, bcbAnsiString& a) { t.CreatePlayer(2, a); }},
    {"DOWN_PLAYER_IS", [](TfrmPref& t, bcbAnsiString& a) { t.CreatePlayer(0, a); }},
    {"TOP_PLAYER_IS", [](TfrmPref& t, bcbAnsiString& a) { t.CreatePlayer(3, a); }},
    {"GAME_INFO", [](TfrmPref& t, bcbAnsiString& a) { t.OnGameInfo(a); }},
    {"GAME_OVER", [](TfrmPref& t, bcbAnsiString& a) { t.OnGameOver(a); }},
    {"SUGGESTS", [](TfrmPref& t, bcbAnsiString& a) { t.OnSuggests(a); }},
    {"AGREES", [](TfrmPref& t, bcbAnsiString& a) { t.OnAgrees(a); }},
    {"NO_COMPROMICES", [](TfrmPref& t, bcbAnsiString& a) { t.OnNoCompromises(a); }},
    {"ERROR",
     [](TfrmPref& t, bcbAnsiString& a) {
         // toFront only brings the window forward, with no message. In either case the action
         // saved by KeepActionForRetry is taken back so it can be tried again.
         const TServerErrorView view = ReadServerError(a);
         if (view.toFront)
             SetForegroundWindow(t.Handle());
         else
             t.ShowError(view.caption, view.text);
         t.TakeBackAction();
     }},
    {"PLAYER_REPLACE", [](TfrmPref& t, bcbAnsiString& a) { t.OnPlayerReplace(a); }},
    {"SERVER_LOST", [](TfrmPref& t, bcbAnsiString&) { t.OnServerLost(); }},
    {"SERVER_RESTORE", [](TfrmPref& t, bcbAnsiString&) { t.OnServerRestore(); }},
    {"RESET_PARTY_TO_RECONNECT", [](TfrmPref& t, bcbAnsiString&) { t.OnResetToReconnect(); }},
    {"STAY_FORM", [](TfrmPref& t, bcbAnsiString&) { t.OnStayForm(); }},
    {"RESTORE_PARTY", [](TfrmPref& t, bcbAnsiString&) { t.OnRestoreParty(); }},
    {"DECIMAL_POINT", [](TfrmPref&, bcbAnsiString&) {}},
    {"OPT_SOUND", [](TfrmPref& t, bcbAnsiString& a) { t.OnOptSound(a); }},
};

// The words of the client's own notices, which come with an empty address.
const char* const kNotices[] = {"SERVER_LOST", "SERVER_RESTORE", "OPT_SOUND", "GB_CHAT"};

// The words handled at once while the table's input is held.
const char* const kPassLock[] = {"GB_CHAT", "CHAT_MSG", "DECIMAL_POINT", "UPD_STATE", "OPT_SOUND"};

// Words with no row are ignored silently.
void Run(TfrmPref& table, const bcbAnsiString& word, bcbAnsiString& args)
{
    for (const TCommandRow& row : kRows) {
        if (word == row.word) {
            row.handle(table, args);
            return;
        }
    }
}

}

bool TfrmPref::ProcessCommand(const TInputMessage& message)
{
    // Lines queued behind the close find a table that is going.
    if (m_Destroying)
        return true;
    // Read before dispatching, so the line that ends the game is still handled; after it only
    // notices are.
    const bool over = m_State.Is(rpsGameOver) || m_State.Is(kGameClosed);
    try {
        // A handled notice returns true and skips the command path.
        if (!DispatchNotice(message) && !over)
            DispatchCommand(message);
    } catch (const Pref_BadPlayer&) {
        // A line about a player who is not seated stops where the name was looked up.
    } catch (const GameServerExcept& e) {
        // ShowError is itself guarded, so no exception leaves the message handler.
        try {
            ShowError("Исключение", e.GetText());
        } catch (...) {
        }
    } catch (...) {
        try {
            ShowError("Неизвестное исключение", "");
        } catch (...) {
        }
    }
    // Every message counts as consumed, whatever happened.
    return true;
}

bool TfrmPref::CanProcessLocked(const TInputMessage& message)
{
    // Compares only as many characters as the incoming word has against each word in kPassLock.
    const char* word = message.Command.CStr();
    const size_t length = std::strlen(word);
    for (const char* text : kPassLock)
        if (std::strncmp(text, word, length) == 0)
            return true;
    return false;
}

bool TfrmPref::DispatchNotice(const TInputMessage& message)
{
    // Notices come with an empty Path; any addressed line goes on to DispatchCommand.
    if (!message.Path.IsEmpty())
        return false;
    for (const char* notice : kNotices) {
        if (message.Command == notice) {
            // A copy, since handlers take words off their args.
            bcbAnsiString args = message.Args;
            Run(*this, message.Command, args);
            return true;
        }
    }
    return false;
}

// The tests run in a fixed order that the modes rely on. The end markers are checked before
// m_PoolMode, so END_LAST_TRICK can leave last-trick mode; while that mode holds, every other line
// is a last-trick card.
void TfrmPref::DispatchCommand(const TInputMessage& message)
{
    const bcbAnsiString& word = message.Command;
    // The server took our last answer once another line of the deal comes; a chat line is none.
    if (word != "ERROR" && word != "CHAT_MSG")
        ForgetAction();
    bcbAnsiString args = message.Args;
    TTableScore table(*this);
    TScoreLines score(table, m_Conventions, m_State, m_PoolMode);
    if (word == "PARTY_DATA") {
        OnPartyData();
    } else if (word == "END_PARTY_DATA") {
        OnPartyDataEnd();
    } else if (word == "END_LAST_TRICK") {
        // Zero leaves last-trick mode, after which the stored trick is drawn.
        m_PoolMode = 0;
        if (m_Statistic)
            m_Statistic->DrawTrick();
    } else if (m_PoolMode == kLastTrickMode) {
        OnLastTrickLine(word, args);
    } else if (word == "LAST_TRICK") {
        // Enters last-trick mode; the following lines go to OnLastTrickLine.
        m_PoolMode = kLastTrickMode;
    } else if (word == "LOG_BOUGHT") {
        // These three are tested ahead of the score-block test, so they are not taken as score
        // lines while a block is open.
        OnLogBought(args);
    } else if (word == "TRICKS_TAKEN") {
        OnTricksTaken(args);
    } else if (word == "END_PARTY_POOL") {
        score.OnEndPartyPool();
    } else if (m_PoolMode == kScoreBlockMode) {
        score.OnScoreLine(word, args);
    } else if (word == "PARTY_POOL") {
        score.OnPartyPool(args);
    } else if (word == "UPD_STATE") {
        OnUpdateState(args);
    } else if (word == "QUIT_DIALOG_QUESTION") {
        OnQuitQuestion(args);
    } else if (word == "QUIT_DIALOG_UNIT") {
        OnQuitUnit(args);
    } else if (word == "QUIT_FINALLY") {
        OnQuitFinally(args);
    } else if (word == "PLAYED_TIME") {
        OnPlayedTime(args);
    } else if (word == "QUIT_MASK") {
        OnQuitMask(args);
    } else if (word == "END_PLAY_END") {
        OnPlayEndFinished();
    } else if (word == "PARTY_FINISH") {
        OnPartyFinish(args);
    } else if (word == "END_CONVENTIONS") {
        OnConventionsEnd();
    } else if (m_State.Is(kGetConvention)) {
        m_Conventions.ParseLine(word, args);
    } else if (m_State.Is(kGetPlayBullet)) {
        score.OnScoreLine(word, args);
    } else {
        // Only lines that no mode claims reach the command table.
        Run(*this, word, args);
    }
}
