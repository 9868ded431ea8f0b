#pragma once
#include "About/ChessContacts.h"
#include "ChessInterface/ChessLines.h"
#include "ChessSkin/TChessSkin.h"
#include "ProgramFolder/ProgramFolder.h"
#include "TPanelTbl/TPanelSkin.h"
#include "ChessInterface/EChessExcept.h"
#include "Desk/TPlayer.h"
#include "Desk/client/TClientDesk.h"
#include "QuitSuffix/CQSuffix.h"
#include "TDialogTbl/TDialogTbl.h"
#include "TGlTimer/TimerTypes.h"
#include "TTextDialog/TTextDialog.h"
#include <initializer_list>

class TGraphicsDesk;
class TFiguresDesk;
class TDialogTbl;
class TTransformDlg;
class TChessAbout;

// Posted by the window to itself to free one of its dialogs once the dialog's code has returned.
const UINT WM_FREE_EXIT_DIALOG = 1124;
const UINT WM_FREE_GAMEOVER_DIALOG = 1125;
const UINT WM_FREE_ABOUT = 1126;
const UINT WM_FREE_CONVENTIONS_DIALOG = 1127;
const UINT WM_FREE_ERROR_DIALOG = 1128;
const UINT WM_FREE_SUGGEST_DIALOG = 1129;
const UINT WM_FREE_QUESTION_DIALOG = 1130;
const UINT WM_FREE_TRANSFORM_DIALOG = 1134;
class TPanelTbl;
class TButtonTbl;
class TCaptionPanel;
class TChatTbl;
class TCtrlPanel;
class TEditTbl;
class TFigureCounter;
class TGridTbl;
class TSplitter;
class TUserStripTbl;
// Receives each call of the window's operations whose controls are not there yet, as
// "Name(argument|argument)".
using TDeskCallHook = void (*)(TGraphicsDesk* desk, const bcbAnsiString& call);

// The window of one chess party: the operations through which the protocol client shows the
// party and the player's actions reach the server.
class TGraphicsDesk : public TDesk {
public:
    // The owner argument is ignored. Throws EBaseExcept when the program's folder has no
    // "CHESS\chess.gfu".
    TGraphicsDesk(int owner, const TPath& path, TGameSendProc send);
    ~TGraphicsDesk() override;

    // Sets sent and sends nothing.
    virtual void SendChat(const bcbAnsiString& text, bool& sent);
    // Applies agreed conventions here: clocks, game state 2, both players seated.
    virtual void SendConventions();
    virtual void SendQuit();

    // State 1 opens the conventions, 3 enables the offers, 5 closes the window, which frees
    // itself; the current state again does nothing.
    void SetGameState(unsigned char state);
    // The side to move, its time (-1 keeps the shown time) and the mouse for the own turn.
    void BeginTurn(unsigned char side, int seconds);
    bool IsOwnNick(const bcbAnsiString& name) const;
    bool IsOwnPlayer(const TPlayer* player) const;
    bool IsOwnTurn(unsigned char side) const;
    // Sends the command unless the game state is 0 or 5; false when nothing was sent.
    bool SendGameCommand(const bcbAnsiString& text);
    void BringToFront();
    // Shows a made move: the board ends as the move leaves it.
    void ShowMove(const TMoveUnit& move);
    // The model's end of a shown move; done is told of it before the figure lands.
    void LandMove(const TMoveUnit& move, const TClosure<const TMoveUnit&>& done);
    void RefreshBoard();
    // The board's hand-off of a pawn dropped on its last rank: the promotion dialog.
    void ShowTransformDialog();
    // The promotion dialog's answer, given to the board; the dialog is freed afterwards.
    void TransformChosen(unsigned char kind);
    TTransformDlg* TransformDialog() const { return transformDialog_; }
    // Empties the board, its counts, the history and the pending offer.
    void ClearDesk();
    // Turns the board.
    void FlipBoard();
    // The board's report of a move that ends: a capture is counted.
    void BoardFigureEvent(const TMoveUnit& move);
    void AddFigureToCounter(const TMoveUnit& move);
    void AddBeatenFigure(int colour, int kind);

    void ShowError(const bcbAnsiString& text, const bcbAnsiString& caption);
    void ShowException(const EChessExcept& e);
    void GameOver(const TGameResult& result);
    void Question(const CQSuffix& suffix);
    void SuggestReceived(TPlayer* player, int offer);
    // Opens the conventions dialog unless it is open: editable with "Установить" while the
    // conventions are being agreed, read-only with "Ok" otherwise.
    void ShowConventions();
    // Stores and sends the chosen conventions while they are being agreed; frees the dialog.
    void ConventionsOkClick(TButtonTbl* button);
    TDialogTbl* ConventionsDialog() const { return conventionsDialog_; }
    void EnableSuggestButtons(bool enabled);
    // False when the window may close at once; true when the player is asked first.
    bool ConfirmExit();

    void SetPlayerStrip(TPlayer* player, bool own);
    void UpdateStripState(TPlayer* player, bool own);
    // True when no game runs, so the player may be deleted.
    bool PlayerLeft(TPlayer* player);
    void PlayerConnectionLost(TPlayer* player, int seconds);
    void PlayerConnectionRestored(TPlayer* player);

    void SetClockTime(int side, int seconds);
    // Both clocks to the play time.
    void ResetClocks();
    // Sets the mover's time (unless -1) and runs the mover's clock when both players are on line.
    void StartClock(int seconds);
    void StopClocks();
    // The side whose clock runs, -1 for none.
    int RunningClock() const { return lightClockTask_ != -1 ? 0 : darkClockTask_ != -1 ? 1 : -1; }

    void AddMoveToHistory(const bcbAnsiString& caption, const TMoveUnit& move);
    void AddChatLine(const bcbAnsiString& first, const bcbAnsiString& second, bool system, const bcbAnsiString& message);
    void ObserverJoined(const bcbAnsiString& nick, bool own);
    void ObserverLeft(const bcbAnsiString& nick);

    // The strip whose colour index is the side, null for none.
    TUserStripTbl* GetStripBySide(int side) const;
    // The strip of the player's colour; null (reported) for a null player.
    TUserStripTbl* GetPlayerStrip(const TPlayer* player);
    // The clock tasks' closure: a second off the clock whose task fired.
    void ClockTick(Timer::TTimerTask* task);
    static void AppendFigureLetter(int kind, bcbAnsiString& text);
    static void AppendSquare(const TDeskPos& square, bcbAnsiString& text);
    // Enter sends the chat edit's text as one line and empties the edit.
    void ChatKeyPress(TObject* sender, char& key);

    // Gives a dialog the chess dialog look: buttons, backgrounds, frames, caption bar.
    void SkinDialog(TDialogTbl* dialog);

    void Dispatch(TMessage& message) override;

    TPlayer* DarkPlayer = nullptr;
    TPlayer* LightPlayer = nullptr;
    TPlayer* SuggestingPlayer = nullptr;
    CQSuffix QuestionSuffix;
    bool QuitConfirmed = false;
    // The settings file that names the contacts and the server: the client's own.
    AnsiString SettingsPath = ProgramSettingsPath();
    bool Constructed = false;
    bool Observer = false;

    static TDeskCallHook CallHook;

    TFiguresDesk* FiguresDesk() const { return figuresDesk_; }
    TPanelTbl* CentrePanel() const { return centrePanel_; }
    TPanelTbl* LeftPanel() const { return leftPanel_; }
    TPanelTbl* RightPanel() const { return rightPanel_; }
    TPanelTbl* HistoryPanel() const { return historyPanel_; }
    TCaptionPanel* ChatPanel() const { return chatPanel_; }
    TCtrlPanel* ControlPanel() const { return controlPanel_; }
    TUserStripTbl* TopStrip() const { return topStrip_; }
    TUserStripTbl* BottomStrip() const { return bottomStrip_; }
    TFigureCounter* WhiteCounter() const { return whiteCounter_; }
    TFigureCounter* BlackCounter() const { return blackCounter_; }
    TEditTbl* ChatEdit() const { return chatEdit_; }
    TChatTbl* ChatView() const { return chatView_; }
    TGridTbl* HistoryGrid() const { return historyGrid_; }
    TChessSkin& Skin() { return skin_; }
    // The caption button under the pointer, -1 for none.
    int HotCaptionButton() const { return hotCaptionButton_; }
    bool FrameActive() const { return active_; }

    // Proposals: the user's through the proposal buttons, the other side's in the proposal dialog.
    void SendSuggest(int type);
    void ShowSuggest(TPlayer* player, int type);
    void ResetSuggestButtons();
    void ShowGameOver(const TGameResult& result);
    // Shows the about box unless it is shown.
    void ShowAbout();
    void AboutClosed(TObject* sender);
    TTextDialog* ErrorDialog() const { return errorDialog_; }
    TTextDialog* ExitDialog() const { return exitDialog_; }
    TTextDialog* ProposalDialog() const { return proposalDialog_; }
    TTextDialog* GameOverDialog() const { return gameOverDialog_; }
    TTextDialog* QuestionDialog() const { return questionDialog_; }
    TChessAbout* AboutBox() const { return aboutDialog_; }

private:
    // A hidden, skinned text dialog of 320 x 170 centred on the centre panel; throws ECSBadIndex
    // when the skin lacks the dialog items.
    TTextDialog* CreateTextDialog();
    // The dialog built when absent; false, the error shown, when the skin lacks the dialog items.
    bool MakeTextDialog(TTextDialog*& dialog, const char* method);
    // Shows the dialog above the window's panels.
    void Present(TDialogTbl* dialog);
    // A message box in place of the error dialog; no line is handled while it is up.
    void ShowErrorBox(const bcbAnsiString& text, const bcbAnsiString& caption);
    void ErrorOkClick(TButtonTbl* sender);
    void ExitNoClick(TButtonTbl* sender);
    void ExitYesClick(TButtonTbl* sender);
    void SuggestAcceptClick(TButtonTbl* sender);
    void SuggestRejectClick(TButtonTbl* sender);
    void ContinueYesClick(TButtonTbl* sender);
    void ContinueNoClick(TButtonTbl* sender);
    void QuestionOkClick(TButtonTbl* sender);

protected:
    // No system caption and menu: the window draws its own frame.
    void CreateParams(TCreateParams& params) override;
    void Record(const char* name, std::initializer_list<bcbAnsiString> args = {});
    static bcbAnsiString PlayerText(const TPlayer* player);

private:
    void FormClose(TObject* sender, TCloseAction& action);
    void LoadSkin();
    void CreatePanels();
    void ApplySkin();
    void FreePanels();
    void LayoutCentre(TObject* sender);

    // The frame, drawn by the window itself from skin items 0-3.
    void WMNCCalcSize(TMessage& message);
    void WMNCPaint(TMessage& message);
    void WMNCActivate(TMessage& message);
    void WMNCMouseMove(TMessage& message);
    // The pointer has left the frame: no caption button stays lit.
    void WMNCMouseLeave();
    // Throws ECSBadIndex for a frame item the skin lacks.
    void SetHotCaptionButton(int hot);
    void WMNCLButtonDown(TMessage& message);
    void WMSize(TMessage& message);
    void WMFreeDialog(TMessage& message);
    template <class T> static void FreeDialog(T*& dialog)
    {
        delete dialog;
        dialog = nullptr;
    }
    void LayoutLeft(TObject* sender);
    void LayoutChat(TObject* sender);
    void ButtonClick(TButtonTbl* button);
    // The bottom-strip skin to the bottom strip, the top-strip skin to the top one.
    void ApplyStripSkins();

    TChessSkin skin_;
    TPanelTbl* centrePanel_ = nullptr;
    TCtrlPanel* controlPanel_ = nullptr;
    TEditTbl* chatEdit_ = nullptr;
    TChatTbl* chatView_ = nullptr;
    TPanelTbl* rightPanel_ = nullptr;
    TCaptionPanel* chatPanel_ = nullptr;
    TPanelTbl* historyPanel_ = nullptr;
    TSplitter* rightSplitter_ = nullptr;
    TSplitter* formSplitter_ = nullptr;
    TGridTbl* historyGrid_ = nullptr;
    TPanelTbl* leftPanel_ = nullptr;
    TFigureCounter* blackCounter_ = nullptr;
    TFigureCounter* whiteCounter_ = nullptr;
    TUserStripTbl* bottomStrip_ = nullptr;
    TUserStripTbl* topStrip_ = nullptr;
    TFiguresDesk* figuresDesk_ = nullptr;

    int lightClockTask_ = -1;
    int darkClockTask_ = -1;
    bool active_ = false;
    int hotCaptionButton_ = -1;
    // The frame's missing skin items have been reported.
    bool frameReported_ = false;
    // The window grew for the board while its panels were being laid out; the outermost
    // WM_SIZE lays them out again.
    bool grown_ = false;
    bool sizing_ = false;

    // Modeless dialogs, each freed through the message posted to the window (1124-1130, 1134).
    TTextDialog* exitDialog_ = nullptr;
    TTextDialog* gameOverDialog_ = nullptr;
    TChessAbout* aboutDialog_ = nullptr;
    TDialogTbl* conventionsDialog_ = nullptr;
    TTextDialog* errorDialog_ = nullptr;
    TTextDialog* proposalDialog_ = nullptr;
    TTextDialog* questionDialog_ = nullptr;
    TTransformDlg* transformDialog_ = nullptr;
};

// "e2-e4 kind 0 check 0 special 0 piece -": the squares as the history writes them.
bcbAnsiString MoveText(const TMoveUnit& move);
