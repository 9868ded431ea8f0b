// The skins of the program folder, as the build draws them: each loads through the reader of the
// module that uses it, and its pictures tell a player what they show.
#include "ChessSkin/TChessSkin.h"
#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TCustomSkin/TCustomSkin/TCustomSkin.h"
#include "TGFUFileProcessor.h"
#include "TPictureCard.h"
#include "chess/SkinItemKinds.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// The pixels of a rectangle of a bitmap, row by row.
std::vector<COLORREF> Pixels(const TBitmapTbl& bitmap, const TRect& rect)
{
    std::vector<COLORREF> pixels;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            pixels.push_back(bitmap.GetPixel(x, y));
    return pixels;
}

int Luma(COLORREF c)
{
    return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
}

class ProgramChessSkin : public testing::Test {
protected:
    void SetUp() override
    {
        skin_.SetCurrentSkinName((testenv::BinDir() + "CHESS\\chess.gfu").c_str());
        skin_.CacheResources(screen_.Get(), 0, 0);
        skin_.BuildItems();
    }

    GdiScope::TWindowDC screen_{nullptr};
    TChessSkin skin_;
};

TEST_F(ProgramChessSkin, EveryItemTheWindowTakesBuildsTheObjectOfItsKind)
{
    ExpectWindowItemKinds(skin_);
    for (int id : {14, 21, 100})
        EXPECT_NE(skin_.GetByID(id)->GetBitmap(), nullptr) << id;
}

// At every size level: the twelve figures are pairwise different, the six kinds differ in shape
// (not only in colour), each fills a good part of its cell, and every light figure is far
// lighter on average than every dark one by a clear margin.
TEST_F(ProgramChessSkin, TheTwelveFiguresAreDifferentAndLightApartFromDarkAtEveryLevel)
{
    TChessSkinItem* item = skin_.GetByID(9);
    const TImageLevel* figures = item->GetImageLevel();
    const COLORREF seeThrough = item->Colour(3);
    const int levels = item->GetArgs()[5];
    ASSERT_GE(levels, 3);
    for (int level = 0; level < levels; ++level) {
        SCOPED_TRACE(level);
        std::vector<std::vector<COLORREF>> pictures;
        std::vector<std::vector<bool>> shapes;
        int lightest = 255;
        int darkest = 0;
        for (int image = 0; image < 12; ++image) {
            TRect rect;
            figures->GetBitmapRect(image, level, &rect);
            pictures.push_back(Pixels(*figures->GetBitmap(), rect));
            long sum = 0;
            long count = 0;
            shapes.emplace_back();
            for (COLORREF pixel : pictures.back()) {
                shapes.back().push_back(pixel != seeThrough);
                if (pixel != seeThrough) {
                    sum += Luma(pixel);
                    ++count;
                }
            }
            ASSERT_GT(count * 8, long(pictures.back().size())) << "figure " << image << " fills an eighth of its cell";
            const int mean = int(sum / count);
            if (image < 6)
                lightest = std::min(lightest, mean);
            else
                darkest = std::max(darkest, mean);
            for (int other = 0; other < image; ++other) {
                EXPECT_TRUE(pictures[size_t(other)] != pictures.back()) << "figures " << other << " and " << image;
                if (other / 6 == image / 6) {
                    EXPECT_TRUE(shapes[size_t(other)] != shapes.back()) << "shapes of " << other << " and " << image;
                }
            }
        }
        EXPECT_GT(lightest - darkest, 30) << "the dimmest light figure against the brightest dark one";
    }
}

TEST(ProgramPrefSkin, EveryElementOfTheStandardSkinReads)
{
    PrefSkin::TGFUFileProcessor reader((testenv::BinDir() + "PREF\\skin.ins").c_str(), "Стандартный");
    for (int id = 0; id < PrefSkin::kElementCount; ++id) {
        TBitmapTbl bitmap;
        ASSERT_TRUE(reader.LoadElement(id, &bitmap)) << id;
        EXPECT_GT(bitmap.GetWidth(), 0) << id;
    }
}

// The 32 cards of the game: pairwise different faces, red for hearts and diamonds, black and no
// red for spades and clubs.
TEST(ProgramPrefSkin, TheThirtyTwoFacesAreDifferentAndCarryTheColourOfTheirSuit)
{
    TPictureCard pictures((testenv::BinDir() + "PREF\\skin.ins").c_str(), "Стандартный");
    auto red = [](COLORREF c) { return GetRValue(c) >= 160 && GetGValue(c) <= 60 && GetBValue(c) <= 60; };
    auto black = [](COLORREF c) { return GetRValue(c) <= 60 && GetGValue(c) <= 60 && GetBValue(c) <= 60; };
    std::vector<std::vector<COLORREF>> faces;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 8; ++rank) {
            SCOPED_TRACE(testing::Message() << "rank " << rank << ", suit " << suit);
            TRect rect;
            ASSERT_TRUE(pictures.GetCardRect(rank, suit, rect));
            ASSERT_LE(rect.right, pictures.GetCardsBitmap()->GetWidth());
            faces.push_back(Pixels(*pictures.GetCardsBitmap(), rect));
            const long reds = std::count_if(faces.back().begin(), faces.back().end(), red);
            const long blacks = std::count_if(faces.back().begin(), faces.back().end(), black);
            if (suit >= 3) {
                EXPECT_GT(reds, 100);
            } else {
                EXPECT_EQ(reds, 0);
                EXPECT_GT(blacks, 100);
            }
            for (size_t other = 0; other + 1 < faces.size(); ++other)
                EXPECT_TRUE(faces[other] != faces.back()) << "face " << other;
        }
}

// The tables browser's pictures, read as it reads them: each one decodes, the strips have their
// rows, and the round pictures see through at their corners.
TEST(ProgramBgSkin, EveryPictureOfTheTablesBrowserDecodes)
{
    struct Case {
        uint16_t id;
        int width, height;
        bool seeThrough;
    };
    const Case cases[] = {
        {1001, 52, 42, false}, {1002, 132, 144, false}, {1003, 123, 97, false}, {1004, 48, 48, true},
        {1005, 123, 97, false}, {1006, 48, 48, true},  {1007, 48, 48, true},    {1008, 107, 34, false},
    };
    TCustomSkin<TSkinItem> skin;
    skin.SetCurrentSkinName((testenv::BinDir() + "BG\\default.gfu").c_str());
    GdiScope::TWindowDC screen(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TSkinItem item;
        skin.LoadItemByID(c.id, &item, screen.Get());
        ASSERT_NE(item.GetBitmap(), nullptr);
        EXPECT_EQ(item.GetBitmap()->GetWidth(), c.width);
        EXPECT_EQ(item.GetBitmap()->GetHeight(), c.height);
        EXPECT_EQ(item.GetBitmap()->IsTransparent(), c.seeThrough);
        if (c.seeThrough) {
            EXPECT_EQ(item.GetBitmap()->GetPixel(0, 0), item.GetBitmap()->GetTransparentColor());
        }
    }
}

}
