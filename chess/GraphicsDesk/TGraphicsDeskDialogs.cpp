// The chess window's dialogs: errors, leaving, proposals, the end of a game, the question after
// a flight and the about box. Each is freed through the message that the window posts to itself.
#include "GraphicsDesk/TGraphicsDesk.h"
#include "About/ChessContacts.h"
#include "About/TChessAbout.h"
#include "Graphics/TFormatTextTbl/TFormatTextTbl.h"
#include "GraphicsDesk/CtrlPanel/TCtrlPanel.h"
#include "TPanelTbl/TPanelTbl.h"
#include "bcbAnsiString/StrUtils.h"
#include "vcl/MessageBox.h"
#include <memory>

namespace {


// Caption for the error boxes that report failures inside the window's own code rather than game
// events.
const char* const InternalError = "Внутренняя ошибка";

const char* const kResignCaption = "Проигрыш";
const char* const kDrawCaption = "Ничья";
const char* const kPostponeCaption = "Отложить";

void AddButton(TDialogTbl* dialog, const char* caption, const TButtonClickEvent& onClick)
{
    const DialogTbl::TButtonUnit unit{caption, onClick};
    dialog->AddButton(&unit);
}

// The first part of the game-over text, by the way the game ended and its result.
const char* GameOverHeadline(unsigned char way, unsigned char result)
{
    // Rows are indexed by the way the game ended and columns by the result: column 0 is a draw, 1
    // a win for white, 2 a win for black and 3 a postponed game. Only row 0 has a postponed entry;
    // rows 1 and 2 give the time-out and the mate or stalemate wordings.
    static const char* const lines[3][4] = {
        {"<font-size=14 font-name='Times New Roman' bold=Y>Партия окончена вничью!",
         "<font-size=14 font-name='Times New Roman' bold=N>Выиграли <bold=Y>белые!",
         "<font-size=14 font-name='Times New Roman' bold=N>Выиграли <bold=Y>черные!",
         "<font-size=14 font-name='Times New Roman' bold=N>Партия отложена!"},
        {"<font-size=14 font-name='Times New Roman' bold=Y>Ничья. <bold=N>Время вышло!",
         "<font-size=14 font-name='Times New Roman' bold=N>Время черных вышло. Выиграли <bold=Y>белые!",
         "<font-size=14 font-name='Times New Roman' bold=N>Время белых вышло. Выиграли <bold=Y>черные!", ""},
        {"<font-size=14 font-name='Times New Roman' bold=N>Партия закончена <bold=Y>патом!",
         "<font-size=14 font-name='Times New Roman' bold=N>Выиграли белые. Черным <bold=Y>мат!",
         "<font-size=14 font-name='Times New Roman' bold=N>Выиграли черные. Белым <bold=Y>мат!", ""},
    };
    // Values outside the table give an empty headline, as do way 1 or 2 with result 3. Way 2 with
    // result 1 picks row 2, column 1, while way 3 gives nothing.
    return way < 3 && result < 4 ? lines[way][result] : "";
}

// The name goes through Literal so that mark-up characters in it are shown as written, and the
// rating is printed with three decimals, so 1523.4 becomes 1523.400. player must not be null.
bcbAnsiString RatingLine(const char* lead, const TPlayer* player, double rating)
{
    return bcbAnsiString(lead) + "Рейтинг игрока '" + TFormatTextTbl::Literal(player->Name) + "': <bold=Y>" +
           FormatText("%.3f", rating);
}

}

// Builds a hidden, skinned 320×170 text dialog centred on centrePanel_, which must exist because
// it is dereferenced here. A centre panel of 0,0,800,600 gives left 400−160=240 and top
// 300−85=215. If SkinDialog throws, the unique_ptr deletes the dialog and the exception reaches
// the caller; on success the caller owns the result.
TTextDialog* TGraphicsDesk::CreateTextDialog()
{
    std::unique_ptr<TTextDialog> dialog(new TTextDialog(this, this));
    dialog->Hide();
    SkinDialog(dialog.get());
    const int width = 320;
    const int height = 170;
    const TRect centre = centrePanel_->BoundsRect();
    dialog->SetBounds(centre.left + centre.Width() / 2 - width / 2, centre.top + centre.Height() / 2 - height / 2,
                      width, height);
    return dialog.release();
}

// Reuses a dialog already held in the given slot, otherwise creates one. On any exception it
// reports the method's name through ShowError, leaves the slot null and returns false, so callers
// must stop when it fails.
bool TGraphicsDesk::MakeTextDialog(TTextDialog*& dialog, const char* method)
{
    if (dialog)
        return true;
    try {
        dialog = CreateTextDialog();
        return true;
    } catch (...) {
        ShowError(bcbAnsiString("Method: ") + method + "\nReason: The skin lacks the dialog", InternalError);
        return false;
    }
}

void TGraphicsDesk::Present(TDialogTbl* dialog)
{
    dialog->Show();
    dialog->BringToFront();
}

void TGraphicsDesk::ShowErrorBox(const bcbAnsiString& text, const bcbAnsiString& caption)
{
    // The box's loop would hand the party its next lines, and one of them may close the window.
    Lock();
    ShowMessageBox(HandleAllocated() ? Handle() : nullptr, text.CStr(), caption.CStr(), MB_OK | MB_ICONERROR);
    Unlock();
}

// Before construction has finished it uses a system message box. Afterwards it uses one
// errorDialog_, whose Ok button is added only when the dialog is first created, so repeated calls
// replace the caption and text without adding more buttons. Any exception on the way falls back to
// the message box.
void TGraphicsDesk::ShowError(const bcbAnsiString& text, const bcbAnsiString& caption)
{
    Record("ShowError", {text, caption});
    if (!Constructed) {
        ShowErrorBox(text, caption);
        return;
    }
    try {
        if (!errorDialog_) {
            std::unique_ptr<TTextDialog> dialog(CreateTextDialog());
            AddButton(dialog.get(), "Ok", TButtonClickEvent(this, &TGraphicsDesk::ErrorOkClick));
            errorDialog_ = dialog.release();
        }
        errorDialog_->SetCaption(caption);
        errorDialog_->SetText(" <font-size=13 font-name='Microsoft Sans Serif' bold=Т>" + text +
                              "\n\n<italic=Y font-size=11>По вопросам решения проблемы, обращайтесь на " +
                              ReadChessContacts(SettingsPath).SupportAddress + ". Спасибо.");
        Present(errorDialog_);
    } catch (...) {
        ShowErrorBox(text, caption);
    }
}

void TGraphicsDesk::ErrorOkClick(TButtonTbl*)
{
    PostMessageA(Handle(), WM_FREE_ERROR_DIALOG, 0, 0);
}

// Code is printed as a number, while Place and Reason go through Literal so their characters are
// not taken as mark-up. The result is three lines: Code, Place and Reason.
void TGraphicsDesk::ShowException(const EChessExcept& e)
{
    ShowError(bcbAnsiString("Code: ") + bcbAnsiString(e.Code) + "\n" + "Place: " + TFormatTextTbl::Literal(e.Place) +
                  "\n" + "Reason: " + TFormatTextTbl::Literal(e.Reason),
              "Exception");
}

// Returns false when no confirmation is needed, meaning the game is not running, leaving is
// already confirmed or the user only observes, so the caller may go on closing. Returns true to
// hold the close back while the dialog asks.
bool TGraphicsDesk::ConfirmExit()
{
    if (gameState_ != gsRunning || QuitConfirmed || Observer)
        return false;
    try {
        if (!exitDialog_)
            exitDialog_ = CreateTextDialog();
        exitDialog_->SetCaption("Выход");
        // The dialog is reused between questions: without clearing, each reopening would add
        // another pair of buttons.
        exitDialog_->ClearButtons();
        exitDialog_->SetText(" <font-size=14 font-name='Microsoft Sans Serif' bold=Y>Вы уверены что хотите выйти? "
                             "<font-size=12 italic=Y bold=N>\n\nВам будет засчитан проигрыш и записан побег.");
        AddButton(exitDialog_, "Нет", TButtonClickEvent(this, &TGraphicsDesk::ExitNoClick));
        AddButton(exitDialog_, "Да, убежать", TButtonClickEvent(this, &TGraphicsDesk::ExitYesClick));
        Present(exitDialog_);
    } catch (...) {
        // Leaving now would count as a flight that the player never confirmed: the window stays.
        ShowError("Получено неожиданное исключение", InternalError);
    }
    return true;
}

void TGraphicsDesk::ExitNoClick(TButtonTbl*)
{
    PostMessageA(Handle(), WM_FREE_EXIT_DIALOG, 0, 0);
}

void TGraphicsDesk::ExitYesClick(TButtonTbl*)
{
    // Set before Close so that ConfirmExit returns false this time and the close goes through.
    QuitConfirmed = true;
    Close();
}

void TGraphicsDesk::EnableSuggestButtons(bool enabled)
{
    // The resign, draw and postpone buttons are switched together. An observer has none of them to
    // change.
    Record("EnableSuggestButtons", {bcbAnsiString(enabled ? 1 : 0)});
    if (Observer || !controlPanel_)
        return;
    for (int entry : {TCtrlPanel::ceResign, TCtrlPanel::ceDraw, TCtrlPanel::cePostpone})
        controlPanel_->Button(entry)->SetEnabled(enabled);
}

void TGraphicsDesk::SendSuggest(int type)
{
    // Indexed by type minus one: type 1 sends the draw offer, 2 the lose offer, 3 the defer offer.
    // Any other type is ignored.
    static const char* const lines[] = {"SUGGEST DRAW", "SUGGEST LOSE", "SUGGEST DEFER"};
    if (type < 1 || type > 3)
        return;
    // The buttons are disabled only when the command actually went out. They come back when
    // SuggestReceived gets offer 0.
    if (SendGameCommand(lines[type - 1]))
        EnableSuggestButtons(false);
}

void TGraphicsDesk::SuggestReceived(TPlayer* player, int offer)
{
    // Offer 0 closes an offer round: the buttons are enabled again, their captions restored and
    // any pending proposal cleared.
    if (offer == 0) {
        EnableSuggestButtons(true);
        ResetSuggestButtons();
        return;
    }
    if (!player)
        return;
    // The player and the offer are kept for SuggestAcceptClick, which answers according to this
    // stored value.
    SuggestingPlayer = player;
    player->Offer = offer;
    ShowSuggest(player, offer);
}

void TGraphicsDesk::ShowSuggest(TPlayer* player, int type)
{
    // Offers from the user's own player and offers seen by an observer get no proposal dialog.
    if (!player || IsOwnPlayer(player) || Observer)
        return;
    static const char* const offers[] = {" закончить партию вничью", " закончить партию проигрышем",
                                         " отложить партию"};
    if (!MakeTextDialog(proposalDialog_, "TGraphicsDesk::ShowSuggest"))
        return;
    proposalDialog_->SetCaption("Предложение");
    proposalDialog_->ClearButtons();
    proposalDialog_->SetText("<font-size=14>Игрок " + TFormatTextTbl::Literal(player->Name) + " предлагает " +
                             (type >= 1 && type <= 3 ? offers[type - 1] : ""));
    AddButton(proposalDialog_, "Принять", TButtonClickEvent(this, &TGraphicsDesk::SuggestAcceptClick));
    AddButton(proposalDialog_, "Отклонить", TButtonClickEvent(this, &TGraphicsDesk::SuggestRejectClick));
    Present(proposalDialog_);
}

void TGraphicsDesk::SuggestAcceptClick(TButtonTbl*)
{
    // An Offer of −1 means nothing is pending. Offer 1 is answered with the draw command, 2 with
    // SUGGEST WIN and 3 with the defer command.
    if (SuggestingPlayer && SuggestingPlayer->Offer != -1) {
        switch (SuggestingPlayer->Offer) {
        case 1:
            SendGameCommand("SUGGEST DRAW");
            break;
        case 2:
            SendGameCommand("SUGGEST WIN");
            break;
        case 3:
            SendGameCommand("SUGGEST DEFER");
            break;
        default:
            ShowError("Reason: This suggest type not supported yed", InternalError);
        }
    }
    // Runs whatever was sent, so the stored offer is cleared and the proposal dialog freed even
    // when nothing was pending.
    ResetSuggestButtons();
}

void TGraphicsDesk::SuggestRejectClick(TButtonTbl*)
{
    SendGameCommand("SUGGEST NOCOMPROMISE");
    ResetSuggestButtons();
}

// Restores the three button captions, marks the suggesting player's offer as −1 and forgets that
// player. A proposal dialog, if any, is freed through a posted message rather than here.
void TGraphicsDesk::ResetSuggestButtons()
{
    if (controlPanel_) {
        controlPanel_->Button(TCtrlPanel::ceResign)->SetCaption(kResignCaption);
        controlPanel_->Button(TCtrlPanel::cePostpone)->SetCaption(kPostponeCaption);
        controlPanel_->Button(TCtrlPanel::ceDraw)->SetCaption(kDrawCaption);
    }
    if (SuggestingPlayer) {
        SuggestingPlayer->Offer = -1;
        SuggestingPlayer = nullptr;
    }
    if (proposalDialog_)
        PostMessageA(Handle(), WM_FREE_SUGGEST_DIALOG, 0, 0);
}

void TGraphicsDesk::GameOver(const TGameResult& result)
{
    // The clocks are stopped first so no tick follows the end. The suggest buttons are then
    // disabled and any pending offer dropped before the result is shown.
    StopClocks();
    EnableSuggestButtons(false);
    ResetSuggestButtons();
    ShowGameOver(result);
}

void TGraphicsDesk::ShowGameOver(const TGameResult& result)
{
    if (!MakeTextDialog(gameOverDialog_, "TGraphicsDesk::ShowGameOver"))
        return;
    gameOverDialog_->ClearButtons();
    gameOverDialog_->SetCaption("Конец");
    bcbAnsiString text = GameOverHeadline(result.Way, result.Result);
    if (LightPlayer && HasRating(result.LightRating))
        text += RatingLine(" <font-size=11 font-name='Microsoft Sans Serif' italic=N bold=N> \n\n", LightPlayer,
                           result.LightRating);
    if (DarkPlayer && HasRating(result.DarkRating))
        text += RatingLine("\n<bold=N>", DarkPlayer, result.DarkRating);
    // When the server allows no further game, or the user only observes, a single close button is
    // offered. Otherwise the text gains a question and two buttons.
    if (!result.Continue || Observer) {
        AddButton(gameOverDialog_, "Закрыть", TButtonClickEvent(this, &TGraphicsDesk::ContinueNoClick));
    } else {
        text += "\n\n<font-size=12 font-name='Times New Roman' italic=Y bold=N>Хотите сыграть еще партию?";
        AddButton(gameOverDialog_, "Еще партию", TButtonClickEvent(this, &TGraphicsDesk::ContinueYesClick));
        AddButton(gameOverDialog_, "Нет, закрыть", TButtonClickEvent(this, &TGraphicsDesk::ContinueNoClick));
    }
    gameOverDialog_->SetText(text);
    try {
        // A cell of skin item 5's bitmap becomes the dialog's icon only when the bitmap exists and
        // the cut piece has width.
        TImageLevel* const squares = skin_.GetByID(5)->GetImageLevel();
        if (squares && squares->GetBitmap()) {
            TRect source;
            squares->GetBitmapRect(11, 2, &source);
            TBitmapPiece icon;
            icon.Set(squares->GetBitmap(), source);
            if (icon.GetWidth() > 0)
                gameOverDialog_->SetIcon(&icon);
        }
    } catch (...) {
        // The dialog goes without its icon.
    }
    Present(gameOverDialog_);
}

void TGraphicsDesk::ContinueYesClick(TButtonTbl*)
{
    // A click arriving after the game-over dialog is gone sends nothing.
    if (!gameOverDialog_)
        return;
    SendGameCommand("CONTINUE YES");
    // The window stays open for the next game; only the dialog is freed.
    PostMessageA(Handle(), WM_FREE_GAMEOVER_DIALOG, 0, 0);
}

void TGraphicsDesk::ContinueNoClick(TButtonTbl*)
{
    SendGameCommand("CONTINUE NO");
    // Marks the leaving as confirmed, so ConfirmExit lets Close through without the flight
    // question.
    QuitConfirmed = true;
    Close();
}

void TGraphicsDesk::Question(const CQSuffix& suffix)
{
    if (!LightPlayer || !DarkPlayer)
        return;
    const auto gone = [](const TPlayer* player) {
        return player->State == stLeft || player->State == stConnectionLost;
    };
    // The dark player is checked first. When neither player has left or lost the connection, there
    // is nothing to ask and an error is shown instead.
    const TPlayer* player = gone(DarkPlayer) ? DarkPlayer : gone(LightPlayer) ? LightPlayer : nullptr;
    if (!player) {
        ShowError("Reason: Unknown situation\nMethod: TGraphicsDesk::Question", "Информация");
        return;
    }
    // The suffix is kept for QuestionOkClick, whose answer depends on its flag 5. The same flag
    // picks the text: set means the game is counted in the user's favour, clear means a draw.
    QuestionSuffix = suffix;
    if (!MakeTextDialog(questionDialog_, "TGraphicsDesk::Question"))
        return;
    questionDialog_->SetText("<font-size=14 font-name='Microsoft Sans Serif' bold=Y>Игрок " +
                             TFormatTextTbl::Literal(player->Name) + " убежал." +
                             (suffix[5] ? "\n\n<font-size=12 italic=Y bold=N>Партия будет рассчитана в вашу пользу"
                                        : "\n\n<font-size=12 italic=Y bold=N>Партия будет рассчитана ничьей"));
    questionDialog_->SetCaption("Вопрос игроку");
    questionDialog_->ClearButtons();
    AddButton(questionDialog_, "Ок", TButtonClickEvent(this, &TGraphicsDesk::QuestionOkClick));
    Present(questionDialog_);
}

void TGraphicsDesk::QuestionOkClick(TButtonTbl*)
{
    PostMessageA(Handle(), WM_FREE_QUESTION_DIALOG, 0, 0);
    CQSuffix answer;
    // The answer repeats only flag 5 of the question: a question with flag 5 set is answered with
    // flag 5 set, any other with an empty suffix.
    if (QuestionSuffix[5])
        answer.Set(5);
    SendCommand("ANSWER " + answer.ToText());
}

void TGraphicsDesk::ShowAbout()
{
    // A visible about box is only left as it is. A hidden one, or a new one, is positioned,
    // skinned and shown again.
    if (aboutDialog_ && aboutDialog_->Visible())
        return;
    try {
        if (!aboutDialog_) {
            std::unique_ptr<TChessAbout> about(new TChessAbout(this, this));
            about->Hide();
            SkinDialog(about.get());
            aboutDialog_ = about.release();
        }
    } catch (...) {
        ShowError("Method: TGraphicsDesk::ShowAbout\nReason: The skin lacks the dialog", InternalError);
        return;
    }
    const int width = 300;
    const int height = 150;
    // Centres the 300×150 box on centrePanel_ each time it is shown, so it follows a resized
    // window.
    const TRect centre = centrePanel_->BoundsRect();
    aboutDialog_->SetBounds(centre.left + centre.Width() / 2 - width / 2, centre.top + centre.Height() / 2 - height / 2,
                            width, height);
    // Closing the box posts WM_FREE_ABOUT through AboutClosed, so the next ShowAbout creates a new
    // one.
    aboutDialog_->OnClose = TNotifyEvent(this, &TGraphicsDesk::AboutClosed);
    aboutDialog_->SetContacts(ReadChessContacts(SettingsPath));
    TChessAboutSkin skin;
    try {
        skin.MailIcon = skin_.GetByID(100)->GetBitmap();
    } catch (const ECSBase&) {
        // No picture, no link.
    }
    try {
        TChessSkinItem* const colours = skin_.GetByID(38);
        skin.TextColour = colours->Colour(5);
        skin.Spare = colours->GetArgs()[7];
        skin.RowGap = colours->GetArgs()[8];
    } catch (...) {
        // The rows keep what was read: black text, no gap.
    }
    aboutDialog_->SetSkin(skin);
    Present(aboutDialog_);
}

void TGraphicsDesk::AboutClosed(TObject*)
{
    if (aboutDialog_)
        PostMessageA(Handle(), WM_FREE_ABOUT, 0, 0);
}
