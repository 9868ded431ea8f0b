/*
 * Writes test pictures as BMP files where the lobby looks for club pictures. PixelOf gives each
 * pixel's colour from a TClubPicture, WritePicture turns those colours into an RGB buffer and then
 * a BMP through skinfiles, and the two public writers choose the club's path or the shared one.
 */
#include "support/ClubPictures.h"

#include "support/SkinFiles.h"
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace clubpictures {
namespace {

std::string WritePicture(const std::string& folder, const std::string& relative, const TClubPicture& picture)
{
    skinfiles::TPicture bmp;
    bmp.width = picture.width;
    bmp.height = picture.height;
    // Pixels go in row by row from y = 0, three bytes each in red, green, blue order.
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x) {
            const uint32_t c = PixelOf(picture, x, y);
            bmp.rgb.insert(bmp.rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    const skinfiles::Bytes bytes = skinfiles::MakeBmp(bmp);
    const std::filesystem::path path = std::filesystem::path(folder) / relative;
    // create_directories makes every missing folder and does nothing when they already exist.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream bad, and the write throws with the path named.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

}

TClubPicture Plain(unsigned width, unsigned height, uint32_t colour)
{
    return TClubPicture{width, height, colour, colour};
}

uint32_t PixelOf(const TClubPicture& picture, unsigned x, unsigned y)
{
    // The band is a quarter of each side, rounded down: for 8 x 4, x 2-5 with y 1-2 is colour and
    // the rest is edge; below 4 pixels the band is 0 and every pixel is colour.
    const unsigned bandX = picture.width / 4;
    const unsigned bandY = picture.height / 4;
    const bool inside = x >= bandX && x < picture.width - bandX && y >= bandY && y < picture.height - bandY;
    return inside ? picture.colour : picture.edge;
}

std::string WriteClubPicture(const std::string& folder, const std::string& club, const TClubPicture& picture)
{
    return WritePicture(folder, club + "\\img\\in.bmp", picture);
}

std::string WriteSharedPicture(const std::string& folder, const TClubPicture& picture)
{
    return WritePicture(folder, "SHARE\\in.bmp", picture);
}

}
