#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes of a GFU skin file, read front to back: signature, header, title, description,
// then items of a 71-byte header, 16-bit arguments and data. Every size is checked against
// what is left of the file before anything is read or allocated.
namespace GfuFormat {

#pragma pack(push, 1)
struct TItemHeader {
    uint16_t id;
    char name[62];
    uint16_t type;
    uint8_t argCount;
    uint32_t dataLength;
};
#pragma pack(pop)
static_assert(sizeof(TItemHeader) == 71, "the item header is 71 bytes");

// A file or a block of memory being read.
class IInput {
public:
    // Reads up to count bytes; returns how many were read.
    virtual size_t Read(void* buffer, size_t count) = 0;
    // Moves forward; false when that fails.
    virtual bool Skip(uint64_t count) = 0;
    virtual uint64_t Left() const = 0;

protected:
    ~IInput() = default;
};

struct TFileHeader {
    uint8_t bytes[16] = {};
    std::string title;
    std::string description;
};

// Signature, header, title and description; false when any of them is missing or wrong.
bool ReadFileHeader(IInput& input, TFileHeader& header);

enum TItemStart {
    isEnd,     // no byte left: the items are over
    isItem,    // a whole item follows
    isBroken,  // a header cut short, a name without its zero, or more bytes than the file has
};
TItemStart ReadItemHeader(IInput& input, TItemHeader& header);

// The name as text (up to its zero).
std::string ItemName(const TItemHeader& header);
// Reads the argument bytes (2 per argument) and the data of the item whose header was read last.
bool ReadItemBody(IInput& input, const TItemHeader& header, std::vector<uint8_t>& args, std::vector<uint8_t>& data);
bool SkipItemBody(IInput& input, const TItemHeader& header);

// Reads from a block of memory.
class TMemoryInput : public IInput {
public:
    TMemoryInput(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data)), size_(size) {}
    size_t Read(void* buffer, size_t count) override;
    bool Skip(uint64_t count) override;
    uint64_t Left() const override { return size_ - pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}
