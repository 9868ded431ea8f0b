/*
 * Checks and uses the numeric arguments of skin elements: ArgsFit tests one element's arguments
 * against its picture size, SkinArgsFit runs that test on every element a data file holds,
 * TakeSizes copies the cut sizes out, and the frame functions turn those sizes into source
 * rectangles in the picture strips.
 */
#include "SkinGeometry.h"

#include "SkinNames.h"
#include "SkinRecords.h"

namespace PrefSkin {

namespace {

// Arguments first .. first + 4 * count - 1 as rectangles (left, top, right, bottom) inside the picture.
bool RectanglesFit(const std::vector<int16_t>& args, std::size_t count, int width, int height)
{
    // Too few arguments for count rectangles fails at once, before any is read.
    if (args.size() < 4 * count)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const int left = args[4 * i], top = args[4 * i + 1], right = args[4 * i + 2], bottom = args[4 * i + 3];
        if (left < 0 || top < 0 || left > right || top > bottom || right > width || bottom > height)
            return false;
    }
    return true;
}

// Sizes of count frames in a row that fit the picture; spacing is added after every frame.
bool RowFits(long long frameWidth, long long frameHeight, long long count, long long spacing, long long width,
             long long height)
{
    // Example with spacing 1: 29 symbol frames of 10 x 12 need a width of 29 * 11 + 1 = 320 and a
    // height of 13.
    return frameWidth >= 1 && frameHeight >= 1 && count * (frameWidth + spacing) + spacing <= width &&
           frameHeight + spacing <= height;
}

}

bool ArgsFit(int id, const std::vector<int16_t>& args, int width, int height)
{
    switch (id) {
    case eFront:
        // The third argument is the cards per suit, 1 to 13, and all four suits lie in one row: 8
        // per suit at 50 wide needs a width of 1600.
        return args.size() >= 3 && args[2] >= 1 && args[2] <= kMostCardsPerSuit &&
               RowFits(args[0], args[1], kSuits * args[2], 0, width, height);
    case eArrows:
        return !args.empty() && RowFits(args[0], args[0], kArrowFrames, 0, width, height);
    case eSymbols:
        return args.size() >= 2 && RowFits(args[0], args[1], kSymbolFrames, 1, width, height);
    case eState:
        return args.size() >= 2 && RowFits(args[0], args[1], kStateFrames, 0, width, height);
    case eSpeechDownLeft:
    case eSpeechDownRight:
    case eSpeechUpRight:
        return RectanglesFit(args, 1, width, height);
    case eStripHorizontal:
    case eStripVertical:
        return RectanglesFit(args, 2, width, height);
    case eDesk:
        return RectanglesFit(args, 6, width, height);
    default:
        return true;
    }
}

void TakeSizes(int id, const std::vector<int16_t>& args, TCutSizes& sizes)
{
    // Each size and the argument it is taken from.
    using TField = int TCutSizes::*;
    static const struct {
        int id;
        TField field;
        std::size_t arg;
    } kTaken[] = {
        {eFront, &TCutSizes::cardWidth, 1},    {eFront, &TCutSizes::cardHeight, 2},
        {eFront, &TCutSizes::cardsPerSuit, 3}, {eArrows, &TCutSizes::arrowWidth, 1},
        {eArrows, &TCutSizes::arrowHeight, 1}, {eSymbols, &TCutSizes::symbolWidth, 1},
        {eSymbols, &TCutSizes::symbolHeight, 2}, {eState, &TCutSizes::stateWidth, 1},
        {eState, &TCutSizes::stateHeight, 2},
    };
    // Argument numbers count from 1; a missing argument gives -1, so a FRONT_13 record with two
    // arguments leaves cardsPerSuit at -1 and CardFrame then refuses every card.
    for (const auto& taken : kTaken)
        if (taken.id == id)
            sizes.*taken.field = taken.arg <= args.size() ? int(args[taken.arg - 1]) : -1;
}

bool CardFrame(const TCutSizes& sizes, int rank, int suit, TFrame& frame)
{
    if (rank < 1 || rank > sizes.cardsPerSuit || suit < 1 || suit > kSuits)
        return false;
    // Cards lie suit after suit: with 8 per suit and 50 wide, rank 3 of suit 2 starts at 50 * (2 +
    // 8) = 500.
    frame = {sizes.cardWidth * ((rank - 1) + sizes.cardsPerSuit * (suit - 1)), 0, sizes.cardWidth, sizes.cardHeight};
    return true;
}

TFrame SymbolFrame(const TCutSizes& sizes, int frame)
{
    // A 1-pixel gap comes before each symbol and above the row: frame 2 of width 10 starts at 2 *
    // 11 + 1 = 23.
    return {frame * (sizes.symbolWidth + 1) + 1, 1, sizes.symbolWidth, sizes.symbolHeight};
}

TFrame StateFrame(const TCutSizes& sizes, int frame)
{
    return {frame * sizes.stateWidth, 0, sizes.stateWidth, sizes.stateHeight};
}

TFrame ArrowFrame(const TCutSizes& sizes, int frame)
{
    return {frame * sizes.arrowWidth, 0, sizes.arrowWidth, sizes.arrowHeight};
}

bool SkinArgsFit(const unsigned char* data, std::size_t size)
{
    for (int id = 0; id < kElementCount; ++id) {
        TElementBytes element;
        // Only a Found element is checked; a missing, broken or bad-image lookup does not fail the
        // file here.
        if (FindElement(data, size, kElementNames[id], element) == TFind::Found &&
            !ArgsFit(id, element.args, element.width, element.height))
            return false;
    }
    return true;
}

}
