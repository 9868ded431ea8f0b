#pragma once
#include "ChessInterface/TParseStates.h"
#include "GraphicsDesk/TGraphicsDesk.h"

// The chess party window that the module makes for a party: reads the server's lines, keeps
// the players and sends the player's moves, chat, conventions and leaving.
class TClientChess : public TGraphicsDesk {
public:
    // The owner argument is ignored. Sends the protocol version.
    TClientChess(int owner, const TPath& path, TGameSendProc send);
    ~TClientChess() override;

    bool ProcessCommand(const TInputMessage& message) override;
    // Runs the handler of the command word; false after a chess exception.
    bool cmd_ProcessCommand(const TInputMessage& message);

    // A push beyond the stack's limit is dropped and reported.
    void PushState(unsigned char state);
    unsigned char TopState() const { return states_.Top(); }
    bool HasState(unsigned char state) const { return states_.Has(state); }
    unsigned char PopState(unsigned char state) { return states_.Pop(state); }

    void CreatePlayer(const bcbAnsiString& side, const bcbAnsiString& nick);
    // EPlayerNotFound when neither player has the nick.
    TPlayer* GetPlayerByNick(const bcbAnsiString& nick);
    // The slot of "L"/"LIGHT" or "D"/"DARK" (none when empty); EPlayerNotFound for another word.
    TPlayer* GetPlayerBySideStr(const bcbAnsiString& side);
    void DeletePlayers();
    // Game state 3 when both players have accepted.
    bool BothAccepted();
    void ReadAvailMoves(const bcbAnsiString& text);

    bool SendMove(const TDeskPos& from, const TDeskPos& to, char piece) override;
    void SendChat(const bcbAnsiString& text, bool& sent) override;
    void SendConventions() override;
    void SendQuit() override;

    void cmd_PARTY_DATA(const bcbAnsiString& args);
    void cmd_WAIT_FOR_MOVE(const bcbAnsiString& args);
    void cmd_MOVES(const bcbAnsiString& args);
    void cmd_STAY_FIGURES(const bcbAnsiString& args);
    void cmd_FIGURES(const bcbAnsiString& args);
    void cmd_GAME_STARTED(const TInputMessage& message);
    void cmd_GAME_JOINED(const TInputMessage& message);
    void cmd_OPPONENT(const TInputMessage& message);
    void cmd_CHAT_MSG(const TInputMessage& message);
    void cmd_GAME_OVER(const bcbAnsiString& args);
    void cmd_ERROR(const bcbAnsiString& args);
    void cmd_ACCEPT_GAME(const bcbAnsiString& args);
    void cmd_UPD_STATE(const bcbAnsiString& args);
    void cmd_START_CONVENTIONS(const bcbAnsiString& args);
    void cmd_END_CONVENTIONS(const bcbAnsiString& args);
    void cmd_QUESTION(const bcbAnsiString& args);
    void cmd_RESTORE_PARTY(const bcbAnsiString& args);
    void cmd_END_PARTY_DATA(const bcbAnsiString& args);
    void cmd_BEATS_STAT(const bcbAnsiString& args);
    void cmd_TIME(const bcbAnsiString& args);
    void cmd_SUGGESTS(const bcbAnsiString& args);
    void cmd_SERVER_LOST(const bcbAnsiString& args);
    // Stores the line as a convention inside START_CONVENTIONS; ignores it otherwise.
    void cmd_Other(const TInputMessage& message);

private:
    void SetPlayerState(TPlayer* player, unsigned char state);

    TParseStates states_;
};
