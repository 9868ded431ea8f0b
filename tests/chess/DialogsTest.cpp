// The chess window's dialogs as the server's lines and the player's presses bring them: the
// error dialog, the question before leaving, proposals both ways, the end of a game and the
// question after a flight; what each shows, its buttons, and the line each button sends.
#include "DialogFixture.h"
#include "About/ChessContacts.h"
#include "GraphicsDesk/CtrlPanel/TCtrlPanel.h"
#include "support/Boxes.h"
#include <regex>

namespace {

// The caption of the server's error dialog. The tests also look windows up by it with FindWindowA,
// so it must match the window text exactly.
const std::string ServerCaption = "Сервер сообщает об ошибке";

// Builds the expected dialog text for an error body: a bold heading run holding the body, two line
// breaks, then an italic note that appends the support address from TChessContacts. A change to
// the markup of the window's error text must be made here too, or every error case fails.
std::string ErrorText(const std::string& body)
{
    return " <font-size=13 font-name='Microsoft Sans Serif' bold=Т>" + body +
           "\n\n<italic=Y font-size=11>По вопросам решения проблемы, обращайтесь на " +
           TChessContacts().SupportAddress.CStr() + ". Спасибо.";
}

std::string WithoutLineNumber(const std::string& text)
{
    // The exception text carries the source line of the throw, and that number moves with any
    // edit. The pattern turns ";line: 412" into ";line: #" so the expected text stays fixed. Only
    // the digits after ";line: " are replaced, so "Code: 0" stays as it is.
    return std::regex_replace(text, std::regex(";line: [0-9]+"), ";line: #");
}

// Each case feeds one server line and checks the error dialog's caption, text, single Ok button
// and place. It then saves a screenshot and presses Ok. The dialog must be gone afterwards, so the
// next case gets a new one.
TEST_F(Dialogs, ErrorDialogShowsTheServersTextsAndOkFreesIt)
{
    struct Case {
        const char* name;
        const char* line;
        std::string caption;
        std::string body;
    };
    // ERROR 1 and ERROR 2 carry no text of their own and get fixed texts. ERROR 77 shows the text
    // after the colon. A GAME_OVER with an unknown code raises an exception, whose dialog is
    // captioned "Exception".
    const Case cases[] = {
        {"error-1", "ERROR 1:", ServerCaption,
         "<font-size=11>У вас устаревшая версия программы-клиента, некоторые возможности в партии будут недоступны. "
         "Скачайте обновление."},
        {"error-2", "ERROR 2:", ServerCaption,
         "<font-size=11>Обнаружено, что используются разные версии программы-клиента. В связи с этим, в партии не "
         "будут доступны некоторые функции."},
        {"error-77", "ERROR 77:Стол закрыт", ServerCaption, "Стол закрыт"},
        // The server's text shows as sent: its "<" opens no tag.
        {"error-markup", "ERROR 77:<bold=Y>Стол <font-size=40>закрыт", ServerCaption,
         "\x8B" "bold=Y>Стол \x8B" "font-size=40>закрыт"},
        {"exception", "GAME_OVER XG", "Exception",
         "Code: 0\nPlace: method: TClientChess::cmd_GAME_OVER ;line: # ;file: chess\\ChessInterface\\client\\"
         "TClientChess\nReason: wait \x8B" "N|D|L|F>. Got unsexpected: X"},
    };
    for (const Case& c : cases) {
        Feed(c.line);
        TTextDialog* dialog = chess_->ErrorDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_TRUE(dialog->Visible()) << c.name;
        EXPECT_EQ(dialog->GetCaption().CStr(), c.caption) << c.name;
        EXPECT_EQ(WithoutLineNumber(Text(dialog)), ErrorText(c.body)) << c.name;
        EXPECT_EQ(Buttons(dialog), Lines{"Ok"}) << c.name;
        EXPECT_EQ(dialog->Width(), 320) << c.name;
        // The width is fixed at 320, and the dialog is placed by offsets of 160 and 85 from the
        // centre panel's middle. For a centre panel at left 0 and 600 wide, the left must be 0 +
        // 300 - 160 = 140.
        const TRect centre = chess_->CentrePanel()->BoundsRect();
        EXPECT_EQ(dialog->Left(), centre.left + centre.Width() / 2 - 160) << c.name;
        EXPECT_EQ(dialog->Top(), centre.top + centre.Height() / 2 - 85) << c.name;
        Shot(c.name);
        // Ok must free the dialog and not only hide it, so ErrorDialog() is expected to be null
        // afterwards.
        Press(dialog, "Ok");
        EXPECT_EQ(chess_->ErrorDialog(), nullptr) << c.name;
    }
    // Nothing was taken before the loop, so the errors and their Ok presses send nothing beyond
    // this single protocol line.
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 PROTO 1.1"});

    // A second error while the first is shown takes over the same dialog.
    Feed(Lines{"ERROR 77:Стол закрыт", "ERROR 78:Нет места"});
    // Both lines are fed in one call, so the second arrives while the first is shown, and the
    // dialog shows only the second text.
    TTextDialog* dialog = chess_->ErrorDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog), ErrorText("Нет места"));
    EXPECT_EQ(Buttons(dialog), Lines{"Ok"});
    // FindWindowExA looks among the chess window's children after the dialog for one with the
    // server caption. A null result means no second error dialog was made.
    EXPECT_EQ(FindWindowExA(chess_->Handle(), dialog->Handle(), nullptr, ServerCaption.c_str()), nullptr);
}

TEST_F(Dialogs, Error1213OnlyBringsTheWindowToTheFront)
{
    // Taken first to drop the calls recorded earlier, so the comparison sees only what ERROR 1213
    // caused.
    TakeCalls();
    Feed("ERROR 1213:x");
    EXPECT_EQ(chess_->ErrorDialog(), nullptr);
    // ERROR 1213 opens no dialog, and BringToFront() is the only call it leaves.
    EXPECT_EQ(TakeCalls(), Lines{"BringToFront()"});
    Shot("error-1213");
}

TEST_F(Dialogs, LeavingAsksOnlyAPlayerWhileTheGameRuns)
{
    // The line sent on leaving. A departure without a question and a confirmed flight both send
    // it.
    const std::string quit = "COMMAND CHESS 1 7 QUIT +-----";
    Lines game = GameLines();
    Lines over = GameLines();
    over.push_back("GAME_OVER LG Y");
    struct Case {
        const char* name;
        Lines lines;
        bool asks;
        Lines sent; // on leaving without a question
    };
    // Only a running game with the user as a seated player asks a question. With no lines fed,
    // nothing is sent at all. Seats taken before the game is accepted, an observer and a finished
    // game all leave at once with the quit line.
    const Case cases[] = {
        {"no game", {}, false, {}},
        {"seats taken", {"START_CONVENTIONS", "END_CONVENTIONS", "OPPONENT alice LIGHT", "OPPONENT bob DARK"}, false,
         {quit}},
        {"observer", {"UPD_STATE alice OB", "OPPONENT bob LIGHT", "OPPONENT carol DARK"}, false, {quit}},
        {"game over", over, false, {quit}},
        {"game", game, true, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from a new window, because leaving frees the old one and fed lines
        // would carry over.
        Reopen();
        Feed(c.lines);
        // Drops the lines sent while feeding, so only what the exit press causes is compared.
        TakeSent();
        Press(chess_->ControlPanel()->Button(TCtrlPanel::ceExit));
        if (!c.asks) {
            // Leaving without a question frees the window, and the fixture's pointer is expected
            // to turn null within 2 seconds.
            EXPECT_TRUE(testenv::WaitFor([this] { return chess_ == nullptr; }, 2000)) << c.name;
            EXPECT_EQ(TakeSent(), c.sent) << c.name;
            continue;
        }
        ASSERT_NE(chess_, nullptr) << c.name;
        TTextDialog* dialog = chess_->ExitDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_TRUE(dialog->Visible());
        EXPECT_EQ(dialog->GetCaption(), bcbAnsiString("Выход"));
        EXPECT_EQ(Text(dialog), " <font-size=14 font-name='Microsoft Sans Serif' bold=Y>Вы уверены что хотите выйти? "
                                "<font-size=12 italic=Y bold=N>\n\nВам будет засчитан проигрыш и записан побег.");
        EXPECT_EQ(Buttons(dialog), (Lines{"Нет", "Да, убежать"}));
        Shot("exit");
        // "Нет" closes the question but keeps the window and sends nothing, so a second exit press
        // must ask again.
        Press(dialog, "Нет");
        ASSERT_NE(chess_, nullptr);
        EXPECT_EQ(chess_->ExitDialog(), nullptr);
        EXPECT_TRUE(TakeSent().empty());

        Press(chess_->ControlPanel()->Button(TCtrlPanel::ceExit));
        ASSERT_NE(chess_->ExitDialog(), nullptr);
        EXPECT_TRUE(TakeSent().empty());
        // Only the confirmed flight sends the quit line and frees the window.
        Press(chess_->ExitDialog(), "Да, убежать");
        EXPECT_TRUE(testenv::WaitFor([this] { return chess_ == nullptr; }, 2000));
        EXPECT_EQ(TakeSent(), Lines{quit});
    }
}

TEST_F(Dialogs, AQuestionBeforeLeavingThatCannotBeBuiltKeepsTheWindowOpen)
{
    // The skin written without item 37 is read when the window is made, so Reopen comes between
    // the two writes. The full skin is written back at once, so later windows are built from it.
    chessskin::WriteProgramChessSkin(chessskin::TFault::NoItem37);
    Reopen();
    chessskin::WriteProgramChessSkin();
    Feed(GameLines());
    TakeSent();
    TakeCalls();
    // Records the message boxes and answers them, so a box cannot block the test.
    testenv::ScopedBoxAnswer boxes;
    Press(chess_->ControlPanel()->Button(TCtrlPanel::ceExit));
    testenv::Pump(50);
    ASSERT_NE(chess_, nullptr);
    EXPECT_TRUE(IsWindowVisible(chess_->Handle()));
    // The exit was never confirmed, so the flag stays false and no quit line goes out.
    EXPECT_FALSE(chess_->QuitConfirmed);
    EXPECT_TRUE(TakeSent().empty()) << "no flight is recorded that the player did not confirm";
    // Without the dialogs' skin the error goes to a message box.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Получено неожиданное исключение");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Внутренняя ошибка");
    // Only the MB_ICONERROR bits of the flags are compared, which leaves other flags, such as the
    // button set, free.
    EXPECT_EQ(boxes.Boxes()[0].flags & MB_ICONERROR, UINT(MB_ICONERROR));
    EXPECT_EQ(TakeCalls("ShowError"), Lines{"ShowError(Получено неожиданное исключение|Внутренняя ошибка)"});
}

// Told when the window goes, and whether the server's error box was up then.
struct DestroyWatch {
    // Points at the fixture's chess_. It is cleared on destruction so the fixture does not touch
    // the freed window.
    TClientChess** window;
    bool gone = false;
    bool underBox = false;
    void Destroyed(TCustomGame*)
    {
        gone = true;
        // Checked at the moment of destruction. A top-level window with the server caption still
        // up means the window was freed from inside the box's loop.
        underBox = FindWindowA(nullptr, ServerCaption.c_str()) != nullptr;
        *window = nullptr;
    }
};

TEST_F(Dialogs, AReleaseWaitingUnderTheErrorBoxFreesTheWindowOnlyOnceTheBoxIsAnswered)
{
    // Without the dialogs' skin the error goes to a real box, whose loop meets the window's
    // release: both players have left earlier in the same batch.
    chessskin::WriteProgramChessSkin(chessskin::TFault::NoItem37);
    Reopen();
    chessskin::WriteProgramChessSkin();
    Feed(GameLines());
    DestroyWatch watch{&chess_};
    // Hooked before the lines are posted, so a destruction during the batch is seen.
    chess_->OnGameDestroy = TGameDestroyEvent(&watch, &DestroyWatch::Destroyed);
    // Answers the process's dialog boxes with IDOK and records each one, in place of a user.
    testenv::DialogAnswerer answerer(GetCurrentProcessId(), IDOK, 200);
    // PostInput queues the lines instead of feeding them, so all four are handled in one batch
    // from the message loop. Both players leave, then the error opens its box, then a chat line
    // follows.
    for (const char* line : {"UPD_STATE bob DU", "UPD_STATE alice DU", "ERROR 5:Нет места", "CHAT_MSG bob пока"})
        chess_->PostInput(TInputMessage(chess_->GetPath(), line));
    // Waits up to 10 seconds for the window to be freed. A false underBox means the release waited
    // until the box was answered.
    ASSERT_TRUE(testenv::WaitFor([&] { return watch.gone; }, 10000));
    EXPECT_FALSE(watch.underBox) << "the window was freed while its box was up";
    ASSERT_EQ(answerer.Boxes().size(), 1u);
    EXPECT_EQ(answerer.Boxes()[0].caption, ServerCaption);
}

TEST_F(Dialogs, TheUsersProposalsAndTheirRefusal)
{
    Feed(GameLines());
    TakeSent();
    TCtrlPanel* panel = chess_->ControlPanel();
    // The three buttons that make a proposal. While one proposal is pending, all three are
    // expected to be disabled.
    const int proposals[] = {TCtrlPanel::ceResign, TCtrlPanel::ceDraw, TCtrlPanel::cePostpone};
    struct Case {
        int button;
        const char* sent;
        const char* asking;
        const char* idle;
    };
    const Case cases[] = {
        {TCtrlPanel::ceDraw, "COMMAND CHESS 1 7 SUGGEST DRAW", "Ничья [запрос]", "Ничья"},
        {TCtrlPanel::ceResign, "COMMAND CHESS 1 7 SUGGEST LOSE", "Проигрыш [запрос]", "Проигрыш"},
        {TCtrlPanel::cePostpone, "COMMAND CHESS 1 7 SUGGEST DEFER", "Отожить [запрос]", "Отложить"},
    };
    for (const Case& c : cases) {
        for (int button : proposals)
            ASSERT_TRUE(panel->Button(button)->IsEnabled()) << c.sent;
        // Pressing sends the SUGGEST line and marks the pressed button as waiting through its
        // caption.
        Press(panel->Button(c.button));
        EXPECT_EQ(TakeSent(), Lines{c.sent});
        EXPECT_EQ(panel->Button(c.button)->GetCaption(), bcbAnsiString(c.asking));
        for (int button : proposals)
            EXPECT_FALSE(panel->Button(button)->IsEnabled()) << c.sent;
        if (c.button == TCtrlPanel::ceDraw)
            Shot("proposal-sent");
        // The server's refusal of the user's proposal restores the caption and opens no dialog.
        // The next case then needs all three buttons enabled again.
        Feed("SUGGESTS L NOCOMPROMISE");
        EXPECT_EQ(panel->Button(c.button)->GetCaption(), bcbAnsiString(c.idle));
        EXPECT_EQ(chess_->ProposalDialog(), nullptr);
        EXPECT_TRUE(TakeSent().empty());
    }
    for (int button : proposals)
        EXPECT_TRUE(panel->Button(button)->IsEnabled());
}

TEST_F(Dialogs, TheOpponentsProposalsAndTheAnswers)
{
    Feed(GameLines());
    TakeSent();
    struct Case {
        const char* line;
        const char* offer;
        // The value the dark player's Offer must hold while the dialog is up: 1 for a draw, 2 for
        // a loss, 3 for a deferral.
        int type;
        const char* press;
        const char* sent;
    };
    // Accepting echoes the proposal, except that a proposed loss is answered with WIN. Refusing
    // sends NOCOMPROMISE whatever was offered.
    const Case cases[] = {
        {"SUGGESTS D DRAW", " закончить партию вничью", 1, "Принять", "COMMAND CHESS 1 7 SUGGEST DRAW"},
        {"SUGGESTS D LOSE", " закончить партию проигрышем", 2, "Принять", "COMMAND CHESS 1 7 SUGGEST WIN"},
        {"SUGGESTS D DEFER", " отложить партию", 3, "Принять", "COMMAND CHESS 1 7 SUGGEST DEFER"},
        {"SUGGESTS D LOSE", " закончить партию проигрышем", 2, "Отклонить", "COMMAND CHESS 1 7 SUGGEST NOCOMPROMISE"},
    };
    for (const Case& c : cases) {
        Feed(c.line);
        TTextDialog* dialog = chess_->ProposalDialog();
        ASSERT_NE(dialog, nullptr) << c.line;
        EXPECT_TRUE(dialog->Visible()) << c.line;
        EXPECT_EQ(dialog->GetCaption(), bcbAnsiString("Предложение"));
        EXPECT_EQ(Text(dialog), std::string("<font-size=14>Игрок bob предлагает ") + c.offer) << c.line;
        EXPECT_EQ(Buttons(dialog), (Lines{"Принять", "Отклонить"})) << c.line;
        // While the dialog is up, the proposer is recorded as SuggestingPlayer and his Offer holds
        // the type.
        EXPECT_EQ(chess_->SuggestingPlayer, chess_->DarkPlayer) << c.line;
        EXPECT_EQ(chess_->DarkPlayer->Offer, c.type) << c.line;
        if (c.type == 1)
            Shot("proposal-received");
        Press(dialog, c.press);
        EXPECT_EQ(TakeSent(), Lines{c.sent}) << c.line;
        EXPECT_EQ(chess_->ProposalDialog(), nullptr) << c.line;
        // Answering clears both: SuggestingPlayer becomes null and Offer goes back to -1.
        EXPECT_EQ(chess_->SuggestingPlayer, nullptr) << c.line;
        EXPECT_EQ(chess_->DarkPlayer->Offer, -1) << c.line;
    }

    // A second proposal while the first is shown replaces it: the last one is answered.
    Feed(Lines{"SUGGESTS D DRAW", "SUGGESTS D LOSE"});
    ASSERT_NE(chess_->ProposalDialog(), nullptr);
    EXPECT_EQ(Buttons(chess_->ProposalDialog()), (Lines{"Принять", "Отклонить"}));
    Press(chess_->ProposalDialog(), "Принять");
    // The answer is WIN, so the later LOSE proposal is the one that was answered.
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 SUGGEST WIN"});

    // The user's own proposal, as the server repeats it, asks him nothing.
    Feed("SUGGESTS L DRAW");
    // L is the user's own side, so the server repeating his proposal opens nothing.
    EXPECT_EQ(chess_->ProposalDialog(), nullptr);

    // Once the game is over for good nothing is sent, and the dialog goes all the same.
    Feed(Lines{"GAME_OVER NS N", "SUGGESTS D DRAW"});
    ASSERT_NE(chess_->ProposalDialog(), nullptr);
    // Drops what the game's end sent, so the check after the press sees only the refusal's lines.
    TakeSent();
    Press(chess_->ProposalDialog(), "Отклонить");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(chess_->ProposalDialog(), nullptr);
    // The draw button keeps its idle caption.
    EXPECT_EQ(chess_->ControlPanel()->Button(TCtrlPanel::ceDraw)->GetCaption(), bcbAnsiString("Ничья"));
}

TEST_F(Dialogs, AProposerWithMarkupInTheNickShowsTheNickAsWritten)
{
    // The nick's "<" is shown as written rather than taken as a tag. The expected text has two
    // spaces before the offer because the prefix ends with one and the offer text begins with one.
    Feed(Lines{"OPPONENT alice LIGHT", "OPPONENT <font-size=40>bob DARK", "SUGGESTS D DRAW"});
    ASSERT_NE(chess_->ProposalDialog(), nullptr);
    EXPECT_EQ(Text(chess_->ProposalDialog()),
              "<font-size=14>Игрок \x8B" "font-size=40>bob предлагает  закончить партию вничью");
    Shot("proposal-nick");
}

// A proposal whose proposer is then replaced, or leaves after the game, keeps its dialog.
// Accepting it sends nothing and only closes the dialog.
TEST_F(Dialogs, AProposerWhoIsGoneLeavesNothingToAccept)
{
    Lines over = GameLines();
    over.push_back("GAME_OVER LG Y");
    struct Case {
        const char* name;
        Lines before;
        const char* gone;
    };
    const Case cases[] = {
        {"replaced", GameLines(), "OPPONENT carol DARK"},
        {"left after the game", over, "UPD_STATE bob DU"},
    };
    for (const Case& c : cases) {
        Reopen();
        Feed(c.before);
        Feed("SUGGESTS D DRAW");
        ASSERT_NE(chess_->ProposalDialog(), nullptr) << c.name;
        TakeSent();
        Feed(c.gone);
        // The proposer's departure clears SuggestingPlayer while the dialog stays up.
        EXPECT_EQ(chess_->SuggestingPlayer, nullptr) << c.name;
        Press(chess_->ProposalDialog(), "Принять");
        EXPECT_TRUE(TakeSent().empty()) << c.name;
        EXPECT_EQ(chess_->ProposalDialog(), nullptr) << c.name;
    }
}

// The lead of the ratings part. The case with only a dark rating leaves it out, so it belongs to
// the light player's rating line.
const char* const RatingLead = " <font-size=11 font-name='Microsoft Sans Serif' italic=N bold=N> \n\n";
const char* const Again = "\n\n<font-size=12 font-name='Times New Roman' italic=Y bold=N>Хотите сыграть еще партию?";

// The expected ratings part for a line with L=1510.5 D=1490. Each rating is shown with three
// decimals, 1510.5 as 1510.500 and 1490 as 1490.000, with the light nick first.
std::string Ratings(const std::string& light, const std::string& dark)
{
    return RatingLead + ("Рейтинг игрока '" + light + "': <bold=Y>1510.500") + "\n<bold=N>Рейтинг игрока '" + dark +
           "': <bold=Y>1490.000";
}

TEST_F(Dialogs, GameOverTellsHowTheGameEndedForAPlayer)
{
    Feed(GameLines());
    TakeSent();
    const std::string font = "<font-size=14 font-name='Times New Roman' ";
    struct Case {
        const char* code;
        std::string headline;
    };
    // Each code pairs a result with a reason. FT and FG give an empty headline, so the dialog
    // holds only the ratings and the question.
    const Case cases[] = {
        {"NS", font + "bold=Y>Партия окончена вничью!"},
        {"LS", font + "bold=N>Выиграли <bold=Y>белые!"},
        {"DS", font + "bold=N>Выиграли <bold=Y>черные!"},
        {"FS", font + "bold=N>Партия отложена!"},
        {"NT", font + "bold=Y>Ничья. <bold=N>Время вышло!"},
        {"LT", font + "bold=N>Время черных вышло. Выиграли <bold=Y>белые!"},
        {"DT", font + "bold=N>Время белых вышло. Выиграли <bold=Y>черные!"},
        {"FT", ""},
        {"NG", font + "bold=N>Партия закончена <bold=Y>патом!"},
        {"LG", font + "bold=N>Выиграли белые. Черным <bold=Y>мат!"},
        {"DG", font + "bold=N>Выиграли черные. Белым <bold=Y>мат!"},
        {"FG", ""},
    };
    for (const Case& c : cases) {
        // The same dialog is expected for each line in turn. The flag Y offers a new game, hence
        // the two buttons.
        Feed(std::string("GAME_OVER ") + c.code + " Y L=1510.5 D=1490");
        TTextDialog* dialog = chess_->GameOverDialog();
        ASSERT_NE(dialog, nullptr) << c.code;
        EXPECT_TRUE(dialog->Visible()) << c.code;
        EXPECT_EQ(dialog->GetCaption(), bcbAnsiString("Конец")) << c.code;
        EXPECT_EQ(Text(dialog), c.headline + Ratings("alice", "bob") + Again) << c.code;
        EXPECT_EQ(Buttons(dialog), (Lines{"Еще партию", "Нет, закрыть"})) << c.code;
    }
    // After the game ends no clock runs, which RunningClock reports as -1, and every proposal
    // button is disabled.
    EXPECT_EQ(chess_->RunningClock(), -1);
    for (int button : {TCtrlPanel::ceResign, TCtrlPanel::ceDraw, TCtrlPanel::cePostpone})
        EXPECT_FALSE(chess_->ControlPanel()->Button(button)->IsEnabled());
    // The icon: image 11 of the squares at their largest size, left of the text.
    TTextDialog* dialog = chess_->GameOverDialog();
    Shot("game-over-player");
    const RECT whole{0, 0, dialog->ClientWidth(), dialog->ClientHeight()};
    // The icon's colour is counted over the whole client area and must fill a square of side
    // kCellBase + 2 * kCellStep. With a base of 40 and a step of 4, that would be 48 * 48 = 2304
    // pixels.
    EXPECT_EQ(screenpixels::CountColour(dialog, whole, ColourOf(chessskin::kGameOverIcon)),
              (chessskin::kCellBase + 2 * chessskin::kCellStep) * (chessskin::kCellBase + 2 * chessskin::kCellStep));
    EXPECT_TRUE(TakeSent().empty());

    Press(dialog, "Еще партию");
    // "Еще партию" sends CONTINUE YES, keeps the window and frees the dialog.
    EXPECT_EQ(TakeSent(), Lines{"COMMAND CHESS 1 7 CONTINUE YES"});
    EXPECT_EQ(chess_->GameOverDialog(), nullptr);

    // A second game end, to reach the other button.
    Feed("GAME_OVER LG Y L=1510.5 D=1490");
    Press(chess_->GameOverDialog(), "Нет, закрыть");
    EXPECT_TRUE(testenv::WaitFor([this] { return chess_ == nullptr; }, 2000));
    // "Нет, закрыть" sends CONTINUE NO and then the quit line, in that order, and frees the
    // window.
    EXPECT_EQ(TakeSent(), (Lines{"COMMAND CHESS 1 7 CONTINUE NO", "COMMAND CHESS 1 7 QUIT +-----"}));
}

TEST_F(Dialogs, GameOverRatingsAndButtonsByWhoWatchesAndWhatTheLineGives)
{
    // The user alice only watches here while bob and carol play, so the ratings name bob and
    // carol.
    const Lines watching = {"UPD_STATE alice OB", "OPPONENT bob LIGHT", "OPPONENT carol DARK"};
    const std::string mate = "<font-size=14 font-name='Times New Roman' bold=N>Выиграли черные. Белым <bold=Y>мат!";
    struct Case {
        const char* name;
        Lines before;
        const char* line;
        std::string text;
        Lines buttons;
    };
    // An observer, and a player whose line has the flag N, get the single button "Закрыть", while
    // a player with Y gets two buttons. A dark rating alone comes without the lead, and with no
    // ratings the headline is followed directly by the question.
    const Case cases[] = {
        {"game-over-observer", watching, "GAME_OVER DG Y L=1510.5 D=1490", mate + Ratings("bob", "carol"),
         {"Закрыть"}},
        {"game-over-no-new-game", GameLines(), "GAME_OVER DG N L=1510.5 D=1490", mate + Ratings("alice", "bob"),
         {"Закрыть"}},
        // A side that the line gives no rating gets no rating line.
        {"game-over-light-rating", GameLines(), "GAME_OVER DG Y L=1510.5",
         mate + RatingLead + "Рейтинг игрока 'alice': <bold=Y>1510.500" + Again, {"Еще партию", "Нет, закрыть"}},
        {"game-over-dark-rating", GameLines(), "GAME_OVER DG Y D=1490",
         mate + "\n<bold=N>Рейтинг игрока 'bob': <bold=Y>1490.000" + Again, {"Еще партию", "Нет, закрыть"}},
        {"game-over-no-ratings", GameLines(), "GAME_OVER DG Y", mate + Again, {"Еще партию", "Нет, закрыть"}},
        {"game-over-nicks", {"OPPONENT <b>alice LIGHT", "OPPONENT bob<i> DARK"}, "GAME_OVER DG N L=1510.5 D=1490",
         mate + Ratings("\x8B" "b>alice", "bob\x8B" "i>"), {"Закрыть"}},
    };
    for (const Case& c : cases) {
        Reopen();
        Feed(c.before);
        Feed(c.line);
        TTextDialog* dialog = chess_->GameOverDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_EQ(Text(dialog), c.text) << c.name;
        EXPECT_EQ(Buttons(dialog), c.buttons) << c.name;
        Shot(c.name);
    }
    // Drops what the fed lines sent, so the check after "Закрыть" proves that the press sends
    // nothing. The window closed is the last case's.
    TakeSent();
    // "Закрыть" after a game that offers no new one: the party has ended, nothing more is sent.
    Press(chess_->GameOverDialog(), "Закрыть");
    EXPECT_TRUE(testenv::WaitFor([this] { return chess_ == nullptr; }, 2000));
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(Dialogs, TheQuestionAfterAFlight)
{
    const std::string head = "<font-size=14 font-name='Microsoft Sans Serif' bold=Y>Игрок ";
    struct Case {
        const char* name;
        Lines gone;
        const char* suffix;
        std::string text;
        const char* answer;
    };
    // The case whose text promises the win is answered with -----+, and those whose text promises
    // a draw are answered with ------. The nick is bob whenever bob has left, even after alice's
    // RU line, and alice when only her RU line was fed.
    const Case cases[] = {
        {"question-won", {"UPD_STATE bob DU"}, "-----+",
         head + "bob убежал.\n\n<font-size=12 italic=Y bold=N>Партия будет рассчитана в вашу пользу",
         "COMMAND CHESS 1 7 ANSWER -----+"},
        {"question-draw", {"UPD_STATE bob DU"}, "+++++-",
         head + "bob убежал.\n\n<font-size=12 italic=Y bold=N>Партия будет рассчитана ничьей",
         "COMMAND CHESS 1 7 ANSWER ------"},
        {"question-lost-connection", {"UPD_STATE alice RU 0:01:05", "UPD_STATE bob DU"}, "-----+",
         head + "bob убежал.\n\n<font-size=12 italic=Y bold=N>Партия будет рассчитана в вашу пользу",
         "COMMAND CHESS 1 7 ANSWER -----+"},
        {"question-light", {"UPD_STATE alice RU 0:01:05"}, "------",
         head + "alice убежал.\n\n<font-size=12 italic=Y bold=N>Партия будет рассчитана ничьей",
         "COMMAND CHESS 1 7 ANSWER ------"},
    };
    for (const Case& c : cases) {
        Reopen();
        Feed(GameLines());
        Feed(c.gone);
        // Drops the lines sent so far, so only the answer is compared after the press.
        TakeSent();
        Feed(std::string("QUESTION ") + c.suffix);
        TTextDialog* dialog = chess_->QuestionDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        EXPECT_TRUE(dialog->Visible()) << c.name;
        EXPECT_EQ(dialog->GetCaption(), bcbAnsiString("Вопрос игроку")) << c.name;
        EXPECT_EQ(Text(dialog), c.text) << c.name;
        EXPECT_EQ(Buttons(dialog), Lines{"Ок"}) << c.name;
        Shot(c.name);
        // The single button sends the answer and frees the dialog.
        Press(dialog, "Ок");
        EXPECT_EQ(TakeSent(), Lines{c.answer}) << c.name;
        EXPECT_EQ(chess_->QuestionDialog(), nullptr) << c.name;
    }

    // Nobody has gone: the question is an error.
    Reopen();
    Feed(GameLines());
    // With nobody gone, no question dialog opens. The error dialog shows instead, captioned
    // "Информация", naming the reason and the method.
    Feed("QUESTION -----+");
    EXPECT_EQ(chess_->QuestionDialog(), nullptr);
    ASSERT_NE(chess_->ErrorDialog(), nullptr);
    EXPECT_EQ(chess_->ErrorDialog()->GetCaption(), bcbAnsiString("Информация"));
    EXPECT_EQ(Text(chess_->ErrorDialog()), ErrorText("Reason: Unknown situation\nMethod: TGraphicsDesk::Question"));
}

}
