/*
 * Runs the window of one chess party on a TDesk. The constructor loads the skin from the program's
 * folder, then builds and skins the panels, undoing them if that fails. Moves go to the figures
 * desk when there is one; otherwise they land straight on the board model, whose landing report
 * feeds the capture counters. Modeless dialogs are freed only through messages the window posts to
 * itself. While CallHook is set, every recorded operation is also reported to it as text.
 */
#include "GraphicsDesk/TGraphicsDesk.h"
#include "Desk/SquareCode.h"
#include "EBaseExcept/EBaseExcept.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "GraphicsDesk/FigureCounter/TFigureCounter.h"
#include "TGlTimer/TGlTimer.h"
#include "TGridTbl/TGridTbl.h"
#include "TPanelTbl/TPanelTbl.h"
#include "TransformDlg/TTransformDlg.h"
#include "About/TChessAbout.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/MessageBox.h"
#include <string>

TDeskCallHook TGraphicsDesk::CallHook = nullptr;

namespace {
bcbAnsiString Flag(bool value)
{
    return bcbAnsiString(value ? 1 : 0);
}

const char* const kSkinName = "CHESS\\chess.gfu";

// The skin's path under the folder of the program.
std::string ProgramSkinPath()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // When the path fills the buffer, the folder starts empty; find_last_of then gives npos, npos
    // + 1 wraps to 0, and the skin name stands alone.
    std::string folder(path, length < MAX_PATH ? length : 0);
    folder.erase(folder.find_last_of('\\') + 1);
    return folder + kSkinName;
}

// The panel of the captured figures of that colour, null for another colour.
TFigureCounter* CounterOf(int colour, TFigureCounter* white, TFigureCounter* black)
{
    return colour == 0 ? white : colour == 1 ? black : nullptr;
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
    // The skin is loaded before the try, because no panels exist yet for a failure there to free,
    // so its exception propagates as it is.
    LoadSkin();
    try {
        SetBounds(0, 0, 800, 600);
        CreatePanels();
        ApplySkin();
    } catch (...) {
        // No destructor runs for a window that was never made whole.
        FreePanels();
        if (HandleAllocated())
            ReleaseWindowTimer(Handle());
        throw;
    }
    SetCaption("Шахматы");
    Show();
    Unlock();
    // Constructed turns true only once every step above has passed.
    Constructed = true;
}

TGraphicsDesk::~TGraphicsDesk()
{
    FreePanels();
    if (HandleAllocated())
        ReleaseWindowTimer(Handle());
}

void TGraphicsDesk::LoadSkin()
{
    skin_.SetIniPath("");
    const std::string path = ProgramSkinPath();
    try {
        skin_.SetCurrentSkinName(path.c_str());
    } catch (const EGfuFileNotFound& e) {
        // The texts name the skin as the module knows it, not by the folder it was found in.
        std::string text = e.GetText().CStr();
        const size_t at = text.find(path);
        if (at != std::string::npos)
            text.replace(at, path.size(), kSkinName);
        const std::string reason = "Reason: Skin not found\nReasonEx: " + text + "\nMethod: " + e.GetPlace().CStr();
        throw EBaseExcept(reason.c_str());
    }
    HDC dc = GetDC(Handle());
    try {
        skin_.CacheResources(dc, 0, 1000);
        skin_.BuildItems();
    } catch (const ECSBase&) {
        ShowMessageBox(Handle(), "Reason: Load skin FAILED\nMethod: TGraphicsDesk::TGraphicsDesk", "", MB_OK);
    } catch (...) {
        ReleaseDC(Handle(), dc);
        throw;
    }
    ReleaseDC(Handle(), dc);
}

void TGraphicsDesk::WMFreeDialog(TMessage& message)
{
    // Each message frees its own dialog and nulls the pointer, and unknown messages are ignored.
    // Freeing through posted messages keeps a dialog from being deleted while its own handler is
    // still running.
    switch (message.Msg) {
    case WM_FREE_EXIT_DIALOG:
        FreeDialog(exitDialog_);
        break;
    case WM_FREE_GAMEOVER_DIALOG:
        FreeDialog(gameOverDialog_);
        break;
    case WM_FREE_ABOUT:
        FreeDialog(aboutDialog_);
        break;
    case WM_FREE_CONVENTIONS_DIALOG:
        FreeDialog(conventionsDialog_);
        break;
    case WM_FREE_ERROR_DIALOG:
        FreeDialog(errorDialog_);
        break;
    case WM_FREE_SUGGEST_DIALOG:
        FreeDialog(proposalDialog_);
        break;
    case WM_FREE_QUESTION_DIALOG:
        FreeDialog(questionDialog_);
        break;
    case WM_FREE_TRANSFORM_DIALOG:
        FreeDialog(transformDialog_);
        break;
    default:
        break;
    }
}

void TGraphicsDesk::SkinDialog(TDialogTbl* dialog)
{
    TDialogSkin skin;
    // Items are looked up by skin ID; the caption item supplies both the bar image and the caption
    // colour.
    TChessSkinItem::GetButtonSkin(skin.Buttons, skin_.GetByID(24));
    skin.Background = skin_.GetByID(34)->GetBackground();
    skin.OuterBorder = skin_.GetByID(33)->GetBorder();
    skin.TextBackground = skin_.GetByID(36)->GetBackground();
    skin.InnerBorder = skin_.GetByID(35)->GetBorder();
    TChessSkinItem* caption = skin_.GetByID(37);
    skin.CaptionBar = caption->GetImageDup();
    skin.Separator = skin_.GetByID(90)->GetImageDup();
    skin.CaptionColor = caption->Colour(10);
    dialog->SetSkin(&skin);
}

void TGraphicsDesk::Record(const char* name, std::initializer_list<bcbAnsiString> args)
{
    if (!CallHook)
        return;
    // Example: Record("AddBeatenFigure", {"1", "3"}) reports AddBeatenFigure(1|3); a call with no
    // arguments reports Name().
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
    // gsAgreed has no branch in SetGameState, so the conventions are shown explicitly below.
    SetGameState(gsAgreed);
    // Each present player is seated and their strip refreshed, marked own when the window's nick
    // matches the player's.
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
    // Repeating the current state returns here, so the conventions are not opened twice and Close
    // is not called again.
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
    // caNone comes first so the window stays open while ConfirmExit asks; only a false answer
    // frees the window and sends the quit.
    action = caNone;
    if (ConfirmExit())
        return;
    action = caFree;
    SendQuit();
}

void TGraphicsDesk::BeginTurn(unsigned char side, int seconds)
{
    SetSideToMove(side);
    if (seconds != -1)
        StartClock(seconds);
    Record("SetInputEnabled", {Flag(IsOwnTurn(side))});
    if (figuresDesk_)
        figuresDesk_->SetInputEnabled(IsOwnTurn(side));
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
    // A side other than 0 or 1 is never own.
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
    // With a figures desk, the animation owns the move. Without one, the move lands on the model
    // at once and BoardFigureEvent counts captures.
    if (figuresDesk_) {
        figuresDesk_->AnimateMove(move);
        return;
    }
    ClearAllowedMoves();
    LandMove(move, TClosure<const TMoveUnit&>(this, &TGraphicsDesk::BoardFigureEvent));
}

void TGraphicsDesk::LandMove(const TMoveUnit& move, const TClosure<const TMoveUnit&>& done)
{
    // The lambda adapts the closure to the board's callback and holds done by reference, so done
    // has to live until board_ calls it.
    board_.LandMove(move, [&done](const TMoveUnit& landing) { done(landing); });
}

void TGraphicsDesk::RefreshBoard()
{
    Record("RefreshBoard");
    if (figuresDesk_)
        figuresDesk_->RefreshBoard();
}

void TGraphicsDesk::ShowTransformDialog()
{
    Record("ShowTransformDialog");
    if (transformDialog_)
        return;
    // The unique_ptr frees the dialog if skinning throws; transformDialog_ takes ownership only
    // once the dialog is complete.
    std::unique_ptr<TTransformDlg> dialog(new TTransformDlg(this, this));
    dialog->Hide();
    try {
        dialog->SetPictures(skin_.GetByID(9)->GetImageLevel(), skin_.GetByID(45)->GetBorder(), 0);
        SkinDialog(dialog.get());
    } catch (const ECSBase&) {
        ShowError("Method: TGraphicsDesk::ShowTransformDialog\nReason: The skin lacks the promotion dialog",
                  "Внутренняя ошибка");
        // The board still gets an answer for its pending promotion, fkPawn, even though no dialog
        // opens.
        if (figuresDesk_)
            figuresDesk_->PromotionChosen(fkPawn);
        return;
    }
    dialog->OnChoice = TTransformEvent(this, &TGraphicsDesk::TransformChosen);
    const int width = 320;
    const int height = 170;
    const TRect centre = centrePanel_ ? centrePanel_->BoundsRect() : TRect(0, 0, ClientWidth(), ClientHeight());
    // Example: a 480 x 400 centre panel at the origin puts the 320 x 170 dialog at 80, 115.
    dialog->SetBounds(centre.left + (centre.Width() - width) / 2, centre.top + (centre.Height() - height) / 2, width,
                      height);
    transformDialog_ = dialog.release();
    transformDialog_->Show();
    transformDialog_->BringToFront();
}

void TGraphicsDesk::TransformChosen(unsigned char kind)
{
    // This runs from the dialog's own OnChoice, so the dialog is freed through a posted message. A
    // false answer from the board leaves it open.
    if (!figuresDesk_ || figuresDesk_->PromotionChosen(kind))
        PostMessageA(Handle(), WM_FREE_TRANSFORM_DIALOG, 0, 0);
}

void TGraphicsDesk::ClearDesk()
{
    // The pick is cancelled before the model is cleared, and the figures desk is refreshed only
    // after the clear.
    if (figuresDesk_)
        figuresDesk_->CancelPick();
    ClearBoard();
    if (figuresDesk_)
        figuresDesk_->RefreshBoard();
    for (TFigureCounter* counter : {whiteCounter_, blackCounter_})
        if (counter)
            counter->Clear();
    if (historyGrid_)
        historyGrid_->Clear();
    SuggestingPlayer = nullptr;
    Record("ClearDesk");
}

void TGraphicsDesk::BoardFigureEvent(const TMoveUnit& move)
{
    // Only moves of kind 1 reach the counters.
    if (move.Kind == 1)
        AddFigureToCounter(move);
}

void TGraphicsDesk::AddFigureToCounter(const TMoveUnit& move)
{
    // LandMove reports the move before the figure lands, so the To square still holds the captured
    // figure.
    const TFigure* figure = GetFigure(move.To.File, move.To.Row);
    if (!figure) {
        ShowError("Method: TGraphicsDesk::AddFigureToCounter\nReason: Beat figure is null", "Внутренняя ошибка");
        return;
    }
    // Only colours 0 and 1 have counters; other colours return here before anything is recorded.
    if (figure->Colour > 1)
        return;
    Record("AddFigureToCounter", {bcbAnsiString(figure->Colour), bcbAnsiString(figure->Kind)});
    if (TFigureCounter* counter = CounterOf(figure->Colour, whiteCounter_, blackCounter_))
        counter->AddFigure(figure->Kind);
}

void TGraphicsDesk::AddBeatenFigure(int colour, int kind)
{
    // Unlike AddFigureToCounter, this call is recorded even for a colour that has no counter.
    Record("AddBeatenFigure", {bcbAnsiString(colour), bcbAnsiString(kind)});
    if (TFigureCounter* counter = CounterOf(colour, whiteCounter_, blackCounter_))
        counter->AddFigure(kind);
}
