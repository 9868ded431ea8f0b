#pragma once
#include <cstdint>
#include <vector>

namespace ExtArg {

// The 16-bit arguments of one skin item, in file order; its id is the item's id.
class TExtArgUnit {
public:
    virtual ~TExtArgUnit() = default;

    // EGfuInvalidIndex (code = index) past the last argument.
    int16_t& operator[](unsigned index);
    const int16_t& operator[](unsigned index) const;

    void SetID(uint16_t id) { id_ = id; }
    uint16_t GetID() const { return id_; }
    unsigned Count() const { return unsigned(args_.size()); }
    void Clear() { args_.clear(); }
    void Add(int16_t value) { args_.push_back(value); }
    // Clears, then appends the little-endian 16-bit values of whole byte pairs.
    void Assign(const uint8_t* bytes, unsigned count);

private:
    uint16_t id_ = 0;
    std::vector<int16_t> args_;
};

}
