// The seat's turn prompts.
#include <functional>

#include "TPlayer.h"
#include "TfrmPref.h"
#include "UTrade.h"

namespace {


// A prompt's fixed texts: the seat family that, with the seat number, gives the party state, the
// bubble text, and the status text for our own turn.
struct TPromptTexts {
    TSeatFamily family;
    const char* bubble;
    const char* own;
};

// The frame every prompt shares: bubble, party state, our own step, status text. A table
// showing the score after the deal changes only its status text.
void Prompt(TPlayer& seat, const TPromptTexts& texts, const bcbAnsiString& other,
            const std::function<void(TfrmPref&)>& ownStep)
{
    TfrmPref& table = *seat.GetOwner();
    const bool learning = table.m_State.Is(rpsGameLearn);
    // Our own turn needs seat 0 and a player, not an observer; an observer at seat 0 gets the
    // other text and no step.
    const bool own = seat.GetSeat() == 0 && !table.IsObserver();
    if (!learning) {
        table.ShowSpeech(seat.GetSeat(), texts.bubble, 0);
        // The party state is the family combined with this seat's number by SeatState.
        table.m_State.Set(SeatState(texts.family, seat.GetSeat()));
        if (own)
            ownStep(table);
    }
    table.SetStatusText(own ? bcbAnsiString(texts.own) : other);
}

void ShowButton(TButton* button, const char* caption, const char* hint)
{
    // Each shown button is also enabled, whatever its state before.
    button->SetCaption(caption);
    button->Hint = hint;
    button->SetVisible(true);
    button->SetEnabled(true);
}

// A prompt answered by the two buttons sbDropCards and bAgree.
void TwoButtons(TfrmPref& table, const char* dropCaption, const char* dropHint, const char* agreeCaption,
                const char* agreeHint)
{
    table.HideActionButtons();
    ShowButton(table.sbDropCards, dropCaption, dropHint);
    ShowButton(table.bAgree, agreeCaption, agreeHint);
    // Buttons are arranged only after all captions are set and shown.
    table.ArrangeActionButtons();
}

bool RuleOn(const TfrmPref& table, TPrefConventions::TKey key)
{
    // A rule counts as on when its stored value is 0, not when it is nonzero.
    return table.m_Conventions.rules[key] == 0;
}

TfrmTrade& TradeDialog(TfrmPref& table)
{
    // The trade window is shown before m_TradeForm is read and cast to the trading dialog.
    table.ShowTradeWindow();
    return *static_cast<TfrmTrade*>(table.m_TradeForm);
}

}

void TPlayer::WaitForTrading(const bcbAnsiString& bid, const bcbAnsiString& talon)
{
    Prompt(*this, {sfTrading, "Ну...", "Торгуемся мы..."}, "Торгуется '" + name_ + "': " + BidToText(bid, false),
           [&](TfrmPref& table) {
               TTradeOffer offer;
               // A talon word of exactly NB picks the caption without the talon; any other word
               // picks the one with it.
               offer.caption = talon == "NB" ? "Торговля (без прикупа)" : "Торговля (с прикупом)";
               offer.word = bid;
               offer.jumps = RuleOn(table, TPrefConventions::ckJumpsInTrading);
               offer.ApplyTo(TradeDialog(table));
               // The offer is applied to the dialog and also kept on the table before the dialog
               // is shown as a child form.
               table.m_TradeOffer = offer;
               table.ShowChildForm(table.m_TradeForm);
           });
}

void TPlayer::WaitForDrop()
{
    Prompt(*this, {sfDrop, "Сношу...", "Выберете две карты для сноса и нажмите 'Снос'"},
           "Игрок '" + name_ + "' сносит карты ...", [](TfrmPref& table) {
               // For the drop our step shows no button: it hides them all and arranges what is
               // left.
               table.HideActionButtons();
               table.ArrangeActionButtons();
           });
}

void TPlayer::WaitForCall(const bcbAnsiString& minimum)
{
    // Outside learning every bubble is cleared first, so only this seat's bubble, set by Prompt,
    // remains.
    if (!owner_->m_State.Is(rpsGameLearn))
        owner_->HideAllSpeech();
    Prompt(*this, {sfCall, "Кхм...", "Объявляйте игру ..."}, "Игрок '" + name_ + "' объявляет игру...",
           [&](TfrmPref& table) { table.OfferCall(minimum); });
}

void TPlayer::WaitForVist(bool halfWhist)
{
    Prompt(*this, {sfVist, "Ну...", "Вистуете или пасуете?"}, "Ожидаем слова о вистовании '" + name_ + "'",
           [&](TfrmPref& table) {
               table.HideActionButtons();
               // Six spades under Stalingrad is whisted without asking.
               if (table.m_BidKind == 9 && table.m_BidLevel == 1 && RuleOn(table, TPrefConventions::ckStalingrad)) {
                   // The whist is sent at once and the step ends with the action buttons hidden
                   // and not arranged.
                   table.SendCommand("WHIST Y");
                   return;
               }
               ShowButton(table.sbDropCards, "Вист", "|Нажмите если Вы хотите вистовать");
               // The half-whist button is offered only when the caller allows it; otherwise it is
               // not shown here.
               if (halfWhist)
                   ShowButton(table.bHalfWhist, "За свои", "|Нажмите если хотите уйти за свои");
               ShowButton(table.bAgree, "Пас", "|Нажмите если хотите спасовать");
               table.ArrangeActionButtons();
           });
}

void TPlayer::WaitForPlaySelf()
{
    Prompt(*this, {sfPlaySelf, "Ну...", "Ираете или доверяете?"}, "Игрок '" + name_ + "' решает играть или доверить",
           [](TfrmPref& table) {
               // Both two-choice prompts go through TwoButtons: sbDropCards takes the first
               // choice, bAgree the second.
               TwoButtons(table, "Играю", "|Нажмите если хотите играть сам", "Доверяю",
                          "|Нажмите если хотите деверить игру партнеру");
           });
}

void TPlayer::WaitForTypeGame()
{
    Prompt(*this, {sfTypeGame, "Ну...", "Как играть будем? Всветлую или втемную?"},
           "Игрок '" + name_ + "' выбирает тип игры: всветлую или втемную", [](TfrmPref& table) {
               TwoButtons(table, "Всветлую", "|Нажмите если хотите играть в светлую", "Втемную",
                          "|Нажмите если хотите играть в темную");
           });
}

void TPlayer::WaitForTakeBought()
{
    Prompt(*this, {sfTakeBought, "Ну...", "Берете прикуп?"}, "'" + name_ + "'" + " решает брать ли прикуп",
           [](TfrmPref& table) {
               TwoButtons(table, "В рожу", "|Нажмите если не хотите брать прикуп", "Беру прикуп",
                          "|Нажмите если хотите взять прикуп");
           });
}

void TPlayer::WaitForChoiseHand()
{
    Prompt(*this, {sfChoiseHand, "Ну...", "Какую руку Вы хотите открыть?"},
           "'" + name_ + "'" + " решает какую руку открыть", [](TfrmPref& table) {
               table.HideActionButtons();
               // The defenders: the first on sbDropCards, a later one on bAgree.
               TButton* next = table.sbDropCards;
               // Seats that declare or sit out are skipped; each remaining player's button carries
               // its name as caption and its seat number in Tag.
               for (TPlayer* player : table.m_Players) {
                   if (player->GetRole() == rlDeclarer || player->GetRole() == rlSitsOut)
                       continue;
                   ShowButton(next, player->GetName().CStr(),
                              ("|Нажмите если хотите открыть игрока '" + player->GetName() + "'").CStr());
                   next->Tag = player->GetSeat();
                   next = table.bAgree;
               }
               table.ArrangeActionButtons();
           });
}
