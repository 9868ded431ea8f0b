/*
 * Builds each cached skin item's pictures, in index order.
 */
#include "ChessSkin/TChessSkin.h"

void TChessSkin::BuildItems()
{
    for (unsigned i = 0; i < Count(); ++i)
        (*this)[i]->Build();
}
