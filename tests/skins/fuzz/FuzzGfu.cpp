// A GFU file read item by item; the first byte chooses which items are taken and which skipped.
#include "Graphics/TCustomSkin/GfuFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const unsigned takeMask = data[0];
    GfuFormat::TMemoryInput input(data + 1, size - 1);
    GfuFormat::TFileHeader header;
    if (!GfuFormat::ReadFileHeader(input, header))
        return 0;
    std::vector<uint8_t> args;
    std::vector<uint8_t> itemData;
    for (unsigned i = 0;; ++i) {
        GfuFormat::TItemHeader item;
        if (GfuFormat::ReadItemHeader(input, item) != GfuFormat::isItem)
            break;
        volatile size_t nameLength = GfuFormat::ItemName(item).size();
        (void)nameLength;
        bool ok = (takeMask >> (i % 8)) & 1 ? GfuFormat::ReadItemBody(input, item, args, itemData)
                                             : GfuFormat::SkipItemBody(input, item);
        if (!ok)
            break;
    }
    return 0;
}
