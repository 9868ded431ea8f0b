/*
 * Keeps element arguments in units found by a linear search on id; AddArg makes a unit on first
 * use, so each id gets at most one.
 */
#include "TExtArgStorage.h"

namespace PrefSkin {
namespace ExtArg {

TExtArgUnit* TExtArgStorage::Find(int id)
{
    for (TExtArgUnit& unit : units_)
        if (unit.GetID() == id)
            return &unit;
    return nullptr;
}

int TExtArgStorage::GetArg(int id, int n) const
{
    for (const TExtArgUnit& unit : units_)
        if (unit.GetID() == id)
            return n >= 1 && std::size_t(n) <= unit.Args().size() ? unit.Args()[std::size_t(n) - 1] : -1;
    return -1;
}

std::vector<int16_t> TExtArgStorage::Get(int id) const
{
    for (const TExtArgUnit& unit : units_)
        if (unit.GetID() == id)
            return unit.Args();
    return {};
}

void TExtArgStorage::AddArg(int id, int16_t value)
{
    TExtArgUnit* unit = Find(id);
    if (!unit) {
        units_.emplace_back(id);
        // The pointer is taken after emplace_back, since growing the vector can move every unit.
        unit = &units_.back();
    }
    unit->Args().push_back(value);
}

void TExtArgStorage::ClearArgs(int id)
{
    // The unit stays, only emptied.
    if (TExtArgUnit* unit = Find(id))
        unit->Args().clear();
}

}
}
