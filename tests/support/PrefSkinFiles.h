#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/SkinFiles.h"

// The Preferans skin files made by the tests: the catalogue "PREF\skin.ins" with two skins and
// their data files of headerless records (name in 255 bytes, count, 16-bit arguments, length,
// BMP), and damaged data files. Every picture is marked so that a pixel tells what was drawn.
namespace prefskin {

using skinfiles::Bytes;

// The fourteen element names, in id order.
extern const char* const kElementNames[14];
const int kElementCount = 14;
const int kSymbolFrames = 29;
const int kStateFrames = 9;
const int kArrowFrames = 4;
const uint32_t kSymbolLine = 0x000000;  // the 1-pixel lines around the symbol frames

// The sizes and the tone of one generated skin.
struct TSkinLook {
    std::string name;  // the catalogue's section
    std::string file;  // the data file, relative to "PREF\"
    int cardWidth;
    int cardHeight;
    int arrowSize;
    int symbolWidth;
    int symbolHeight;
    int stateWidth;
    int stateHeight;
    uint8_t tone;  // the blue byte of every marked colour: tells the skins apart
};

const TSkinLook& StandardLook();  // "Стандартный", 71 x 96 cards
const TSkinLook& SecondLook();    // another card size and colours
const TSkinLook& TinyLook();      // small pictures, for fuzz seeds

// Colours (0xRRGGBB). A face: rank 1 ace ... 13 two, suit 1 spades ... 4 hearts; its inside is
// the face colour, its 1-pixel edge black.
uint32_t FaceColour(const TSkinLook& look, int rank, int suit);
uint32_t BackColour(const TSkinLook& look);
uint32_t ArrowColour(const TSkinLook& look, int frame);
uint32_t SymbolColour(const TSkinLook& look, int frame);
uint32_t StateColour(const TSkinLook& look, int frame);
// The whole picture of the elements without frames (SHIRT, strips, bubbles, DESK, counters).
uint32_t ElementColour(const TSkinLook& look, int id);

// One element of a look: its arguments and its picture.
struct TElement {
    std::vector<int16_t> args;
    skinfiles::TPicture picture;
};
TElement MakeElement(const TSkinLook& look, int id);

// One record; the name is written with zero bytes up to 255.
Bytes SkinRecord(const std::string& name, const std::vector<int16_t>& args, const Bytes& image);
// A record of the element of the look.
Bytes ElementRecord(const TSkinLook& look, int id);
// The elements of the ids in that order, then an empty name ending the records.
Bytes SkinData(const TSkinLook& look, const std::vector<int>& ids);
// All fourteen, in reverse id order.
Bytes SkinData(const TSkinLook& look);
// All fourteen, the element of id with the arguments given in place of its own.
Bytes SkinDataWithArgs(const TSkinLook& look, int id, const std::vector<int16_t>& args);
// The card faces and back of the look, then a horizontal strip whose picture is a whole BMP file
// of one row of 1-bit pixels, wider than any bitmap the system makes.
Bytes TooWideSkinData(const TSkinLook& look);

void SaveFile(const std::string& path, const Bytes& bytes);

// Windows only (the rest also builds natively for the fuzz seeds):
// makes the folder and the folders above it; the path ends with a backslash.
void MakeFolders(const std::string& folder);
// Writes root + "PREF\skin.ins" naming both looks, and their data files below "PREF\".
void WriteSkins(const std::string& root);

// A data file with one broken record: a good "SHIRT", then the broken "FRONT_13", then a good
// "ARROWS" (or a whole skin after an empty name). A broken structure stops the reading; a broken
// image only loses its element. "FRONT_13" is never readable.
struct TDamagedFile {
    std::string name;
    Bytes bytes;
    bool shirtReadable;
    bool arrowsReadable;
};
std::vector<TDamagedFile> DamagedSkinData();

}
