/*
 * Frees every owned row and puts the walking cursor back to the start.
 */
#include "Statistic/TStatList.h"

TStatList::~TStatList()
{
    Clear();
}

void TStatList::Clear()
{
    for (TStatUnit* row : rows_)
        delete row;
    rows_.clear();
    cursor_ = 0;
}
