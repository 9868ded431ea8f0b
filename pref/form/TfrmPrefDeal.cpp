// The commands of one deal: cards, bidding, talon, contract, whisting and the play of the tricks.
#include <algorithm>

#include "ArgWords.h"
#include "PrefFiles.h"
#include "TArrow.h"
#include "TCard.h"
#include "TConteinerCards.h"
#include "TMyDrawGrid.h"
#include "TPartyState.h"
#include "TPlayer.h"
#include "TStatisticGame.h"
#include "TfrmPref.h"

namespace {

// Ranks of ten and nine as returned by ParseCardRank; OnOffers disables the miser offer after a
// bid of either rank.
const unsigned char kRankTen = 5;
const unsigned char kRankNine = 6;
// Passed to SetBid for a miser contract.
const unsigned char kMiserKind = 40;
// Passed to SetBid when no one declares: all pass, or no talon is revealed.
const unsigned char kNoDeclarerKind = 1;
// TColor keeps red in its low byte, so 128 is a dark red; it marks the declarer's rows, all-pass
// rows and speech.
const TColor kMaroon = 128;

}

// The arguments are the first mover, the deal number, then the talon holder text. Each ArgWord
// call takes the next word off args, which is why args is taken by value.
void TfrmPref::OnStartDeal(bcbAnsiString args)
{
    // Suggestions stay off from the deal's start until START_ROUND turns them back on.
    SetSuggestAllowed(false);
    const bcbAnsiString first = ArgWord(args);
    m_DealNumber = ArgNumber(ArgWord(args));
    m_TalonHolder = args;
    m_FirstMove = first;
    // The talon of an earlier deal never comes into this deal's hand.
    for (bcbAnsiString& text : m_DropTexts)
        text = bcbAnsiString();
    UpdateCaption();
}

void TfrmPref::OnStartRound()
{
    SetSuggestAllowed(true);
}

void TfrmPref::OnYourCards(const bcbAnsiString& args)
{
    // Without our seat the table is still shown.
    if (m_OurPlayer)
        m_OurPlayer->SetCards(args);
    ShowTable(true);
}

void TfrmPref::OnShirtBought()
{
    // For a face-down talon the trick area is emptied and redrawn showing backs.
    if (!m_Trick)
        return;
    m_Trick->Clear();
    m_Trick->SetBacksMode();
    m_Trick->Draw();
}

void TfrmPref::OnShirtCards(bcbAnsiString args)
{
    TPlayer* player = FindPlayer(ArgWord(args));
    // The arguments are a name and a closed-card count. A count that is not a whole number is
    // refused before the hand changes. An unknown name ends the line at FindPlayer, as
    // ProcessCommand notes.
    if (!IsWholeNumber(args)) {
        ShowError("Ошибка", "Получено неверное количество карт");
        return;
    }
    // The cast keeps only the low eight bits of the count.
    player->GetHand().SetClosedCards(static_cast<uint8_t>(ArgNumber(args)));
    player->GetHand().Draw();
}

// Shared opening of every WAITING_FOR_* handler: what is left of args is the time given to the
// countdown, and then the asked player is looked up.
TPlayer* TfrmPref::BeginQuestion(const bcbAnsiString& name, const bcbAnsiString& time)
{
    StartTurnCountdown(name, time);
    return FindPlayer(name);
}

void TfrmPref::EndQuestion(TPlayer* player)
{
    // The arrow turns to the asked player; this runs after the player's own wait method.
    if (m_Arrow)
        m_Arrow->SetDirection(player->GetSeat());
    RefreshTrayIcon();
}

void TfrmPref::OnWaitingForOffer(bcbAnsiString args)
{
    // The arguments are name, current bid and talon, then the time.
    const bcbAnsiString name = ArgWord(args);
    const bcbAnsiString bid = ArgWord(args);
    const bcbAnsiString talon = ArgWord(args);
    TPlayer* player = BeginQuestion(name, args);
    player->WaitForTrading(bid, talon);
    EndQuestion(player);
}

void TfrmPref::OnWaitingForDrop(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    TPlayer* player = BeginQuestion(name, args);
    player->WaitForDrop();
    // The talon comes into our hand only when BOUGHT named us as taker and we are seated, not
    // watching.
    if (m_OurPlayer && m_DropTexts[3] == m_OurPlayer->GetName() && !IsObserver())
        TakeTalonIntoHand();
    EndQuestion(player);
}

void TfrmPref::TakeTalonIntoHand()
{
    // Slots 1 and 2 of m_DropTexts hold the talon cards stored by OnBought. Each card is removed
    // before it is added, so a repeated request does not duplicate it. With RaiseTalon the cards
    // come in raised while fewer than two are selected: from none selected both come raised, and
    // with two already selected neither does.
    TPlayerCards& hand = m_OurPlayer->GetHand();
    for (int i = 1; i <= 2; ++i) {
        hand.RemoveCardText(m_DropTexts[i]);
        hand.AddCardText(hand.GetSelectedCount() < 2 && m_Settings.RaiseTalon, m_DropTexts[i]);
    }
    hand.SortCard();
    hand.Draw();
    sbDropCards->SetCaption("Снос");
    sbDropCards->Hint = "Снос | Нажмите для сноса двух карт";
    // Uses the same test as ClickOurHand, so the drop is ready at once when two cards are raised.
    sbDropCards->SetEnabled(hand.HasTwoSelected());
    sbDropCards->Show();
    ArrangeActionButtons();
}

void TfrmPref::OnWaitingForCall(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    // The arguments are name and the minimum contract, then the time.
    const bcbAnsiString minimum = ArgWord(args);
    TPlayer* player = BeginQuestion(name, args);
    player->WaitForCall(minimum);
    EndQuestion(player);
}

void TfrmPref::OnWaitingForWhist(bcbAnsiString args, bool halfWhist)
{
    const bcbAnsiString name = ArgWord(args);
    TPlayer* player = BeginQuestion(name, args);
    // halfWhist separates WAITING_FOR_HALF_WHIST from the plain whist question.
    player->WaitForVist(halfWhist);
    EndQuestion(player);
}

void TfrmPref::OnWaitingForPlaySelf(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    TPlayer* player = BeginQuestion(name, args);
    player->WaitForPlaySelf();
    EndQuestion(player);
}

void TfrmPref::OnWaitingForPlayType(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    TPlayer* player = BeginQuestion(name, args);
    player->WaitForTypeGame();
    EndQuestion(player);
}

void TfrmPref::OnWaitingForTakeBought(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    TPlayer* player = BeginQuestion(name, args);
    player->WaitForTakeBought();
    EndQuestion(player);
}

void TfrmPref::OnWaitingForChoseHand(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    TPlayer* player = BeginQuestion(name, args);
    player->WaitForChoiseHand();
    EndQuestion(player);
}

void TfrmPref::OnOffers(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    const bcbAnsiString bid = ArgWord(args);
    TPlayer* player = FindPlayer(name);
    // The arguments are name, bid and an optional NB; only a remainder of exactly NB adds the
    // marker.
    const bcbAnsiString suffix = args == "NB" ? " (БП)" : "";
    const unsigned char rank = ParseCardRank(bid);
    // Any bid from seat 0, or a bid of nine or ten rank, disables the miser offer.
    if (player->GetSeat() == 0 || rank == kRankNine || rank == kRankTen)
        DisableMiserOffer();
    // On a miser bid the bidder becomes declarer at once and the bid kind is set to miser.
    if (bid == "M") {
        DisableMiserOffer();
        player->SetRole(TPlayer::rlDeclarer);
        SetBid(kMiserKind, 0);
    }
    const bcbAnsiString text = BidToText(bid, true) + suffix;
    ShowSpeech(player->GetSeat(), text, 0);
    if (m_TradeGrid)
        m_TradeGrid->AddPlayerCell(text, name, 0);
    // The offer answers the question BeginQuestion opened, so its countdown stops here.
    StopTurnCountdown();
}

void TfrmPref::OnBought(bcbAnsiString args)
{
    // The arguments are the taker and the two talon cards.
    const bcbAnsiString taker = ArgWord(args);
    const bcbAnsiString first = ArgWord(args);
    const bcbAnsiString second = args;
    if (m_Trick) {
        m_Trick->Clear();
        m_Trick->SetSeatMode();
    }
    // N for all three means there is nothing to show. The deal goes on without a declarer, the
    // stored talon is cleared so OnWaitingForDrop takes nothing, and the trick area is redrawn
    // empty.
    if (taker == "N" && first == "N" && second == "N") {
        SetBid(kNoDeclarerKind, 0);
        for (bcbAnsiString& text : m_DropTexts)
            text = bcbAnsiString();
        if (m_Trick)
            m_Trick->Draw();
        return;
    }
    // Stored for OnWaitingForDrop, which compares slot 3 with our name and adds slots 1 and 2 to
    // our hand.
    m_DropTexts[1] = first;
    m_DropTexts[2] = second;
    m_DropTexts[3] = taker;
    if (m_Trick) {
        m_Trick->AddCardText(first, 1);
        m_Trick->AddCardText(second, 2);
    }
    if (m_Statistic) {
        m_Statistic->ClearBought();
        m_Statistic->AddBought(ParseCardRank(first), ParseCardSuit(first), 1);
        m_Statistic->AddBought(ParseCardRank(second), ParseCardSuit(second), 2);
        m_Statistic->ShowBought(ImageForLastBought, m_Pictures);
    }
    // Keeps the talon on screen for 1000 ms.
    StartHold(1000);
    SetStatusText("Полученный прикуп");
}

void TfrmPref::OnFirstBought(const bcbAnsiString& args)
{
    SetBid(kNoDeclarerKind, 0);
    if (!m_Trick)
        return;
    m_Trick->ClearImage();
    m_Trick->SetSeatMode();
    // A single card, placed in talon position 3, the same position the last-trick view uses for
    // the talon.
    m_Trick->AddCardText(args, 3);
}

void TfrmPref::OnCalls(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    const bcbAnsiString contract = args;
    // Every player not sitting out starts as passing; the named one is then made declarer.
    for (TPlayer* player : m_Players)
        if (player->GetRole() != TPlayer::rlSitsOut)
            player->SetRole(TPlayer::rlPasses);
    // A name of - means no declarer; with contract P the grid records an all-pass.
    if (name != "-") {
        TPlayer* declarer = FindPlayer(name);
        // Setting the status panel directly leaves the text used by the tray tip unchanged.
        declarer->SetRole(TPlayer::rlDeclarer);
        // Straight into the panel: the tray tip keeps the status text.
        StatusBar1->SetPanelText(0, AnsiString((name + " играет: " + BidToText(contract, false)).CStr()));
        if (m_TradeGrid)
            m_TradeGrid->AddPlayerCell(BidToText(contract, true) + "*", name, kMaroon);
        ShowSpeech(declarer->GetSeat(), bcbAnsiString("Играю ") + BidToText(contract, true), kMaroon);
    } else if (contract == "P" && m_TradeGrid) {
        m_TradeGrid->AddCell("Распас", 0, kMaroon);
    }
    // State 0 ends any pending question input.
    m_State.Set(0);
    // M and P have their own bid kinds; any other contract is read as a rank and a suit.
    if (contract == "M")
        SetBid(kMiserKind, 0);
    else if (contract == "P")
        SetBid(kNoDeclarerKind, 0);
    else
        SetBid(ParseCardRank(contract), ParseCardSuit(contract));
    StopTurnCountdown();
}

void TfrmPref::OnRemize(const bcbAnsiString& args)
{
    // The argument is just the player's name.
    ShowSpeech(SeatOfPlayer(args), "Без 3-х", 0);
    StopTurnCountdown();
    if (m_TradeGrid)
        m_TradeGrid->AddPlayerCell("Без 3-х", args, kMaroon);
}

// Shared tail of the whist, play-self and play-type answers: grid row, speech and the end of the
// countdown.
void TfrmPref::ShowAnswer(const bcbAnsiString& name, int seat, const bcbAnsiString& text)
{
    if (m_TradeGrid)
        m_TradeGrid->AddPlayerCell(text, name, 0);
    ShowSpeech(seat, text, 0);
    StopTurnCountdown();
}

void TfrmPref::OnWhists(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    TPlayer* player = FindPlayer(name);
    bcbAnsiString text;
    // The arguments are name and answer. H is shown as playing for one's own and counts as
    // passing. Any other answer shows empty text but still ends the countdown.
    if (args == "N") {
        text = "Пас";
        player->SetRole(TPlayer::rlPasses);
    } else if (args == "Y") {
        text = "Вист";
        player->SetRole(TPlayer::rlWhists);
    } else if (args == "H") {
        text = "За свои";
        player->SetRole(TPlayer::rlPasses);
    }
    ShowAnswer(name, player->GetSeat(), text);
}

void TfrmPref::OnPlaySelfs(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    TPlayer* player = FindPlayer(name);
    bcbAnsiString text;
    // Y makes the player a whister who plays, N a passer who trusts; other answers leave the role
    // unchanged.
    if (args == "Y") {
        text = "Играю";
        player->SetRole(TPlayer::rlWhists);
    } else if (args == "N") {
        text = "Доверяю";
        player->SetRole(TPlayer::rlPasses);
    }
    ShowAnswer(name, player->GetSeat(), text);
}

void TfrmPref::OnPlayTypeIs(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    bcbAnsiString text;
    // L and D set the open or closed play flag; any other answer leaves m_LightGame as it was.
    if (args == "L") {
        text = "Всветлую";
        m_LightGame = true;
    } else if (args == "D") {
        text = "Втемную";
        m_LightGame = false;
    }
    ShowAnswer(name, SeatOfPlayer(name), text);
}

void TfrmPref::OnTakeBoughts(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    // Only Y and N show anything, but every answer stops the countdown.
    const char* text = args == "Y" ? "Беру прикуп" : args == "N" ? "В рожу" : nullptr;
    if (text) {
        ShowSpeech(SeatOfPlayer(name), text, 0);
        if (m_TradeGrid)
            m_TradeGrid->AddPlayerCell(text, name, 0);
    }
    StopTurnCountdown();
}

void TfrmPref::OnHands(bcbAnsiString args)
{
    StopTurnCountdown();
    const bcbAnsiString name = ArgWord(args);
    // The rest of the line after the name is shown unchanged as the player's speech.
    ShowSpeech(SeatOfPlayer(name), args, 0);
}

void TfrmPref::OnLogBought(bcbAnsiString args)
{
    // The first word is skipped. The statistics get the two talon cards as in OnBought, but
    // m_DropTexts and the hold are left alone.
    ArgWord(args);
    const bcbAnsiString first = ArgWord(args);
    const bcbAnsiString second = args;
    if (m_Statistic) {
        m_Statistic->ClearBought();
        m_Statistic->AddBought(ParseCardRank(first), ParseCardSuit(first), 1);
        m_Statistic->AddBought(ParseCardRank(second), ParseCardSuit(second), 2);
        m_Statistic->ShowBought(ImageForLastBought, m_Pictures);
    }
    if (m_Trick) {
        m_Trick->SetSeatMode();
        m_Trick->Draw();
    }
}

void TfrmPref::OnWaitingForMove(bcbAnsiString args)
{
    // The arguments are the owner of the hand, the player moving for it, then the time.
    const bcbAnsiString ownerName = ArgWord(args);
    const bcbAnsiString moverName = ArgWord(args);
    TPlayer* owner = FindPlayer(ownerName);
    TPlayer* mover = FindPlayer(moverName);
    const int ownerSeat = owner->GetSeat();
    const int moverSeat = mover->GetSeat();
    // The move state encodes the owner and mover seats and gates the click methods; in
    // rpsGameLearn it is left unchanged.
    if (!m_State.Is(rpsGameLearn))
        m_State.Set(MoveState(ownerSeat, moverSeat));
    const bool observer = IsObserver();
    const bcbAnsiString waiting = bcbAnsiString("Ожидаем хода '") + moverName + "'";
    const bcbAnsiString forOther = bcbAnsiString("Игрок '") + moverName + "' ходит за '" + ownerName + "'";
    // There are four cases: owners moving for themselves (our turn only at seat 0 and not
    // watching), us moving for someone, someone moving for us, and two other players.
    if (owner == mover)
        SetStatusText(ownerSeat == 0 && !observer ? bcbAnsiString("Ваш ход") : waiting);
    else if (moverSeat == 0)
        SetStatusText(observer ? forOther : bcbAnsiString("Вы ходите за игрока: '") + ownerName + "'");
    else if (owner == m_OurPlayer && !observer)
        SetStatusText(bcbAnsiString("За Вас ходит игрок '") + moverName + "'");
    else
        SetStatusText(forOther);
    // The arrow points at the hand being played, not at the mover, while the countdown runs for
    // the mover.
    if (m_Arrow)
        m_Arrow->SetDirection(static_cast<uint8_t>(ownerSeat));
    RefreshTrayIcon();
    StartTurnCountdown(moverName, args);
}

void TfrmPref::OnMoves(bcbAnsiString args)
{
    StopTurnCountdown();
    TPlayer* player = FindPlayer(ArgWord(args));
    const uint8_t seat = player->GetSeat();
    // State 0, so no further click sends a second move for this turn.
    m_State.Set(0);
    player->RemoveCard(args);
    PlaySoundFile(kCardDownSound);
    if (m_Trick) {
        m_Trick->SetSeatMode();
        m_Trick->AddCard(ParseCardRank(args), ParseCardSuit(args), seat);
    }
}

void TfrmPref::OnGetsTrick(const bcbAnsiString& args)
{
    // The argument is the taker's name; one trick is added to that player's count.
    SetPlayerTricks(args, 1, false);
    if (m_Statistic) {
        // The finished trick is copied to the statistics tab, then held 1000 ms on the table.
        m_Statistic->ClearTricks();
        if (m_Trick)
            m_Statistic->GetTrick().CopyFrom(*m_Trick);
        m_Statistic->DrawTrick();
    }
    UpdateSuggestSpeech();
    StartHold(1000);
}

void TfrmPref::OnTricksTaken(bcbAnsiString args)
{
    const bcbAnsiString name = ArgWord(args);
    // Sets the absolute count; a non-numeric count is ignored.
    if (IsWholeNumber(args))
        SetPlayerTricks(name, ArgNumber(args), true);
}

void TfrmPref::OnRevealCards(bcbAnsiString args)
{
    TPlayer* player = FindPlayer(ArgWord(args));
    const int seat = player->GetSeat();
    // The hand is cleared and switched to the seat's layout before the cards are set.
    player->GetHand().Clear();
    player->GetHand().SetDrawMode(seat);
    // Only side seats 1 and 2 grow: their images reach down to the top of ImageForOurSay, never
    // below zero height, and the bitmap is resized to match so the drawing fits.
    TImage* image = seat == 1 ? ImageLeftPlayer : seat == 2 ? ImageRightPlayer : nullptr;
    if (image) {
        image->SetHeight(std::max(0, ImageForOurSay->Top() - image->Top()));
        image->Picture()->Bitmap()->SetHeight(image->Height());
    }
    player->SetCards(args);
}

void TfrmPref::OnLastTrickLine(const bcbAnsiString& word, bcbAnsiString args)
{
    // Handles lines between LAST_TRICK and END_LAST_TRICK. LAST_MOVE puts a card at its player's
    // seat, LAST_BOUGHT puts one at talon position 3, and other words are dropped.
    if (!m_Statistic)
        return;
    if (word == "LAST_MOVE") {
        const bcbAnsiString name = ArgWord(args);
        m_Statistic->AddTrickCard(ParseCardRank(args), ParseCardSuit(args), SeatOfPlayer(name));
    } else if (word == "LAST_BOUGHT") {
        m_Statistic->AddTrickCard(ParseCardRank(args), ParseCardSuit(args), 3);
    }
}
