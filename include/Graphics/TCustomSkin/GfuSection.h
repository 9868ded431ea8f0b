#pragma once
#include "Graphics/TCustomSkin/GfuFormat.h"
#include "Graphics/TCustomSkin/TExtArgUnit.h"
#include <cstdint>
#include <vector>

namespace GfuSection {

// One item of a skin file in memory: its header as read, its data and its arguments.
struct TGfuSection {
    GfuFormat::TItemHeader header{};
    std::vector<uint8_t> data;
    ExtArg::TExtArgUnit args;

    // Frees the data and sets its length to 0.
    void ReleaseData()
    {
        std::vector<uint8_t>().swap(data);
        header.dataLength = 0;
    }
};

// The items in file order.
using TGfuSections = std::vector<TGfuSection>;

}
