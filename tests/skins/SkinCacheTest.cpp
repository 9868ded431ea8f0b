// The skin cache over GFU files made here: BMP and PNG items decoded into bitmaps, found
// by id through aliases and by position, and each failure reported as it should.
#include "ChessSkin/TChessSkinItem.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TCustomSkin/TCustomSkin/TCustomSkin.h"
#include "PngFixture.h"
#include "SkinFolder.h"
#include "support/Boxes.h"
#include <gtest/gtest.h>

using namespace skintest;
using skinfiles::Bytes;
using skinfiles::TGfuWriter;

namespace {

// The method text of each cache exception tested here ends with this string.
const std::string kCachePath = " ;file: ..\\..\\..\\include\\Graphics\\TCustomSkin\\TCustomSkin\\TCustomSkin.h";

uint32_t Red(unsigned, unsigned) { return 0xC00000; }
// Alternates magenta with green, so the masked PNG has both masked and unmasked pixels.
uint32_t Checker(unsigned x, unsigned y) { return (x + y) % 2 ? 0xFF00FF : 0x10A020; }

// Counts the items alive, to see that everything the cache made is freed.
class TCountedItem : public TSkinItem {
public:
    TCountedItem() { ++alive; }
    ~TCountedItem() override { --alive; }
    // Raised by each constructor and lowered by each destructor; it must be 0 once every cache
    // holding these items is gone.
    static int alive;
};
int TCountedItem::alive = 0;

// Splits 0xRRGGBB into the channels of a COLORREF.
COLORREF ColourOf(uint32_t rgb)
{
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void ExpectPicture(TBitmapTbl* bitmap, const skinfiles::TPicture& picture)
{
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->GetWidth(), int(picture.width));
    ASSERT_EQ(bitmap->GetHeight(), int(picture.height));
    for (unsigned y = 0; y < picture.height; ++y)
        for (unsigned x = 0; x < picture.width; ++x)
            ASSERT_EQ(bitmap->GetPixel(x, y), ColourOf(picture.Pixel(x, y))) << x << "," << y;
}

class SkinCache : public testing::Test {
protected:
    GdiScope::TWindowDC screen{nullptr};
    TSkinFolder folder;
    skinfiles::TPicture pattern = Pattern(12, 9);
    skinfiles::TPicture checker = skinfiles::MakePicture(6, 4, Checker);
    skinfiles::TPicture red = skinfiles::MakePicture(3, 5, Red);

    // BMP 1, PNG 2 (masked magenta), PNG 3 (zlib's dynamic blocks), aliases 10 -> 11 -> 2.
    TGfuWriter Skin()
    {
        // Rows use filters y % 5 and zlib's level-9 compression, unlike the fixed pictures MakePng
        // builds.
        Bytes dynamicPng = skinfiles::PngFile(
            PngChunks(pattern.width, pattern.height, Compress(FilterRows(pattern, [](unsigned y) { return int(y % 5); }), DynamicBlocks)));
        TGfuWriter w;
        // The argument lists are kept on each item; a first argument of -1 leaves the item
        // standing for itself, and any other value names the item it stands for.
        w.Item(1, "red", TGfuWriter::Bmp, {-1, 4}, skinfiles::MakeBmp(red));
        w.Item(2, "checker", TGfuWriter::Png, {-1}, skinfiles::MakePng(checker, true, 0xFF00FF));
        w.Item(3, "pattern", TGfuWriter::Png, {-1, 7, 8}, dynamicPng);
        w.Item(10, "alias of alias", TGfuWriter::Bmp, {11}, {});
        w.Item(11, "alias", TGfuWriter::Png, {2}, {});
        return w;
    }
};

TEST_F(SkinCache, DecodesBmpAndPngItemsInFileOrder)
{
    folder.Write("CHESS\\chess.gfu", Skin().Build());
    TCustomSkin<TChessSkinItem> skin;
    skin.SetCurrentSkinName("CHESS\\chess.gfu");
    // Ids 0 up to 1000 cover every item, so all five are cached, in file order.
    skin.CacheResources(screen.Get(), 0, 1000);
    ASSERT_EQ(skin.Count(), 5u);
    const uint16_t ids[] = {1, 2, 3, 10, 11};
    const uint16_t types[] = {1, 2, 2, 1, 2};
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(skin[i]->GetID(), ids[i]);
        EXPECT_EQ(skin[i]->GetType(), types[i]);
        EXPECT_EQ(skin[i]->GetArgs().GetID(), ids[i]);
        // Items without data (10 and 11) still report their ids and types, and their kind is 0.
        EXPECT_EQ(skin[i]->GetKind(), 0);
    }
    ExpectPicture(skin[0]->GetBitmap(), red);
    EXPECT_FALSE(skin[0]->GetBitmap()->IsTransparent());
    ExpectPicture(skin[1]->GetBitmap(), checker);
    EXPECT_TRUE(skin[1]->GetBitmap()->IsTransparent());
    EXPECT_EQ(skin[1]->GetBitmap()->GetTransparentColor(), RGB(255, 0, 255));
    ExpectPicture(skin[2]->GetBitmap(), pattern);
    EXPECT_EQ(skin[2]->GetArgs()[2], 8);
    // Items without data keep no bitmap.
    EXPECT_EQ(skin[3]->GetBitmap(), nullptr);
    EXPECT_EQ(skin[4]->GetBitmap(), nullptr);
}

TEST_F(SkinCache, FindsItemsByIdThroughAliases)
{
    TGfuWriter w = Skin();
    // A second item with id 2, added after the first; GetByID must return the first one.
    w.Item(2, "second two", TGfuWriter::Bmp, {-1}, {});
    w.Item(20, "circle a", TGfuWriter::Bmp, {21}, {});
    w.Item(21, "circle b", TGfuWriter::Bmp, {20}, {});
    w.Item(30, "no arguments", TGfuWriter::Bmp, {}, {});
    w.Item(31, "alias of nothing", TGfuWriter::Bmp, {99}, {});
    folder.Write("skin.gfu", w.Build());
    TCustomSkin<TSkinItem> skin;
    skin.SetCurrentSkinName("skin.gfu");
    skin.CacheResources(screen.Get(), 0, 0);
    ASSERT_EQ(skin.Count(), 10u);

    // 10 -> 11 -> 2 -> itself; the first of two items with one id.
    for (int id : {10, 11, 2})
        EXPECT_EQ(skin.GetByID(id), skin[1]) << id;
    EXPECT_EQ(skin.GetByID(1), skin[0]);

    struct {
        int id;
        int code;
    } missing[] = {{5, 5}, {-2, -2}, {31, 99}, {20, 20}, {21, 21}};
    for (auto& m : missing) {
        try {
            skin.GetByID(m.id);
            ADD_FAILURE() << "no exception for " << m.id;
        } catch (const ECSBadIndex& e) {
            EXPECT_EQ(e.GetCode(), m.code) << m.id;
            EXPECT_EQ(std::string(e.GetMethod()), "method: TCustomSkin::GetByID ;line: 162" + kCachePath);
            EXPECT_STREQ(e.GetReason(), "");
        }
    }
    try {
        // An item with no arguments throws a different exception type, with code 0.
        skin.GetByID(30);
        ADD_FAILURE() << "no exception";
    } catch (const EGfuInvalidIndex& e) {
        EXPECT_EQ(e.GetCode(), 0);
    }
    try {
        // 10 equals Count, so it is one past the last index.
        skin[10];
        ADD_FAILURE() << "no exception";
    } catch (const ECSBadIndex& e) {
        EXPECT_EQ(e.GetCode(), 10);
        EXPECT_EQ(std::string(e.GetMethod()), "method: TCustomSkin::operator [] ;line: 170" + kCachePath);
    }
}

TEST_F(SkinCache, CachesTheRangeOfIdsOrAll)
{
    folder.Write("skin.gfu", Skin().Build());
    TCustomSkin<TSkinItem> skin;
    skin.SetCurrentSkinName("skin.gfu");
    struct {
        unsigned from, to;
        std::vector<uint16_t> ids;
    } cases[] = {{0, 0, {1, 2, 3, 10, 11}}, {5, 3, {1, 2, 3, 10, 11}}, {2, 11, {2, 3, 10}}, {11, 12, {11}}};
    for (auto& c : cases) {
        // Each call replaces what the previous call cached.
        skin.CacheResources(screen.Get(), c.from, c.to);
        std::vector<uint16_t> ids;
        for (unsigned i = 0; i < skin.Count(); ++i)
            ids.push_back(skin[i]->GetID());
        EXPECT_EQ(ids, c.ids) << c.from << ".." << c.to;
    }
    skin.Clear();
    EXPECT_EQ(skin.Count(), 0u);
}

TEST_F(SkinCache, FindsTheSkinThroughTheIniSection)
{
    folder.Write("CHESS\\wood\\chess.gfu", Skin().Build());
    // The ini section named by the skin name holds a PATH, and the file sits under the ini's own
    // folder.
    folder.WriteText("CHESS\\skins.ini", "[wood]\r\nPATH=\\wood\\chess.gfu\r\n");
    TCustomSkin<TChessSkinItem> skin;
    skin.SetIniPath("CHESS\\skins.ini");
    skin.SetCurrentSkinName("wood");
    skin.CacheResources(screen.Get(), 0, 1000);
    EXPECT_EQ(skin.Count(), 5u);
    // An unknown section throws and leaves the current name as it was.
    EXPECT_THROW(skin.SetCurrentSkinName("marble"), EGfuFileNotFound);
    EXPECT_STREQ(skin.GetCurrentSkinName().CStr(), "wood");
}

TEST_F(SkinCache, UnreadableSkinLeavesTheCacheEmpty)
{
    folder.Write("skin.gfu", Skin().Build());
    TCustomSkin<TSkinItem> skin;
    skin.SetCurrentSkinName("skin.gfu");
    skin.CacheResources(screen.Get(), 0, 0);
    ASSERT_EQ(skin.Count(), 5u);
    Bytes broken = Skin().Build();
    // Breaks the file's first byte, so the second caching pass cannot read the file at all.
    broken[0] = 'X';
    folder.Write("skin.gfu", broken);
    skin.CacheResources(screen.Get(), 0, 0);
    EXPECT_EQ(skin.Count(), 0u);
    EXPECT_THROW(skin.GetByID(1), ECSBadIndex);
}

TEST_F(SkinCache, UnknownItemTypeShowsItsBoxAndKeepsNoPicture)
{
    TGfuWriter w;
    w.Item(4, "sound", 7, {-1}, {1, 2, 3});
    folder.Write("skin.gfu", w.Build());
    // Records each message box, so the test can read its text, caption and flags.
    testenv::ScopedBoxAnswer boxes;
    TCustomSkin<TSkinItem> skin;
    skin.SetCurrentSkinName("skin.gfu");
    skin.CacheResources(screen.Get(), 0, 0);
    ASSERT_EQ(skin.Count(), 1u);
    EXPECT_EQ(skin[0]->GetType(), 7);
    EXPECT_EQ(skin[0]->GetBitmap(), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Unknown res");
    EXPECT_EQ(boxes.Boxes()[0].caption, "7");
    EXPECT_EQ(boxes.Boxes()[0].flags, UINT(MB_OK));
}

TEST_F(SkinCache, BadPictureStopsCachingAndFreesWhatItMade)
{
    Bytes badBmp = skinfiles::MakeBmp(red);
    // The BMP no longer starts with "BM".
    badBmp[1] = 'A';
    Bytes badPng = skinfiles::MakePng(checker);
    // Flips a bit so that a chunk CRC fails.
    badPng[40] ^= 1;
    struct {
        const char* name;
        Bytes data;
        uint16_t type;
    } cases[] = {{"BMP not starting BM", badBmp, 1}, {"PNG with a bad CRC", badPng, 2}};
    for (auto& c : cases) {
        TGfuWriter w;
        w.Item(1, "good", TGfuWriter::Bmp, {-1}, skinfiles::MakeBmp(red));
        w.Item(2, "bad", c.type, {-1}, c.data);
        w.Item(3, "after", TGfuWriter::Bmp, {-1}, skinfiles::MakeBmp(red));
        folder.Write("skin.gfu", w.Build());
        {
            TCustomSkin<TCountedItem> skin;
            skin.SetCurrentSkinName("skin.gfu");
            // BMP and PNG failures surface as different exceptions: the BMP one comes from the
            // cache itself, and the PNG error passes through unchanged.
            if (c.type == 1) {
                try {
                    skin.CacheResources(screen.Get(), 0, 0);
                    ADD_FAILURE() << c.name;
                } catch (const ECSBadData& e) {
                    EXPECT_EQ(e.GetCode(), 1);
                    EXPECT_EQ(std::string(e.GetMethod()), "method: TCustomSkin::CacheResources:  ;line: 100" + kCachePath);
                }
            } else {
                EXPECT_THROW(skin.CacheResources(screen.Get(), 0, 0), png::EInvalidChunkCRC) << c.name;
            }
            // The items before stay; the failing one is freed.
            ASSERT_EQ(skin.Count(), 1u) << c.name;
            EXPECT_EQ(skin[0]->GetID(), 1);
            EXPECT_EQ(TCountedItem::alive, 1) << c.name;
        }
        // Leaving the scope destroys the cache, which frees the item it kept.
        EXPECT_EQ(TCountedItem::alive, 0) << c.name;
    }
}

TEST_F(SkinCache, LoadsOneItemByIdWithoutCaching)
{
    folder.Write("skin.gfu", Skin().Build());
    TCustomSkin<TSkinItem> skin;
    skin.SetCurrentSkinName("skin.gfu");
    TSkinItem item;
    // Loads straight into the caller's item and adds nothing to the cache.
    skin.LoadItemByID(2, &item, screen.Get());
    EXPECT_EQ(skin.Count(), 0u);
    EXPECT_EQ(item.GetID(), 2);
    EXPECT_EQ(item.GetType(), 2);
    EXPECT_EQ(item.GetArgs().GetID(), 2);
    ExpectPicture(item.GetBitmap(), checker);
    // An id the skin lacks: an empty item, no exception.
    skin.LoadItemByID(77, &item, screen.Get());
    EXPECT_EQ(item.GetID(), 0);
    EXPECT_EQ(item.GetType(), 0);
    EXPECT_EQ(item.GetBitmap(), nullptr);
    EXPECT_EQ(item.GetArgs().Count(), 0u);
}

}
