// The chess skin: each item of the generated skin becomes the object of its kind, with its
// colours, sizes and transparency; hand-made items show the argument rules and their failures.
#include "ChessSkin/TChessSkin.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "SkinItemKinds.h"
#include "support/ChessSkin.h"
#include <gtest/gtest.h>
#include <filesystem>

namespace {

// Splits 0xRRGGBB into COLORREF's channels: 0x123456 becomes RGB(0x12, 0x34, 0x56).
COLORREF ColourOf(uint32_t rgb)
{
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

class ChessSkinFile : public testing::Test {
protected:
    void SetUp() override
    {
        // A folder per process keeps concurrent test runs from writing the same skin files.
        folder_ = std::filesystem::temp_directory_path() / ("zarvo-chess-skin-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(folder_);
        // Name, resource cache, then BuildItems: the same order as the window tests use before
        // reading items.
        skin_.SetCurrentSkinName(chessskin::WriteChessSkin(folder_.string()).c_str());
        skin_.CacheResources(screen_.Get(), 0, 0);
        skin_.BuildItems();
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Declared before skin_, so the screen DC is built first and released after the skin.
    GdiScope::TWindowDC screen_{nullptr};
    std::filesystem::path folder_;
    TChessSkin skin_;
};

TEST_F(ChessSkinFile, EveryItemBuildsTheObjectOfItsKind)
{
    ExpectWindowItemKinds(skin_);
}

TEST_F(ChessSkinFile, ObjectsCarryTheArgumentsOfTheirItems)
{
    EXPECT_EQ(skin_.GetByID(4)->GetBackground()->GetColor(), ColourOf(chessskin::kCentre));
    EXPECT_EQ(skin_.GetByID(4)->GetBackground()->GetTileSize().cx, 8);

    const TBorder* frame = skin_.GetByID(8)->GetBorder();
    EXPECT_EQ(frame->Bitmap, skin_.GetByID(8)->GetBitmap());
    EXPECT_EQ(frame->PieceWidth, 4);
    EXPECT_EQ(frame->PieceHeight, 4);
    EXPECT_EQ(frame->Sides, 15);
    EXPECT_EQ(frame->Mode, 0);
    const TBorder* plain = skin_.GetByID(3)->GetBorder();
    EXPECT_EQ(plain->Bitmap, nullptr);
    EXPECT_EQ(plain->Color, ColourOf(chessskin::kInnerBorder));

    const TImageLevel* squares = skin_.GetByID(5)->GetImageLevel();
    // A 37 × 37 cell selects level 1; level 2 is kCellBase plus two kCellStep wide, so levels grow
    // by kCellStep.
    EXPECT_EQ(squares->GetLevelBySize(SIZE{37, 37}), 1);
    EXPECT_EQ(squares->GetLevelSize(2).cx, chessskin::kCellBase + 2 * chessskin::kCellStep);
    TRect icon;
    // Picture 11 at level 2; a pixel 5 in from its corner carries the game-over icon colour.
    squares->GetBitmapRect(11, 2, &icon);
    EXPECT_EQ(squares->GetBitmap()->GetPixel(icon.left + 5, icon.top + 5), ColourOf(chessskin::kGameOverIcon));

    const SIZE caps = skin_.GetByID(1)->GetImageDup()->GetPieceSize();
    EXPECT_EQ(caps.cx, 16);
    EXPECT_EQ(caps.cy, 16);
}

TEST_F(ChessSkinFile, BmpItemsGetTheirTransparencyAndPngItemsNone)
{
    struct Case {
        int id;
        bool transparent;
    };
    // 6: the pixel at (5, 5); 7: the top-left pixel; 9: the colour of arguments 3-4; 5 and 1 are PNG.
    const Case cases[] = {{6, true}, {7, true}, {9, true}, {5, false}, {1, false}, {8, false}};
    for (const Case& c : cases) {
        const TBitmapTbl* bitmap = skin_.GetByID(c.id)->GetBitmap();
        ASSERT_NE(bitmap, nullptr) << c.id;
        EXPECT_EQ(bitmap->IsTransparent(), c.transparent) << c.id;
        if (c.transparent) {
            EXPECT_EQ(bitmap->GetTransparentColor(), ColourOf(chessskin::kSeeThrough)) << c.id;
        }
    }
}

TEST_F(ChessSkinFile, ButtonSkinsFromStripAndImageItems)
{
    TButtonSkin skin;
    // Item 23, a background item, gives a 20 × 20 strip with no image and the fixed shadow and
    // disabled colours.
    TChessSkinItem::GetButtonSkin(skin, skin_.GetByID(23));
    EXPECT_EQ(skin.Strip, skin_.GetByID(23)->GetBitmap());
    EXPECT_EQ(skin.CellWidth, 20);
    EXPECT_EQ(skin.CellHeight, 20);
    EXPECT_EQ(skin.Image, nullptr);
    EXPECT_EQ(skin.ShadowColor, RGB(255, 255, 255));
    EXPECT_EQ(skin.DisabledTextColor, RGB(128, 128, 128));
    EXPECT_EQ(skin.DisabledShadowColor, RGB(224, 224, 224));
    EXPECT_TRUE(skin.Shadow);

    TButtonSkin image;
    image.Strip = skin.Strip;
    image.CellWidth = 7;
    // Item 24, a three-slice item, sets only Image; the strip and cell width set beforehand are
    // kept.
    TChessSkinItem::GetButtonSkin(image, skin_.GetByID(24));
    EXPECT_EQ(image.Image, skin_.GetByID(24)->GetImageDup());
    EXPECT_EQ(image.Strip, skin.Strip);
    EXPECT_EQ(image.CellWidth, 7);
    EXPECT_EQ(image.DisabledShadowColor, RGB(224, 224, 224));
    EXPECT_TRUE(image.Shadow);

    TButtonSkin untouched;
    untouched.CellWidth = 3;
    // A size-levels item and a null item both leave every field as it was.
    TChessSkinItem::GetButtonSkin(untouched, skin_.GetByID(5));
    TChessSkinItem::GetButtonSkin(untouched, nullptr);
    EXPECT_EQ(untouched.CellWidth, 3);
    EXPECT_EQ(untouched.Image, nullptr);
    EXPECT_EQ(untouched.Strip, nullptr);
}

// An item made by hand: the arguments, and a BMP picture of the size when width is not 0.
std::unique_ptr<TChessSkinItem> MakeItem(std::vector<int16_t> args, int width = 0, int height = 0)
{
    std::unique_ptr<TChessSkinItem> item(new TChessSkinItem);
    for (int16_t arg : args)
        item->GetArgs().Add(arg);
    // Type 1 is kept for every hand-made item; the PNG case below switches to 2.
    item->SetType(1);
    if (width) {
        item->SetBitmap(std::unique_ptr<TBitmapTbl>(new TBitmapTbl));
        GdiScope::TWindowDC screen(nullptr);
        item->GetBitmap()->CreateBitmap(screen.Get(), width, height);
    }
    return item;
}

TEST(ChessSkinItem, FramesWithAndWithoutPicture)
{
    // A frame: kind 3, piece size 4 × 4 in the sixth and seventh arguments, sides 15 in the tenth,
    // with a 32 × 4 picture.
    auto pictured = MakeItem({-1, 3, 0, 0, 0, 4, 4, 0, 0, 15}, 32, 4);
    pictured->Build();
    EXPECT_EQ(pictured->GetBorder()->Bitmap, pictured->GetBitmap());
    EXPECT_EQ(pictured->GetBorder()->PieceWidth, 4);
    EXPECT_EQ(pictured->GetBorder()->Sides, 15);

    // Without a picture the eighth argument 0x00FF gives red, RGB(255, 0, 0), and the piece width
    // reads as 0.
    auto plain = MakeItem({-1, 3, 0, 0, 0, 4, 4, 0x00FF, 0, 15});
    plain->Build();
    EXPECT_EQ(plain->GetBorder()->Color, RGB(255, 0, 0));
    EXPECT_EQ(plain->GetBorder()->PieceWidth, 0);
    EXPECT_EQ(plain->GetBorder()->Mode, 0);

    // Blue from the low byte of the high argument only; sizes read unsigned.
    auto wide = MakeItem({-1, 1, 0, 0, 0, int16_t(0x3412), int16_t(0x7F56)});
    // 0x3412 gives red 0x12 and green 0x34, and the low byte 0x56 of 0x7F56 gives blue, so 0x7F is
    // dropped: 0x563412.
    wide->Build();
    EXPECT_EQ(wide->GetBackground()->GetColor(), COLORREF(0x563412));
    // 0xFFFF, −1 as int16_t, reads back as 65535.
    EXPECT_EQ(MakeItem({-1, 0, int16_t(0xFFFF)})->Arg(2), 0xFFFF);
}

TEST(ChessSkinItem, OtherKindsKeepOnlyPictureAndArguments)
{
    // Kind 0, an unknown kind and a negative one all build no object and keep the picture.
    for (int16_t kind : {0, 5, 0x7FFF, -1}) {
        auto item = MakeItem({-1, kind, 0}, 4, 4);
        item->Build();
        EXPECT_EQ(item->GetBackground(), nullptr);
        EXPECT_EQ(item->GetImageLevel(), nullptr);
        EXPECT_EQ(item->GetBorder(), nullptr);
        EXPECT_EQ(item->GetImageDup(), nullptr);
        EXPECT_NE(item->GetBitmap(), nullptr);
    }
}

TEST(ChessSkinItem, MissingArgumentsThrowFromBuild)
{
    struct Case {
        std::vector<int16_t> args;
        bool picture;
    };
    // Each kind is given one argument fewer than it reads: kind 1 throws with six where the
    // seven-argument case above built. Transparency modes 2 and 3 on a BMP picture read past the
    // fourth argument.
    const Case cases[] = {
        {{-1}, false},
        {{-1, 1, 0, 0, 0, 0}, false},
        {{-1, 2, 0, 0, 0, 1, 2, 3, 4}, false},
        {{-1, 3, 0, 0, 0, 4, 4, 0, 0}, true},
        {{-1, 4, 0, 0, 0, 0, 4, 4, 0}, true},
        {{-1, 0, 2, 5}, true},
        {{-1, 0, 3, 5}, true},
    };
    for (const Case& c : cases) {
        auto item = MakeItem(c.args, c.picture ? 8 : 0, 8);
        // The message names the argument count and kind of the case that did not throw.
        EXPECT_THROW(item->Build(), EGfuInvalidIndex) << c.args.size() << " " << c.args[1];
    }
    // The transparency of a picture-less or PNG item reads no further argument.
    auto png = MakeItem({-1, 0, 2}, 8, 8);
    // With type 2 no transparency argument is read, so mode 2 with three arguments builds and the
    // bitmap is not transparent.
    png->SetType(2);
    EXPECT_NO_THROW(png->Build());
    EXPECT_FALSE(png->GetBitmap()->IsTransparent());
    EXPECT_NO_THROW(MakeItem({-1, 0, 3})->Build());
}

}
