/*
 * Applies the server's score-sheet lines to the seated players' records, reaching them through
 * IScoreTable. Each line names a player and then adds a pool, mountain or whist entry or sets the
 * score. Whist lines also name the other player, and the entry kind comes from the two players'
 * seats. The pool mode and the party state are held by reference, so OnPartyPool, OnEndPartyPool
 * and OnPlayEnd change the caller's values.
 */
#include "ScoreLines.h"
#include "ArgWords.h"

namespace {

// Rows: whister's seat; columns: the other's seat. 0 stands for the seat whose kind depends on
// whether the table has a top seat.
const unsigned char kColumns[4][4] = {
    {kNoWhistColumn, 1, 2, 3},
    {2, kNoWhistColumn, 0, 1},
    {1, 0, kNoWhistColumn, 2},
    {3, 2, 1, kNoWhistColumn},
};

const unsigned char kPoolModePool = 0;
const unsigned char kPoolEndSingle = 0;

bool IsSeat(int seat)
{
    return seat >= 0 && seat <= 3;
}

}

unsigned char WhistColumn(int whisterSeat, int otherSeat, bool hasTopSeat)
{
    if (!IsSeat(whisterSeat) || !IsSeat(otherSeat))
        return kNoWhistColumn;
    const unsigned char column = kColumns[whisterSeat][otherSeat];
    if (column != 0)
        return column;
    // A zero entry stands for the left and right seats whisting on each other. With a top seat
    // this is the opposite kind, 3. Without one it is the whister's own seat number, so left on
    // right gives 1 and right on left gives 2.
    return hasTopSeat ? 3 : static_cast<unsigned char>(whisterSeat);
}

unsigned char TScoreLines::WhistColumn(const bcbAnsiString& whister, const bcbAnsiString& other)
{
    return ::WhistColumn(table_.SeatOf(whister), table_.SeatOf(other), table_.HasTopSeat());
}

void TScoreLines::OnPartyPool(const bcbAnsiString& args)
{
    poolMode_ = kScoreBlockMode;
    bcbAnsiString rest = args;
    if (TAccount* account = table_.AccountOf(ArgWord(rest)))
        account->ClearNewMarks();
}

void TScoreLines::OnEndPartyPool()
{
    poolMode_ = 0;
    table_.DrawBullet();
}

void TScoreLines::OnPlayEnd()
{
    state_.Set(kGetPlayBullet);
    table_.ClearNewScoreMarks();
}

void TScoreLines::OnScoreLine(const bcbAnsiString& key, const bcbAnsiString& args)
{
    bcbAnsiString rest = args;
    const bcbAnsiString name = ArgWord(rest);
    TAccount* account = table_.AccountOf(name);
    if (!account)
        return;
    const bool whists = key == "TO_WHISTS";
    bcbAnsiString otherName;
    if (whists) {
        otherName = ArgWord(rest);
        if (!table_.AccountOf(otherName))
            return;
    }
    if (!whists && key != "TO_POOL" && key != "TO_MOUNTAIN" && key != "TO_SCORE")
        return;
    // When the value is not a whole number, nothing is written and the error shows the key and the
    // rest of the line.
    if (!IsWholeNumber(rest)) {
        table_.ShowError("Ошибка", bcbAnsiString("Неправильный формат числа в поле '") + key + "': " + rest);
        return;
    }
    const int value = ArgNumber(rest);
    if (key == "TO_POOL") {
        account->AddPool(value);
        // In pool mode with the single pool-end rule, a pool line that reaches the party-end value
        // also gets a closed-pool entry. With the default party end of 21, a pool of 21 closes it.
        if (conventions_.partyEndMode == kPoolModePool &&
            conventions_.rules[TPrefConventions::ckPoolEnd] == kPoolEndSingle &&
            value >= conventions_.partyEndValue)
            account->AddPool(BulletData::kPoolClosed);
    } else if (key == "TO_MOUNTAIN") {
        account->AddMountain(value);
    } else if (key == "TO_SCORE") {
        account->SetScore(value);
    } else if (account == table_.AccountOf(otherName)) {
        table_.ShowError("Информация", "Виста на самого сабя записать нельзя.");
    } else {
        account->AddWhists(WhistColumn(name, otherName), value);
    }
}
