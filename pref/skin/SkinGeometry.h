#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The sizes the card pictures are cut by, the bounds every element's arguments must keep and the
// frames cut from the pictures. No Win32 here.
namespace PrefSkin {

enum TElement {
    eFront = 0,
    eShirt = 1,
    eSpeechDownLeft = 2,
    eSpeechDownRight = 3,
    eSpeechUpRight = 5,
    eArrows = 6,
    eStripHorizontal = 7,
    eStripVertical = 8,
    eDesk = 9,
    eSymbols = 10,
    eState = 13,
};

// Frames the table cuts: the symbols, the arrows (one a seat) and the state icons.
const int kSymbolFrames = 29;
const int kArrowFrames = 4;
const int kStateFrames = 5;
const int kSuits = 4;
const int kMostCardsPerSuit = 13;

struct TCutSizes {
    int cardWidth = 0;
    int cardHeight = 0;
    int cardsPerSuit = 0;
    int symbolWidth = 0;
    int symbolHeight = 0;
    int stateWidth = 0;
    int stateHeight = 0;
    int arrowWidth = 0;
    int arrowHeight = 0;
};

struct TFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// True when the arguments the table uses are there and every frame or rectangle they give lies
// inside the element's picture of width x height.
bool ArgsFit(int id, const std::vector<int16_t>& args, int width, int height);

// The element's arguments taken into the sizes (FRONT_13, ARROWS, CARD_SUIT_VALUE, STATE).
void TakeSizes(int id, const std::vector<int16_t>& args, TCutSizes& sizes);

// The card's face in the strip; false for a rank or suit the strip lacks.
bool CardFrame(const TCutSizes& sizes, int rank, int suit, TFrame& frame);
TFrame SymbolFrame(const TCutSizes& sizes, int frame);
TFrame StateFrame(const TCutSizes& sizes, int frame);
TFrame ArrowFrame(const TCutSizes& sizes, int frame);

// Whether every element of a skin data file that is there keeps its bounds.
bool SkinArgsFit(const unsigned char* data, std::size_t size);

}
