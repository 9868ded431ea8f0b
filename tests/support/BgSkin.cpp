/*
 * Builds the backgammon browser skin. Each picture comes from a fill function of (x, y) and is
 * turned into BMP or PNG bytes. Items 1001 to 1008 are added to a GFU writer in order, and the
 * writer saves BG\default.gfu under the given folder. With broken, item 1005 gets six bytes of
 * text instead of a PNG.
 */
#include "support/BgSkin.h"
#include "support/SkinFiles.h"
#include <windows.h>

namespace bgskin {
namespace {

using skinfiles::TGfuWriter;

uint32_t TabStrip(unsigned, unsigned y)
{
    // The picture is 42 rows high, split into two strips of 21 rows.
    return y < 21 ? kTabRow0 : kTabRow1;
}

uint32_t HeaderStrip(unsigned, unsigned y)
{
    return y < 17 ? kHeaderRow0 : kHeaderRow1;
}

bool InCorner(unsigned x, unsigned y)
{
    // This is fixed to 48 x 48 pictures: a pixel is in a corner when its x and y distances to one
    // corner add up to less than 8, so (3, 4) is in, (4, 4) is not, and (44, 3) is in through the
    // top-right corner.
    const unsigned last = 47;
    const unsigned n = kCornerSize;
    return x + y < n || (last - x) + y < n || x + (last - y) < n || (last - x) + (last - y) < n;
}

template <uint32_t Colour> uint32_t Plain(unsigned, unsigned)
{
    return Colour;
}

template <uint32_t Colour> uint32_t Cornered(unsigned x, unsigned y)
{
    return InCorner(x, y) ? kCorner : Colour;
}

skinfiles::Bytes Png(unsigned width, unsigned height, uint32_t (*fill)(unsigned, unsigned), bool transparent = false)
{
    return skinfiles::MakePng(skinfiles::MakePicture(width, height, fill), transparent, kCorner);
}

skinfiles::Bytes Bmp(unsigned width, unsigned height, uint32_t (*fill)(unsigned, unsigned))
{
    return skinfiles::MakeBmp(skinfiles::MakePicture(width, height, fill));
}

}

std::string WriteBgSkin(const std::string& folder, bool broken)
{
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    CreateDirectoryA(dir.c_str(), nullptr);
    dir += "BG\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    const skinfiles::Bytes panel = broken ? skinfiles::Bytes{'n', 'o', ' ', 'p', 'n', 'g'}
                                          : Png(123, 97, Plain<kPlayersPanel>);
    TGfuWriter skin;
    skin.Title("Нарды").Description("Столы и залы")
        .Item(1001, "tabs", TGfuWriter::Bmp, {}, Bmp(52, 42, TabStrip))
        .Item(1002, "table", TGfuWriter::Png, {}, Png(132, 144, Plain<kTable>))
        .Item(1003, "info", TGfuWriter::Bmp, {}, Bmp(123, 97, Plain<kInfoPanel>))
        .Item(1004, "rooms back", TGfuWriter::Png, {}, Png(48, 48, Cornered<kRoomsBack>, true))
        .Item(1005, "players", TGfuWriter::Png, {}, panel)
        .Item(1006, "room", TGfuWriter::Png, {}, Png(48, 48, Cornered<kRoom>, true))
        .Item(1007, "tables back", TGfuWriter::Png, {}, Png(48, 48, Cornered<kTablesBack>, true))
        .Item(1008, "header", TGfuWriter::Bmp, {}, Bmp(107, 34, HeaderStrip));
    const std::string path = dir + "default.gfu";
    skin.Write(path);
    return path;
}

}
