/*
 * Clears either a score record's new marks or its entries, tricks and score.
 */
#include "TAccount.h"

void TAccount::ClearNewMarks()
{
    for (BulletData::TAccountUnit& entry : entries_)
        entry.isNew = false;
}

void TAccount::Clear()
{
    entries_.clear();
    tricks_ = 0;
    score_ = 0;
}
