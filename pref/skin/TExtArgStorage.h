#pragma once
#include <cstdint>
#include <vector>

namespace PrefSkin {
namespace ExtArg {

// The arguments of one element of the skin data file, by element id.
class TExtArgUnit {
public:
    explicit TExtArgUnit(int id) : id_(id) {}
    int GetID() const { return id_; }
    std::vector<int16_t>& Args() { return args_; }
    const std::vector<int16_t>& Args() const { return args_; }

private:
    int id_;
    std::vector<int16_t> args_;
};

// At most one unit per element id.
class TExtArgStorage {
public:
    // Argument n (from 1) of the element; -1 without a unit or with fewer than n arguments.
    int GetArg(int id, int n) const;
    // All arguments of the element; none without a unit.
    std::vector<int16_t> Get(int id) const;
    // Appends to the element's unit, making it when needed.
    void AddArg(int id, int16_t value);
    void ClearArgs(int id);
    void ClearAll() { units_.clear(); }

private:
    TExtArgUnit* Find(int id);

    std::vector<TExtArgUnit> units_;
};

}
}
