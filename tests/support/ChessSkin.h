#pragma once
#include <cstdint>
#include <string>

// The chess window's skin, "CHESS\chess.gfu", written by the tests: every item the window reads,
// each picture in colours of its own so that tests read the board and the clocks off the screen.
namespace chessskin {

// Colours, 0xRRGGBB.
const uint32_t kSquareLight = 0xE8D0A0;  // item 5, image 0
const uint32_t kSquareDark = 0x8C5A30;   // item 5, image 1
const uint32_t kGameOverIcon = 0x40C0C0; // item 5, image 11
const uint32_t kPickFrame = 0x00FF00;    // item 6, image 0: a 2-pixel frame, see-through inside
const uint32_t kTargetMark = 0x4060FF;   // item 6, image 1: a dot on white, ANDed with the square
const uint32_t kBoardFrame = 0x602040;   // item 8, 4 x 4 pieces
const uint32_t kSeeThrough = 0xFF00FF;   // surround of figures and labels, and the marks' inside
const uint32_t kCentre = 0x305070;       // item 4, centre and left panels
const uint32_t kBoardBorder = 0x203020;  // item 25, border of the board control
const uint32_t kCaption = 0x1830A0;      // item 0, caption bar
const uint32_t kCaptionButton = 0xA0A0A0;    // item 1, cells 0-2
const uint32_t kCaptionButtonHot = 0xF0C040; // item 1, cells 3-5
const uint32_t kOuterBorder = 0x101060;  // item 2
const uint32_t kInnerBorder = 0x6060C0;  // item 3
const uint32_t kTopStrip = 0x50A050;     // item 42
const uint32_t kBottomStrip = 0xA05050;  // item 44

// Squares, marks and figures: three levels of 24, 36 and 48 pixels; labels of 6, 9 and 12.
const int kCellBase = 24;
const int kCellStep = 12;
const int kLabelBase = 6;
const int kLabelStep = 3;
const int kLevels = 3;
// A figure's see-through margin on each side, at every level.
const int kFigureMargin = 4;

// Figure image i (kind + 6 x colour, 18 images): a square of its own colour inside the margin.
uint32_t FigureColour(int index);
// Label image i (0-7 files a-h, 8-15 ranks 0-7), a square of its own colour inside 1 pixel.
uint32_t LabelColour(int index);
// Clock digit cell i (0-9 digits, 10 the colon), 10 x 16.
uint32_t DigitColour(int index);

// What to write: complete, or with one fault.
enum class TFault {
    None,
    BadBmp,      // item 100's BMP data does not decode; the window needs it only for the about box
    BadPng,      // item 5's PNG data does not decode
    NoItem40,    // the control panel's background is missing
    NoItem4,     // the centre panel's background is missing
    NoItem1,     // the frame's caption buttons are missing
    NoItem37,    // the dialogs' caption bar is missing: no dialog can be built
    NoPictures,  // the items of the caption buttons (1) and of the scroll bars (10) have no picture data
};

// Writes <folder>\CHESS\chess.gfu (folders made as needed), replacing it whole; returns its path.
std::string WriteChessSkin(const std::string& folder, TFault fault = TFault::None);
// The same into the folder of the running program, where the chess window looks for it.
std::string WriteProgramChessSkin(TFault fault = TFault::None);

}
