// The first two bytes choose the elements to look for (one bit per element id); the rest is a
// skin data file. Every element found with arguments in their bounds is cut as the card pictures
// cut it: each frame must lie inside its picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "SkinGeometry.h"
#include "SkinNames.h"
#include "SkinRecords.h"

namespace {

void ExpectInside(const PrefSkin::TFrame& frame, const PrefSkin::TElementBytes& element)
{
    if (frame.left < 0 || frame.top < 0 || frame.width < 1 || frame.height < 1 ||
        frame.left + frame.width > element.width || frame.top + frame.height > element.height)
        std::abort();
}

// The frames the table cuts from the element's picture.
void CutFrames(int id, const PrefSkin::TElementBytes& element)
{
    PrefSkin::TCutSizes sizes;
    PrefSkin::TakeSizes(id, element.args, sizes);
    switch (id) {
    case PrefSkin::eFront:
        for (int suit = 0; suit <= PrefSkin::kSuits + 1; ++suit)
            for (int rank = 0; rank <= PrefSkin::kMostCardsPerSuit + 1; ++rank) {
                PrefSkin::TFrame frame;
                if (PrefSkin::CardFrame(sizes, rank, suit, frame))
                    ExpectInside(frame, element);
            }
        break;
    case PrefSkin::eSymbols:
        for (int frame = 0; frame < PrefSkin::kSymbolFrames; ++frame)
            ExpectInside(PrefSkin::SymbolFrame(sizes, frame), element);
        break;
    case PrefSkin::eState:
        for (int frame = 0; frame < PrefSkin::kStateFrames; ++frame)
            ExpectInside(PrefSkin::StateFrame(sizes, frame), element);
        break;
    case PrefSkin::eArrows:
        for (int frame = 0; frame < PrefSkin::kArrowFrames; ++frame)
            ExpectInside(PrefSkin::ArrowFrame(sizes, frame), element);
        break;
    default:
        break;
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const unsigned mask = data[0] | data[1] << 8;
    const unsigned char* file = data + 2;
    const size_t length = size - 2;
    bool allFit = true;
    for (int id = 0; id < PrefSkin::kElementCount; ++id) {
        PrefSkin::TElementBytes element;
        if (PrefSkin::FindElement(file, length, PrefSkin::kElementNames[id], element) != PrefSkin::TFind::Found)
            continue;
        // The image lies inside the input.
        volatile unsigned char last = element.image[element.length - 1];
        (void)last;
        if (!PrefSkin::ArgsFit(id, element.args, element.width, element.height))
            allFit = false;
        else if (mask & (1u << id))
            CutFrames(id, element);
    }
    if (PrefSkin::SkinArgsFit(file, length) != allFit)
        std::abort();
    return 0;
}
