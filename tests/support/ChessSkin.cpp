/*
 * Builds the chess window's skin file for tests. Small RGB pictures are painted in memory, encoded
 * as BMP or PNG through the skinfiles helpers, and attached with argument lists to numbered items
 * of a TGfuWriter, which writes the file. Sheet lays out one image per size level, and the Args
 * helpers (Background, Border, Dup, Colours, LevelArgs) build each item's argument list, with
 * colours packed by AddColour. A TFault value drops one item or spoils one item's picture data.
 * The file is written under a temporary name and then moved into place, and WriteProgramChessSkin
 * aims it at the running program's folder.
 */
#include "support/ChessSkin.h"
#include "support/SkinFiles.h"
#include <windows.h>
#include <string>
#include <vector>

namespace chessskin {
namespace {

using skinfiles::Bytes;
using skinfiles::TGfuWriter;
using skinfiles::TPicture;
using Args = std::vector<int16_t>;

// A width x height picture filled with one colour, three bytes per pixel in red, green, blue
// order, rows one after another.
TPicture Blank(unsigned width, unsigned height, uint32_t colour)
{
    TPicture picture;
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(size_t(width) * height * 3);
    for (unsigned i = 0; i < width * height; ++i) {
        picture.rgb[i * 3] = uint8_t(colour >> 16);
        picture.rgb[i * 3 + 1] = uint8_t(colour >> 8);
        picture.rgb[i * 3 + 2] = uint8_t(colour);
    }
    return picture;
}

void Fill(TPicture& picture, int x, int y, int width, int height, uint32_t colour)
{
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column) {
            // Pixels are stored row by row, three bytes each, so (row, column) sits at
            // (row*width+column)*3; nothing checks bounds, so callers keep the rectangle inside
            // the picture.
            uint8_t* pixel = &picture.rgb[(size_t(row) * picture.width + column) * 3];
            pixel[0] = uint8_t(colour >> 16);
            pixel[1] = uint8_t(colour >> 8);
            pixel[2] = uint8_t(colour);
        }
}

// Colour arguments: red and green, then blue.
void AddColour(Args& args, uint32_t colour)
{
    // Red goes to the low byte and green to the high byte of the first value, and blue alone goes
    // into the second: 0xE8D0A0 gives 0xD0E8 (negative as int16_t) and 0xA0.
    args.push_back(int16_t(((colour >> 16) & 0xFF) | (colour & 0xFF00)));
    args.push_back(int16_t(colour & 0xFF));
}

Args Background(uint32_t colour)
{
    Args args{-1, 1, 0, 0, 0};
    AddColour(args, colour);
    return args;
}

Args Border(int piece, uint32_t colour)
{
    Args args{-1, 3, 0, 0, 0, int16_t(piece), int16_t(piece)};
    AddColour(args, colour);
    args.push_back(15);
    return args;
}

// A three-slice image: caps of capWidth, rows of rowHeight, then the extra arguments.
Args Dup(int capWidth, int rowHeight, uint32_t colour, const Args& extra = {})
{
    Args args{-1, 4, 0, 0, 0, 0, int16_t(capWidth), int16_t(rowHeight)};
    AddColour(args, colour);
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Joins two argument lists; the first is taken by value, so the sum is built in a copy.
Args operator+(Args first, const Args& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Appends each colour as an AddColour pair to args, which defaults to a five-value head; passing
// Args{} gives the pairs alone, as captionExtra does.
Args Colours(std::initializer_list<uint32_t> colours, Args args = {-1, 0, 0, 0, 0})
{
    for (uint32_t colour : colours)
        AddColour(args, colour);
    return args;
}

// A sheet of size levels: each image a band as high as the largest level, levels left to right.
template <class Paint> TPicture Sheet(int images, int base, int step, uint32_t surround, Paint paint)
{
    // With the cell sizes (base 24, step 12, three levels) the band is 48 rows per image and the
    // width is 24+36+48 = 108, so the twelve squares give a 108 x 576 picture.
    const int band = base + (kLevels - 1) * step;
    int width = 0;
    for (int level = 0; level < kLevels; ++level)
        width += base + level * step;
    // Every pixel starts as surround, so a level smaller than the band leaves surround below it:
    // the 24 level fills rows 0-23 of a 48-row band.
    TPicture picture = Blank(unsigned(width), unsigned(band * images), surround);
    for (int image = 0; image < images; ++image) {
        int left = 0;
        for (int level = 0; level < kLevels; ++level) {
            const int size = base + level * step;
            // paint gets the image index, the level's top-left corner and its side, and fills
            // within a size x size square there.
            paint(picture, image, left, image * band, size);
            left += size;
        }
    }
    return picture;
}

Args LevelArgs(int mode, int x, int y, int base, int step)
{
    // The values go in order: mode, x, y, the level count, the step twice and the base twice.
    return Args{-1, 2, int16_t(mode), int16_t(x), int16_t(y), kLevels, int16_t(step), int16_t(step), int16_t(base),
                int16_t(base)};
}

Bytes Bmp(const TPicture& picture)
{
    return skinfiles::MakeBmp(picture);
}

Bytes Png(const TPicture& picture)
{
    return skinfiles::MakePng(picture);
}

uint32_t SquareColour(int index)
{
    // Images 0, 1 and 11 take the colours the header names; the others get greys stepping by
    // 0x080808, so image 2 is 0x303030.
    switch (index) {
    case 0:
        return kSquareLight;
    case 1:
        return kSquareDark;
    case 11:
        return kGameOverIcon;
    default:
        return 0x202020 + 0x080808 * uint32_t(index);
    }
}

}

uint32_t FigureColour(int index)
{
    // Images 0-5, 6-11 and 12-17 take three base colours, and the kind within each group adds
    // steps of 0x10: image 7 is 0x301000 + 0x10 + 0x20 = 0x301030.
    const uint32_t base = index < 6 ? 0xF0F000 : index < 12 ? 0x301000 : 0x808000;
    return base + uint32_t(index % 6) * 0x10 + 0x20;
}

uint32_t LabelColour(int index)
{
    // Each label adds 0x000C00 to the base and its index to blue, so image 3 is 0x10E403 and the
    // sixteen labels all differ.
    return 0x10C000 + uint32_t(index) * 0x000C00 + uint32_t(index);
}

uint32_t DigitColour(int index)
{
    // The ten digits and the colon step blue by 0x10: digit 0 is 0xC00010 and the colon (10) is
    // 0xC000B0.
    return 0xC00010 + uint32_t(index) * 0x000010;
}

std::string WriteChessSkin(const std::string& folder, TFault fault)
{
    std::string dir = folder;
    // An empty folder leaves dir empty, so CHESS is made under the current folder.
    if (!dir.empty() && dir.back() != '\\')
        dir += '\\';
    // CreateDirectoryA fails when the folder already exists; the result is ignored, so an existing
    // folder is reused.
    CreateDirectoryA(dir.c_str(), nullptr);
    dir += "CHESS\\";
    CreateDirectoryA(dir.c_str(), nullptr);
    // Bytes that decode as neither BMP nor PNG, used for the BadPng and BadBmp faults.
    const Bytes garbage{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};

    const TPicture squares = Sheet(12, kCellBase, kCellStep, 0, [](TPicture& p, int image, int x, int y, int size) {
        Fill(p, x, y, size, size, SquareColour(image));
    });
    // Image 0 is a 2-pixel kPickFrame border around a see-through inside; image 1 is white with a
    // kTargetMark dot a third of the side, 8 x 8 at offset 8 for the 24 level.
    const TPicture marks = Sheet(2, kCellBase, kCellStep, kSeeThrough, [](TPicture& p, int image, int x, int y, int size) {
        if (image == 0) {
            Fill(p, x, y, size, size, kPickFrame);
            Fill(p, x + 2, y + 2, size - 4, size - 4, kSeeThrough);
        } else {
            Fill(p, x, y, size, size, 0xFFFFFF);
            Fill(p, x + size / 3, y + size / 3, size / 3, size / 3, kTargetMark);
        }
    });
    const TPicture labels = Sheet(16, kLabelBase, kLabelStep, kSeeThrough, [](TPicture& p, int image, int x, int y, int size) {
        Fill(p, x + 1, y + 1, size - 2, size - 2, LabelColour(image));
    });
    // Each figure fills its level's square less kFigureMargin on every side, 16 x 16 at the 24
    // level, leaving a see-through margin.
    const TPicture figures = Sheet(18, kCellBase, kCellStep, kSeeThrough, [](TPicture& p, int image, int x, int y, int size) {
        Fill(p, x + kFigureMargin, y + kFigureMargin, size - 2 * kFigureMargin, size - 2 * kFigureMargin,
             FigureColour(image));
    });
    // Step 0 makes all three levels 16 pixels, so the two icons give a 48 x 32 sheet.
    const TPicture icons = Sheet(2, 16, 0, 0, [](TPicture& p, int image, int x, int y, int size) {
        Fill(p, x, y, size, size, image == 0 ? 0xF0F0F0 : 0x101010);
    });
    // Eleven 10 x 16 cells side by side, digits 0-9 then the colon, each an 8 x 14 block inset by
    // one pixel on a black ground.
    TPicture digits = Blank(110, 16, 0);
    for (int i = 0; i < 11; ++i)
        Fill(digits, i * 10 + 1, 1, 8, 14, DigitColour(i));
    // Six 16-pixel cells, the last three in the hot colour, each with a black 8 x 4 bar.
    TPicture captionButtons = Blank(96, 16, kCaptionButton);
    Fill(captionButtons, 48, 0, 48, 16, kCaptionButtonHot);
    for (int i = 0; i < 6; ++i)
        Fill(captionButtons, i * 16 + 4, 6, 8, 4, 0x000000);
    TPicture caption = Blank(24, 40, kCaption);
    Fill(caption, 0, 20, 24, 20, 0x606060);
    TPicture buttonStrip = Blank(80, 20, 0xC0C0C0);
    Fill(buttonStrip, 20, 0, 20, 20, 0xE0E0E0);
    TPicture buttonImage = Blank(18, 88, 0xB0B0D0);
    Fill(buttonImage, 0, 22, 18, 22, 0xD0D0F0);
    TPicture chatPicture = Blank(40, 16, kSeeThrough);
    Fill(chatPicture, 4, 4, 32, 8, 0x2060A0);
    TPicture frame = Blank(32, 4, kBoardFrame);
    TPicture outer = Blank(48, 6, kOuterBorder);

    Args figureArgs = LevelArgs(3, 0, 0, kCellBase, kCellStep);
    // The x and y slots of the level list carry the see-through colour, packed as AddColour packs
    // it.
    figureArgs[3] = int16_t(((kSeeThrough >> 16) & 0xFF) | (kSeeThrough & 0xFF00));
    figureArgs[4] = int16_t(kSeeThrough & 0xFF);
    figureArgs.push_back(1);

    Args buttonArgs{-1, 1, 0, 0, 0, 20, 20, 0, 0};
    buttonArgs = Colours({0x000000, 0xFFFFFF, 0x808080, 0xE0E0E0}, buttonArgs);
    buttonArgs.push_back(1);

    // The white colour pair alone followed by -1, shared by the frame's caption (item 0) and the
    // dialogs' caption (item 37).
    const Args captionExtra = Colours({0xFFFFFF}, Args{}) + Args{-1};
    TGfuWriter skin;
    skin.Title("Шахматы").Description("Доска, фигуры и часы");
    skin.Item(0, "caption", TGfuWriter::Png, Dup(8, 20, kCaption, captionExtra), Png(caption));
    // NoItem1 leaves item 1 out entirely, while NoPictures keeps it but with empty picture data.
    if (fault != TFault::NoItem1)
        skin.Item(1, "caption buttons", TGfuWriter::Png, Dup(16, 16, 0),
                  fault == TFault::NoPictures ? Bytes{} : Png(captionButtons));
    // Items written with {} carry arguments and no picture data.
    skin.Item(2, "outer border", TGfuWriter::Bmp, Border(6, kOuterBorder), Bmp(outer))
        .Item(3, "inner border", TGfuWriter::Bmp, Border(0, kInnerBorder), {})
        ;
    if (fault != TFault::NoItem4)
        skin.Item(4, "centre", TGfuWriter::Png, Background(kCentre), Png(Blank(8, 8, kCentre)));
    // BadPng swaps item 5's picture for the undecodable bytes and keeps its arguments.
    skin.Item(5, "squares", TGfuWriter::Png, LevelArgs(0, 0, 0, kCellBase, kCellStep),
              fault == TFault::BadPng ? garbage : Png(squares))
        .Item(6, "marks", TGfuWriter::Bmp, LevelArgs(2, 5, 5, kCellBase, kCellStep), Bmp(marks))
        .Item(7, "labels", TGfuWriter::Bmp, LevelArgs(1, 0, 0, kLabelBase, kLabelStep), Bmp(labels))
        .Item(8, "board frame", TGfuWriter::Bmp, Border(4, kBoardFrame), Bmp(frame))
        .Item(9, "figures", TGfuWriter::Bmp, figureArgs, Bmp(figures))
        .Item(10, "scroll bar", TGfuWriter::Png, Dup(16, 16, 0x707070),
              fault == TFault::NoPictures ? Bytes{} : Png(Blank(48, 64, 0x707070)))
        .Item(11, "history back", TGfuWriter::Bmp, Background(0xF0F0E0), {})
        .Item(12, "history border", TGfuWriter::Bmp, Border(0, 0x404040), {})
        .Item(13, "history header", TGfuWriter::Png, Dup(4, 18, 0xD0D0D0), Png(Blank(12, 36, 0xD0D0D0)))
        .Item(14, "digits", TGfuWriter::Bmp, Args{-1, 0, 0, 0, 0, 10, 16}, Bmp(digits))
        .Item(15, "clock back", TGfuWriter::Bmp, Background(0x101010), {})
        .Item(16, "clock border", TGfuWriter::Bmp, Border(0, 0x505050), {})
        .Item(18, "counter back", TGfuWriter::Bmp, Background(0xE0E0F0), {})
        .Item(19, "counter border", TGfuWriter::Bmp, Border(0, 0x303060), {})
        .Item(20, "counter frame", TGfuWriter::Bmp, Border(0, 0x6060A0), {})
        .Item(21, "chat caption", TGfuWriter::Png, Colours({kSeeThrough, 0, 0x102030}), Png(chatPicture))
        .Item(22, "chat panel", TGfuWriter::Bmp, Background(0xD8E0E8), {})
        .Item(23, "button strip", TGfuWriter::Bmp, buttonArgs, Bmp(buttonStrip))
        .Item(24, "button image", TGfuWriter::Png,
              Dup(6, 22, 0xB0B0D0, Colours({0x000000, 0xFFFFFF, 0x808080, 0xE0E0E0}, Args{}) + Args{1}),
              Png(buttonImage))
        .Item(25, "board border", TGfuWriter::Bmp, Border(0, kBoardBorder), {})
        .Item(26, "chat view", TGfuWriter::Bmp, Args{22, 0}, {})
        .Item(27, "chat lines", TGfuWriter::Bmp, Colours({0, 0, 0xFFFFE0, 0x000080, 0, 0, 0x000000}), {})
        .Item(28, "chat edit border", TGfuWriter::Bmp, Border(0, 0x405060), {})
        .Item(29, "chat edit", TGfuWriter::Bmp, Background(0xFFFFFF), {})
        .Item(30, "counter colours", TGfuWriter::Bmp, Colours({0x000000, 0xC0C0E0}), {})
        .Item(31, "left border", TGfuWriter::Bmp, Border(0, 0x203040), {})
        .Item(32, "right border", TGfuWriter::Bmp, Border(0, 0x304020), {})
        .Item(33, "dialog outer", TGfuWriter::Bmp, Border(0, 0x000040), {})
        .Item(34, "dialog back", TGfuWriter::Png, Background(0xD0D8E0), Png(Blank(8, 8, 0xD0D8E0)))
        .Item(35, "dialog inner", TGfuWriter::Bmp, Border(0, 0x404080), {})
        .Item(36, "dialog text", TGfuWriter::Bmp, Background(0xF0F4F8), {})
        ;
    if (fault != TFault::NoItem37)
        skin.Item(37, "dialog caption", TGfuWriter::Png, Dup(8, 20, 0x2040A0, captionExtra),
                  Png(Blank(24, 40, 0x2040A0)));
    skin.Item(38, "about", TGfuWriter::Bmp, Colours({0x000040}) + Args{0, 4}, {})
        .Item(39, "control border", TGfuWriter::Bmp, Border(0, 0x304050), {})
        ;
    if (fault != TFault::NoItem40)
        skin.Item(40, "control back", TGfuWriter::Bmp, Background(0x8090A0), {});
    skin.Item(41, "top strip border", TGfuWriter::Bmp, Border(0, 0x206020), {})
        .Item(42, "top strip", TGfuWriter::Bmp, Background(kTopStrip), Bmp(Blank(8, 8, kTopStrip)))
        .Item(43, "bottom strip border", TGfuWriter::Bmp, Border(0, 0x602020), {})
        .Item(44, "bottom strip", TGfuWriter::Bmp, Background(kBottomStrip), Bmp(Blank(8, 8, kBottomStrip)))
        .Item(45, "hot candidate", TGfuWriter::Bmp, Border(0, 0xFF0000), {})
        .Item(46, "strip icons", TGfuWriter::Png, Args{-1, 2, 0, 0, 0, 1, 0, 0, 16, 16}, Png(icons))
        .Item(90, "separator", TGfuWriter::Png, Dup(4, 4, 0x808080), Png(Blank(12, 4, 0x808080)))
        .Item(100, "mail", TGfuWriter::Bmp, Args{-1, 0, 0},
              fault == TFault::BadBmp ? garbage : Bmp(Blank(16, 12, 0xF0E060)));
    // Written aside and moved in, so that a reader in another process sees a whole file.
    const std::string path = dir + "chess.gfu";
    // The process id in the name keeps writers in different processes from sharing one temporary
    // file.
    const std::string aside = path + "." + std::to_string(GetCurrentProcessId());
    skin.Write(aside);
    // MOVEFILE_REPLACE_EXISTING puts the finished file in place of any old one; the result of the
    // move is not checked.
    MoveFileExA(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
    return path;
}

std::string WriteProgramChessSkin(TFault fault)
{
    char path[MAX_PATH] = {};
    // When the path is cut short, GetModuleFileNameA returns MAX_PATH, so the test below fails and
    // folder stays empty.
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length < MAX_PATH ? length : 0);
    // Everything after the last backslash goes and the backslash stays; with no backslash, npos +
    // 1 wraps to 0 and the string empties, so the skin goes under the current folder.
    folder.erase(folder.find_last_of('\\') + 1);
    return WriteChessSkin(folder, fault);
}

}
