// The first two bytes choose the elements to look for (one bit per element id); the rest is a
// skin data file.
#include <cstddef>
#include <cstdint>

#include "SkinRecords.h"

namespace {

const char* const kNames[14] = {
    "FRONT_13",        "SHIRT",           "SPEECH_DOWN_LEFT",          "SPEECH_DOWN_RIGHT",
    "SPEECH_UP_LEFT",  "SPEECH_UP_RIGHT", "ARROWS",                    "STRIP_HORIZONTAL",
    "STRIP_VERTICAL",  "DESK",            "CARD_SUIT_VALUE",           "TRICKS_COUNTER_HORIZONTAL",
    "TRICKS_COUNTER_VERTICAL", "STATE",
};

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned mask = data[0] | data[1] << 8;
    const unsigned char* file = data + 2;
    const size_t length = size - 2;
    for (int id = 0; id < 14; ++id) {
        if (!(mask & (1u << id)))
            continue;
        PrefSkin::TElementBytes element;
        if (PrefSkin::FindElement(file, length, kNames[id], element) == PrefSkin::TFind::Found) {
            // The image lies inside the input.
            volatile unsigned char last = element.image[element.length - 1];
            (void)last;
        }
    }
    return 0;
}
