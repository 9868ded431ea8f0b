#pragma once
#include <cstdint>
#include <string>

// Club pictures as the lobby looks for them: "<club>\img\in.bmp", failing that "SHARE\in.bmp",
// both under the current folder.
namespace clubpictures {

// width x height of colour (0xRRGGBB) with a band of edge colour around it, a quarter of the
// width and height thick: the bottom-left pixel, so the transparent colour, is the edge colour.
struct TClubPicture {
    unsigned width = 0;
    unsigned height = 0;
    uint32_t colour = 0;
    uint32_t edge = 0;
};

// A picture whose edge is its colour.
TClubPicture Plain(unsigned width, unsigned height, uint32_t colour);
// The colour of a pixel of the picture.
uint32_t PixelOf(const TClubPicture& picture, unsigned x, unsigned y);

// Writes the picture as a BMP file under folder (made with the folders it needs, a trailing
// backslash optional); returns its path.
std::string WriteClubPicture(const std::string& folder, const std::string& club, const TClubPicture& picture);
std::string WriteSharedPicture(const std::string& folder, const TClubPicture& picture);

}
