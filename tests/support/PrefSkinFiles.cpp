/*
 * Builds the bytes of skin data files. MakeElement paints each of the fourteen elements of a look
 * with the colour functions, so that a pixel tells which element, frame and look it belongs to.
 * SkinRecord packs a name, arguments and a BMP into one record. SkinData and its variants join
 * records and end them with an empty-named one. TooWideSkinData and DamagedSkinData build
 * malformed files from the same pieces, and SaveFile writes any of them out.
 */
#include "support/PrefSkinFiles.h"

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace prefskin {

const char* const kElementNames[14] = {
    "FRONT_13",       "SHIRT",        "SPEECH_DOWN_LEFT",          "SPEECH_DOWN_RIGHT",       "SPEECH_UP_LEFT",
    "SPEECH_UP_RIGHT", "ARROWS",      "STRIP_HORIZONTAL",          "STRIP_VERTICAL",          "DESK",
    "CARD_SUIT_VALUE", "TRICKS_COUNTER_HORIZONTAL", "TRICKS_COUNTER_VERTICAL", "STATE",
};

namespace {

// A face picture holds kRanks faces per suit for all four suits in one row: 52 frames.
const int kSuits = 4;
const int kRanks = 13;

// Adapts a fill on signed coordinates to MakePicture's unsigned ones.
skinfiles::TPicture Paint(int width, int height, const std::function<uint32_t(int x, int y)>& fill)
{
    return skinfiles::MakePicture(unsigned(width), unsigned(height),
                                  [&fill](unsigned x, unsigned y) { return fill(int(x), int(y)); });
}

skinfiles::TPicture Plain(int width, int height, uint32_t colour)
{
    return Paint(width, height, [colour](int, int) { return colour; });
}

// Little-endian, low byte first: PutLe(out, 0x1234, 2) appends 0x34 then 0x12, and bits beyond
// size bytes are dropped.
void PutLe(Bytes& out, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

TSkinLook MakeLook(const char* name, const char* file, int cardWidth, int cardHeight, int arrow, int symbolWidth,
                   int symbolHeight, int state, uint8_t tone)
{
    // state fills both stateWidth and stateHeight, so every look's state frames are square.
    return TSkinLook{name, file, cardWidth, cardHeight, arrow, symbolWidth, symbolHeight, state, state, tone};
}

}

const TSkinLook& StandardLook()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const TSkinLook look = MakeLook("Стандартный", "SKINS\\STANDARD\\cards.dat", 71, 96, 32, 12, 14, 16, 0x80);
    return look;
}

const TSkinLook& SecondLook()
{
    static const TSkinLook look = MakeLook("Зелёное сукно", "SKINS\\GREEN\\cards.dat", 60, 80, 24, 10, 12, 20, 0x40);
    return look;
}

const TSkinLook& TinyLook()
{
    static const TSkinLook look = MakeLook("Tiny", "tiny.dat", 3, 4, 2, 2, 2, 2, 0xC0);
    return look;
}

uint32_t FaceColour(const TSkinLook& look, int rank, int suit)
{
    // Red holds the rank, green the suit and blue the tone: rank 13, suit 4 of StandardLook gives
    // 0xD0 red, 0x20 + 0x90 = 0xB0 green, so 0xD0B080.
    return uint32_t(0x10 * rank) << 16 | uint32_t(0x20 + 0x30 * (suit - 1)) << 8 | look.tone;
}

uint32_t ElementColour(const TSkinLook& look, int id)
{
    // Red is fixed at 0x30 and green is 0x10 * id + 0x08, so ids 0 to 13 give distinct greens from
    // 0x08 to 0xD8.
    return 0x300000u | uint32_t(0x10 * id + 0x08) << 8 | look.tone;
}

uint32_t BackColour(const TSkinLook& look)
{
    // SHIRT is id 1, so the back's green is 0x18.
    return ElementColour(look, 1);
}

uint32_t ArrowColour(const TSkinLook& look, int frame)
{
    // Frames 0 to 3 give greens 0x10, 0x50, 0x90 and 0xD0 under a fixed red of 0xE0.
    return 0xE00000u | uint32_t(0x40 * frame + 0x10) << 8 | look.tone;
}

uint32_t SymbolColour(const TSkinLook& look, int frame)
{
    // Red grows by 0x08 per frame from 0x04, reaching 0xE4 at frame 28; green is fixed at 0xF0.
    return uint32_t(0x08 * frame + 0x04) << 16 | 0xF000u | look.tone;
}

uint32_t StateColour(const TSkinLook& look, int frame)
{
    // Frames 0 to 8 give greens from 0x08 to 0xC8 under a fixed red of 0xF0.
    return 0xF00000u | uint32_t(0x18 * frame + 0x08) << 8 | look.tone;
}

TElement MakeElement(const TSkinLook& look, int id)
{
    const int w = look.cardWidth;
    const int h = look.cardHeight;
    switch (id) {
    case 0:
        return {{int16_t(w), int16_t(h), int16_t(kRanks)}, Paint(w * kRanks * kSuits, h, [&](int x, int y) {
                    // Faces lie side by side, suit after suit: with w = 71, x = 1000 is frame 14,
                    // so rank 14 % 13 + 1 = 2 of suit 14 / 13 + 1 = 2, at column 6 of that face.
                    const int face = x / w;
                    const int fx = x % w;
                    // The outermost ring of each face is black, so a face's edge can be told from
                    // its inside.
                    if (fx == 0 || fx == w - 1 || y == 0 || y == h - 1)
                        return 0u;
                    return FaceColour(look, face % kRanks + 1, face / kRanks + 1);
                })};
    case 1:
        return {{}, Plain(w, h, BackColour(look))};
    case 2:
    case 3:
    case 5:
        // Ids 2, 3 and 5 take four arguments on a 120 x 60 picture; id 4 has the same size with no
        // arguments.
        return {{8, 6, 112, 48}, Plain(120, 60, ElementColour(look, id))};
    case 4:
        return {{}, Plain(120, 60, ElementColour(look, id))};
    case 6:
        // One square frame of arrowSize per arrow in a row; the single argument is that size.
        return {{int16_t(look.arrowSize)}, Paint(look.arrowSize * kArrowFrames, look.arrowSize, [&](int x, int) {
                    return ArrowColour(look, x / look.arrowSize);
                })};
    case 7:
        return {{30, 5, 195, 25, 5, 5, 25, 25}, Plain(200, 30, ElementColour(look, id))};
    case 8:
        // The same arguments as the horizontal strip with each pair swapped, matching the 30 x 200
        // picture.
        return {{5, 30, 25, 195, 5, 5, 25, 25}, Plain(30, 200, ElementColour(look, id))};
    case 9:
        return {{10, 10, 40, 30, 120, 10, 150, 30, 10, 90, 40, 110, 120, 90, 150, 110, 60, 40, 100, 80, 60, 90, 100, 110},
                Plain(160, 120, ElementColour(look, id))};
    case 10: {
        const int sw = look.symbolWidth;
        return {{int16_t(sw), int16_t(look.symbolHeight)},
                Paint(kSymbolFrames * (sw + 1) + 1, look.symbolHeight + 2, [&](int x, int y) {
                    if (x % (sw + 1) == 0 || y == 0 || y == look.symbolHeight + 1)
                        return kSymbolLine;
                    return SymbolColour(look, x / (sw + 1));
                })};
    }
    case 11:
        return {{}, Plain(40, 20, ElementColour(look, id))};
    case 12:
        return {{}, Plain(20, 40, ElementColour(look, id))};
    case 13:
        return {{int16_t(look.stateWidth), int16_t(look.stateHeight)},
                Paint(look.stateWidth * kStateFrames, look.stateHeight,
                      [&](int x, int) { return StateColour(look, x / look.stateWidth); })};
    default:
        // Ids outside 0 to 13 throw rather than give an empty element.
        throw std::invalid_argument("no such element");
    }
}

Bytes SkinRecord(const std::string& name, const std::vector<int16_t>& args, const Bytes& image)
{
    Bytes out(name.begin(), name.end());
    // Pads a shorter name with zeros and cuts a longer one to 255 bytes, so the count byte is
    // always at offset 255.
    out.resize(255, 0);
    out.push_back(uint8_t(args.size()));
    for (int16_t a : args)
        PutLe(out, uint16_t(a), 2);
    // After the arguments, 2 bytes each, the image length takes 4 bytes, then the image follows.
    PutLe(out, uint32_t(image.size()), 4);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

Bytes ElementRecord(const TSkinLook& look, int id)
{
    TElement element = MakeElement(look, id);
    return SkinRecord(kElementNames[id], element.args, skinfiles::MakeBmp(element.picture));
}

Bytes SkinData(const TSkinLook& look, const std::vector<int>& ids)
{
    Bytes out;
    for (int id : ids) {
        Bytes record = ElementRecord(look, id);
        out.insert(out.end(), record.begin(), record.end());
    }
    // A record with an empty name, no arguments and length zero ends the list.
    Bytes end = SkinRecord("", {}, {});
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

Bytes SkinData(const TSkinLook& look)
{
    std::vector<int> ids;
    // Lists ids from 13 down to 0.
    for (int id = kElementCount - 1; id >= 0; --id)
        ids.push_back(id);
    return SkinData(look, ids);
}

// Differs from SkinData only in the arguments of element id; an id outside 0 to 13 matches no
// element, so none changes.
Bytes SkinDataWithArgs(const TSkinLook& look, int id, const std::vector<int16_t>& args)
{
    Bytes out;
    for (int each = kElementCount - 1; each >= 0; --each) {
        const TElement element = MakeElement(look, each);
        const Bytes record =
            SkinRecord(kElementNames[each], each == id ? args : element.args, skinfiles::MakeBmp(element.picture));
        out.insert(out.end(), record.begin(), record.end());
    }
    const Bytes end = SkinRecord("", {}, {});
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

namespace {

Bytes TooWideBmp()
{
    // A 1-bit BMP one row high and 0x8000000 pixels wide: the row takes width / 8 = 16 MiB, after
    // a 14-byte file header, a 40-byte info header and an 8-byte two-colour palette.
    const uint32_t width = 0x8000000;
    const uint32_t rowBytes = width / 8;
    const uint32_t offset = 14 + 40 + 8;
    Bytes out{'B', 'M'};
    PutLe(out, offset + rowBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, offset, 4);
    for (uint32_t value : {40u, width, 1u})
        PutLe(out, value, 4);
    // One plane and one bit per pixel; the six zero fields that follow end the 40-byte header.
    PutLe(out, 1, 2);
    PutLe(out, 1, 2);
    for (int i = 0; i < 6; ++i)
        PutLe(out, 0, 4);
    PutLe(out, 0x000000, 4);
    PutLe(out, 0xFFFFFF, 4);
    // The row is filled with 0x55, so its pixels alternate.
    out.resize(out.size() + rowBytes, 0x55);
    return out;
}

}

Bytes TooWideSkinData(const TSkinLook& look)
{
    // Writes only elements 0, 1 and 7; element 7 gets eight arguments of 0 and 1 and the oversized
    // BMP as its picture.
    Bytes out = ElementRecord(look, 0);
    for (const Bytes& part : {ElementRecord(look, 1), SkinRecord(kElementNames[7], {0, 0, 1, 1, 0, 0, 1, 1}, TooWideBmp()),
                              SkinRecord("", {}, {})})
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

void SaveFile(const std::string& path, const Bytes& bytes)
{
    // Binary mode, so the bytes, CR LF pairs included, reach the file unchanged.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<TDamagedFile> DamagedSkinData()
{
    const TSkinLook& look = StandardLook();
    const Bytes shirt = ElementRecord(look, 1);
    const Bytes arrows = ElementRecord(look, 6);
    const TElement front = MakeElement(look, 0);
    const Bytes bmp = skinfiles::MakeBmp(front.picture);
    // Places the broken bytes between an intact SHIRT record and an intact ARROWS record.
    auto file = [&](const Bytes& broken) {
        Bytes out = shirt;
        out.insert(out.end(), broken.begin(), broken.end());
        out.insert(out.end(), arrows.begin(), arrows.end());
        return out;
    };
    // A record head with no image: the padded name, the count, count arguments of 71 each, then
    // the given length.
    auto header = [&](const std::string& name, uint8_t count, uint32_t length) {
        Bytes out(name.begin(), name.end());
        out.resize(255, 0);
        out.push_back(count);
        for (unsigned i = 0; i < count; ++i)
            PutLe(out, 71, 2);
        PutLe(out, length, 4);
        return out;
    };
    std::vector<TDamagedFile> files;
    // 255 'F' bytes fill the whole name field with no zero inside it, followed by count 0 and
    // length 0.
    Bytes noZero(255, 'F');
    noZero.push_back(0);
    PutLe(noZero, 0, 4);
    files.push_back({"name_without_zero", file(noZero), true, false});
    // The name FRONT_13 with a count of 200, which calls for 400 bytes of arguments, but only 10
    // bytes follow and the file ends there, with no ARROWS.
    Bytes countPast(kElementNames[0], kElementNames[0] + 8);
    countPast.resize(255, 0);
    countPast.push_back(200);
    countPast.insert(countPast.end(), 10, 0x47);
    files.push_back({"count_past_end", shirt, true, false});
    files.back().bytes.insert(files.back().bytes.end(), countPast.begin(), countPast.end());
    // The length claims 1000 bytes more than the BMP that follows, and the file ends after the
    // BMP.
    Bytes lengthPast = header(kElementNames[0], 3, uint32_t(bmp.size() + 1000));
    lengthPast.insert(lengthPast.end(), bmp.begin(), bmp.end());
    files.push_back({"length_past_end", shirt, true, false});
    files.back().bytes.insert(files.back().bytes.end(), lengthPast.begin(), lengthPast.end());
    // The length claims nearly 4 GiB, yet only the ARROWS record follows.
    files.push_back({"length_near_4g", file(header(kElementNames[0], 3, 0xFFFFFFF0u)), true, false});
    // 600 bytes of 0xA5 under a matching length: the structure holds and only the image is wrong,
    // so ARROWS stays readable.
    Bytes garbage = header(kElementNames[0], 3, 600);
    garbage.insert(garbage.end(), 600, 0xA5);
    files.push_back({"image_not_bmp", file(garbage), true, true});
    Bytes cut = bmp;
    // Half a valid BMP, with the record's length matching the cut size.
    cut.resize(cut.size() / 2);
    Bytes cutRecord = SkinRecord(kElementNames[0], front.args, cut);
    files.push_back({"image_cut_bmp", file(cutRecord), true, true});
    // An empty name first ends the records at once, so the whole skin behind it goes unread.
    Bytes emptyFirst = SkinRecord("", {}, {});
    Bytes all = SkinData(look);
    emptyFirst.insert(emptyFirst.end(), all.begin(), all.end());
    files.push_back({"empty_first_name", emptyFirst, false, false});
    return files;
}

}
