/*
 * Checks TBitmapTbl: decoding BMP bytes from memory, file and resource, refusing malformed
 * headers, building and reusing transparency masks, creating, copying and attaching bitmaps.
 * MakeBmp24 gives valid 24-bit files, and Poke rewrites single fields of the 14-byte file header
 * and the 40-byte info header at their byte offsets. Every failing case also checks that the
 * object is left with no DC, no handle and width 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "GraphicsKit.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "support/Boxes.h"

using namespace gfxtest;

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);

COLORREF Checker(int x, int y)
{
    // Neighbouring pixels differ, with red on each odd diagonal, so a shifted or flipped row
    // shows.
    return (x + y) % 2 ? kRed : RGB(10 * x, 20 * y, 200);
}

template <typename T>
void Poke(std::vector<unsigned char>& bytes, size_t at, T value)
{
    // Copies the value's bytes in machine order, which on Windows matches the little-endian fields
    // of a BMP header.
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

struct ScreenDC {
    HDC dc = GetDC(nullptr);
    ~ScreenDC() { ReleaseDC(nullptr, dc); }
};

// The mask bit at a pixel: true where the image has the transparent colour.
bool MaskBit(const TBitmapTbl& bitmap, int x, int y)
{
    // A white mask pixel marks the transparent colour.
    return GetPixel(bitmap.GetMaskDC(), x, y) == RGB(255, 255, 255);
}

}

TEST(BitmapLoad, DecodesRowsOfAValidFile)
{
    ScreenDC screen;
    const auto bytes = MakeBmp24(5, 3, Checker);
    TBitmapTbl bitmap;
    bitmap.LoadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()), screen.dc);
    ASSERT_EQ(5, bitmap.GetWidth());
    ASSERT_EQ(3, bitmap.GetHeight());
    EXPECT_EQ(Expected(5, 3, Checker), Pixels(bitmap));
}

TEST(BitmapLoad, SmallestFileAndTopDownRows)
{
    ScreenDC screen;
    auto one = MakeBmp24(1, 1, [](int, int) { return kBlue; });
    // 54 bytes of headers plus one 3-byte pixel padded to a 4-byte row.
    ASSERT_EQ(58u, one.size());
    TBitmapTbl bitmap;
    bitmap.LoadFromMemory(one.data(), 58, screen.dc);
    EXPECT_EQ(kBlue, bitmap.GetPixel(0, 0));

    // A negative height stores the rows top first; the bitmap is as high as the rows.
    auto bytes = MakeBmp24(2, 3, Checker);
    // Two 24-bit pixels take 6 bytes, padded to 8; the rows are swapped end for end after the 54
    // header bytes, and offset 22 is the height field.
    const int rowBytes = 8;
    std::vector<unsigned char> flipped(bytes);
    for (int r = 0; r < 3; ++r)
        std::memcpy(flipped.data() + 54 + r * rowBytes, bytes.data() + 54 + (2 - r) * rowBytes, rowBytes);
    Poke<std::int32_t>(flipped, 22, -3);
    bitmap.LoadFromMemory(flipped.data(), static_cast<unsigned>(flipped.size()), screen.dc);
    EXPECT_EQ(3, bitmap.GetHeight());
    EXPECT_EQ(Expected(2, 3, Checker), Pixels(bitmap));
}

TEST(BitmapLoad, PaletteFile)
{
    ScreenDC screen;
    // 2 x 2, 8 bits, two palette entries (blue, red); rows of 4 bytes.
    std::vector<unsigned char> bytes(54 + 8 + 8, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Poke<std::uint32_t>(bytes, 10, 62);
    Poke<std::uint32_t>(bytes, 14, 40);
    Poke<std::int32_t>(bytes, 18, 2);
    Poke<std::int32_t>(bytes, 22, 2);
    Poke<std::uint16_t>(bytes, 26, 1);
    Poke<std::uint16_t>(bytes, 28, 8);
    Poke<std::uint32_t>(bytes, 46, 2);
    Poke<std::uint32_t>(bytes, 54, 0x000000FF); // blue
    Poke<std::uint32_t>(bytes, 58, 0x00FF0000); // red
    bytes[62] = 1;                              // bottom row: red, blue
    bytes[67] = 1;                              // top row: blue, red
    TBitmapTbl bitmap;
    bitmap.LoadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()), screen.dc);
    // Pixels lists the top row first, so the top row stored last comes out first.
    EXPECT_EQ((std::vector<COLORREF>{kBlue, kRed, kRed, kBlue}), Pixels(bitmap));
}

// Every malformed file is refused with the format error before any bitmap is made.
TEST(BitmapLoad, MalformedFilesAreRefused)
{
    ScreenDC screen;
    const auto good = MakeBmp24(4, 4, Checker);
    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> spoil;
        bool notBitmap;
    };
    // The 4 x 4 file has rows of 12 bytes and is 102 bytes long, so removing one byte cuts the
    // last row; 57 bytes is one less than the smallest valid file; offset 20 points into the
    // headers.
    const Case cases[] = {
        {"57 bytes", [](auto& b) { b.resize(57); }, false},
        {"starts BA", [](auto& b) { b[1] = 'A'; }, true},
        {"version 4 header", [](auto& b) { Poke<std::uint32_t>(b, 14, 108); }, false},
        {"RLE", [](auto& b) { Poke<std::uint32_t>(b, 30, BI_RLE8); }, false},
        {"bit fields", [](auto& b) { Poke<std::uint32_t>(b, 30, BI_BITFIELDS); }, false},
        {"pixels past the end", [](auto& b) { Poke<std::uint32_t>(b, 10, static_cast<std::uint32_t>(b.size())); }, false},
        {"offset far away", [](auto& b) { Poke<std::uint32_t>(b, 10, 0xFFFFFFF0u); }, false},
        {"offset inside the headers", [](auto& b) { Poke<std::uint32_t>(b, 10, 20); }, false},
        {"rows missing", [](auto& b) { b.resize(b.size() - 1); }, false},
        {"too high", [](auto& b) { Poke<std::int32_t>(b, 22, 100000); }, false},
        {"too wide", [](auto& b) { Poke<std::int32_t>(b, 18, 0x7FFFFFFF); }, false},
        {"zero width", [](auto& b) { Poke<std::int32_t>(b, 18, 0); }, false},
        {"negative width", [](auto& b) { Poke<std::int32_t>(b, 18, -4); }, false},
        {"zero height", [](auto& b) { Poke<std::int32_t>(b, 22, 0); }, false},
        {"two planes", [](auto& b) { Poke<std::uint16_t>(b, 26, 2); }, false},
        {"7 bits", [](auto& b) { Poke<std::uint16_t>(b, 28, 7); }, false},
        {"palette past the end", [](auto& b) { Poke<std::uint32_t>(b, 46, 1000); }, false},
        {"8 bits, palette missing", [](auto& b) { Poke<std::uint16_t>(b, 28, 8); Poke<std::int32_t>(b, 22, 1); }, false},
        {"8 bits, 257 colours", [](auto& b) {
             // 257 colours is more than 8 bits can index, even with room for them in the file.
             b.resize(54 + 257 * 4 + 64);
             Poke<std::uint16_t>(b, 28, 8);
             Poke<std::uint32_t>(b, 46, 257);
             Poke<std::uint32_t>(b, 10, 54 + 257 * 4);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes(good);
        c.spoil(bytes);
        TBitmapTbl bitmap;
        // Loading a valid file first means the checks after the catch also show that a refused
        // load drops the earlier picture.
        bitmap.LoadFromMemory(good.data(), static_cast<unsigned>(good.size()), screen.dc);
        try {
            bitmap.LoadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()), screen.dc);
            ADD_FAILURE() << "loaded";
        } catch (const ENotBitmapFile& e) {
            EXPECT_TRUE(c.notBitmap);
            EXPECT_STREQ("TBitmapTbl::LoadFromMemory:", e.GetMethod());
        } catch (const EUnknownFormat& e) {
            EXPECT_FALSE(c.notBitmap);
            // Every refusal other than a bad signature is the same format error, with code 0 and
            // an empty reason.
            EXPECT_EQ(0, e.GetCode());
            EXPECT_STREQ("TBitmapTbl::LoadFromMemory:", e.GetMethod());
            EXPECT_STREQ("", e.GetReason());
        }
        EXPECT_EQ(nullptr, bitmap.GetBitmapDC());
        EXPECT_EQ(nullptr, bitmap.GetBitmapHandle());
        EXPECT_EQ(0, bitmap.GetWidth());
    }
}

TEST(BitmapLoad, NullBytesChangeNothingAndALoadDropsTheMask)
{
    ScreenDC screen;
    const auto bytes = MakeBmp24(3, 3, Checker);
    TBitmapTbl bitmap;
    bitmap.LoadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()), screen.dc);
    ASSERT_TRUE(bitmap.CreateMask(kRed));
    // Null bytes are ignored, whatever the size, and the mask made above survives.
    bitmap.LoadFromMemory(nullptr, 100, screen.dc);
    EXPECT_TRUE(bitmap.IsTransparent());
    // A real load drops the mask and its DC.
    bitmap.LoadFromMemory(bytes.data(), static_cast<unsigned>(bytes.size()), screen.dc);
    EXPECT_FALSE(bitmap.IsTransparent());
    EXPECT_EQ(nullptr, bitmap.GetMaskDC());
}

TEST(BitmapMask, MarksThePixelsOfTheColourAndIsRebuiltInPlace)
{
    auto bitmap = MakeBitmap(4, 2, [](int x, int) { return x < 2 ? kRed : kGreen; });
    ASSERT_TRUE(bitmap->CreateMask(kRed));
    EXPECT_TRUE(bitmap->IsTransparent());
    EXPECT_EQ(kRed, bitmap->GetTransparentColor());
    const HGDIOBJ mask = GetCurrentObject(bitmap->GetMaskDC(), OBJ_BITMAP);
    BITMAP info{};
    GetObject(mask, sizeof info, &info);
    EXPECT_EQ(1, info.bmBitsPixel);
    EXPECT_TRUE(MaskBit(*bitmap, 0, 1));
    EXPECT_FALSE(MaskBit(*bitmap, 3, 1));

    ASSERT_TRUE(bitmap->CreateMask(kGreen));
    // Building a mask for a new colour reuses the same 1-bit bitmap and only rewrites its bits.
    EXPECT_EQ(mask, GetCurrentObject(bitmap->GetMaskDC(), OBJ_BITMAP));
    EXPECT_FALSE(MaskBit(*bitmap, 0, 1));
    EXPECT_TRUE(MaskBit(*bitmap, 3, 1));
}

TEST(BitmapMask, WithoutAnImageIsAFailure)
{
    // Captures the message boxes shown during the test, so the one shown by CreateMask can be
    // checked.
    testenv::ScopedBoxAnswer boxes;
    TBitmapTbl bitmap;
    EXPECT_FALSE(bitmap.CreateMask(kRed));
    EXPECT_FALSE(bitmap.IsTransparent());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("CreateMask m_hdcBitmap==NULL", boxes.Boxes()[0].text);
    EXPECT_EQ("", boxes.Boxes()[0].caption);

    // With no image, asking for transparency leaves the bitmap not transparent.
    bitmap.SetTransparent(true);
    EXPECT_FALSE(bitmap.IsTransparent());
}

TEST(BitmapMask, SetTransparentTakesTheBottomLeftColour)
{
    auto bitmap = MakeBitmap(3, 3, [](int x, int y) { return y == 2 && x == 0 ? kBlue : kRed; });
    bitmap->SetTransparent(true);
    EXPECT_TRUE(bitmap->IsTransparent());
    // SetTransparent(true) takes the colour of the bottom-left pixel, (0, 2) in this 3 x 3 bitmap.
    EXPECT_EQ(kBlue, bitmap->GetTransparentColor());
    EXPECT_TRUE(MaskBit(*bitmap, 0, 2));
    bitmap->SetTransparent(false);
    EXPECT_FALSE(bitmap->IsTransparent());
    EXPECT_EQ(nullptr, bitmap->GetMaskDC());
}

TEST(BitmapCreate, SizeAndColourFormatOfTheDC)
{
    ScreenDC screen;
    TBitmapTbl bitmap;
    bitmap.CreateBitmap(screen.dc, 7, 5);
    EXPECT_EQ(7, bitmap.GetWidth());
    EXPECT_EQ(5, bitmap.GetHeight());
    // The bitmap is made with the colour depth of the DC it was created from.
    EXPECT_EQ(GetDeviceCaps(screen.dc, BITSPIXEL), GetDeviceCaps(bitmap.GetBitmapDC(), BITSPIXEL));
}

TEST(BitmapCreate, AFailedBitmapIsReported)
{
    ScreenDC screen;
    TBitmapTbl bitmap;
    try {
        // A bitmap of this size cannot be made; the exception comes with the object left empty.
        bitmap.CreateBitmap(screen.dc, 200000, 200000);
        FAIL() << "created";
    } catch (const ECantCreateBitmap& e) {
        EXPECT_STREQ("TBitmapTbl::CreateBitmap:", e.GetMethod());
    }
    EXPECT_EQ(nullptr, bitmap.GetBitmapDC());
    EXPECT_EQ(0, bitmap.GetWidth());
}

TEST(BitmapCopy, AssignCopiesPictureAndMask)
{
    auto source = MakeBitmap(4, 3, Checker);
    ASSERT_TRUE(source->CreateMask(kRed));
    TBitmapTbl copy;
    copy.Assign(*source);
    EXPECT_EQ(Pixels(*source), Pixels(copy));
    EXPECT_TRUE(copy.IsTransparent());
    EXPECT_EQ(kRed, copy.GetTransparentColor());
    // Assign makes a new bitmap with the same pixels and mask colour, not a shared handle.
    EXPECT_NE(source->GetBitmapHandle(), copy.GetBitmapHandle());

    ScreenDC screen;
    TBitmapTbl second;
    second.AssignWithDC(*source, screen.dc);
    EXPECT_EQ(Pixels(*source), Pixels(second));
    EXPECT_TRUE(second.IsTransparent());
}

TEST(BitmapCopy, AttachBitmapOwnsTheNewAndDeletesItsOwnOld)
{
    ScreenDC screen;
    auto bitmap = MakeSolid(1, 1, kRed);
    ASSERT_TRUE(bitmap->CreateMask(kRed));
    const HBITMAP placeholder = bitmap->GetBitmapHandle();
    HBITMAP made = CreateCompatibleBitmap(screen.dc, 6, 4);
    bitmap->AttachBitmap(made);
    EXPECT_EQ(made, bitmap->GetBitmapHandle());
    EXPECT_EQ(6, bitmap->GetWidth());
    EXPECT_EQ(4, bitmap->GetHeight());
    EXPECT_FALSE(bitmap->IsTransparent());
    // GetObjectType returns 0 for a handle that no longer exists, so the old bitmap was deleted
    // when the new one was attached.
    EXPECT_EQ(0u, GetObjectType(placeholder));
    bitmap.reset();
    // Destroying the object deletes the attached bitmap too.
    EXPECT_EQ(0u, GetObjectType(made));
}

TEST(BitmapResource, MissingResourceIsAFormatError)
{
    ScreenDC screen;
    TBitmapTbl bitmap;
    // The test program has no bitmap resource with this id.
    EXPECT_THROW(bitmap.LoadFromResource(4321, screen.dc, GetModuleHandleA(nullptr)), EUnknownFormat);
    EXPECT_EQ(nullptr, bitmap.GetBitmapDC());
}

TEST(BitmapFile, LoadsAFileAndNamesAMissingOne)
{
    const auto bytes = MakeBmp24(3, 2, Checker);
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "graphics_test_picture.bmp";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);

    TBitmapTbl bitmap;
    bitmap.LoadFromFile(bcbAnsiString(path.c_str()));
    // The file can be deleted as soon as LoadFromFile returns; the pixels are checked afterwards.
    DeleteFileA(path.c_str());
    EXPECT_EQ(Expected(3, 2, Checker), Pixels(bitmap));

    const std::string missing = std::string(folder) + "no_such_picture.bmp";
    try {
        bitmap.LoadFromFile(bcbAnsiString(missing.c_str()));
        FAIL();
    } catch (const ECantLoadResource& e) {
        EXPECT_STREQ("TBitmapTbl::LoadFromFile:", e.GetMethod());
        // The reason carries the path that could not be loaded.
        EXPECT_EQ(missing, e.GetReason());
    }
    // The failed load also dropped the picture loaded before it.
    EXPECT_EQ(nullptr, bitmap.GetBitmapDC());
}

// A null DC gives a memory DC of the screen and asks for a bitmap compatible with no DC: either
// that bitmap is made, or the failure is reported; never a silent empty picture.
TEST(BitmapCreate, NullDCGivesABitmapOrAnError)
{
    TBitmapTbl bitmap;
    try {
        bitmap.CreateBitmap(nullptr, 3, 2);
        EXPECT_EQ(3, bitmap.GetWidth());
        EXPECT_EQ(2, bitmap.GetHeight());
    } catch (const ECantCreateBitmap& e) {
        EXPECT_STREQ("TBitmapTbl::CreateBitmap:", e.GetMethod());
        EXPECT_EQ(nullptr, bitmap.GetBitmapDC());
    }
}
