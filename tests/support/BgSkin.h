#pragma once
#include <cstdint>
#include <string>

// The skin of the backgammon tables browser, "BG\default.gfu", written by the tests: each
// picture in colours of its own, BMP and PNG items mixed.
namespace bgskin {

// Colours, 0xRRGGBB.
const uint32_t kTabRow0 = 0x2050A0;      // 1001, 52 x 42, BMP: row 0 of the view buttons
const uint32_t kTabRow1 = 0x80A0D0;      //       row 1
const uint32_t kTable = 0x2E6B3A;        // 1002, 132 x 144, PNG
const uint32_t kInfoPanel = 0xC8A060;    // 1003, 123 x 97, BMP
const uint32_t kRoomsBack = 0xB03030;    // 1004, 48 x 48, PNG with transparent corners
const uint32_t kPlayersPanel = 0xE8D8B8; // 1005, 123 x 97, PNG
const uint32_t kRoom = 0x3070C0;         // 1006, 48 x 48, PNG with transparent corners
const uint32_t kTablesBack = 0xC07030;   // 1007, 48 x 48, PNG with transparent corners
const uint32_t kHeaderRow0 = 0x704020;   // 1008, 107 x 34, BMP: row 0 of the header
const uint32_t kHeaderRow1 = 0xD04060;   //       row 1
// The see-through colour of the corners: every pixel with x + y < 8 from a corner.
const uint32_t kCorner = 0xFF00FF;
const int kCornerSize = 8;

// Writes <folder>\BG\default.gfu (folders made as needed); broken: item 1005's data is no PNG.
// Returns the file's path.
std::string WriteBgSkin(const std::string& folder, bool broken = false);

}
