/*
 * Checks how the card-picture object cuts faces and symbol, state and arrow frames out of a skin's
 * bitmaps, and how it draws markup text with them, by drawing into small bitmaps and reading
 * pixels back. Each test builds a TPictureCard from the fixture's skin catalogue and a look's
 * name. The look (StandardLook or SecondLook) gives the sizes and colours that the pixels are
 * compared with. Blank fills every target bitmap with a known colour first, so pixels the drawing
 * did not touch can be told apart from drawn ones. The picture window and image form captures save
 * what was drawn under the given screenshot names.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "ImageForm.h"
#include "PictureWindow.h"
#include "PrefExcept.h"
#include "PrefSkinFolder.h"
#include "TArrow.h"
#include "TPictureCard.h"

using prefskin::TSkinLook;

namespace {

// The default fill of Blank. The markup test expects it in the row just above each symbol, which
// proves where the symbol starts.
const COLORREF kWhite = RGB(255, 255, 255);

// A bitmap of one colour, black text on it.
void Blank(TBitmapTbl& bitmap, int width, int height, COLORREF colour = kWhite)
{
    // The bitmap is created against the screen's DC, so its colour format is the screen's.
    GdiScope::TWindowDC screen(nullptr);
    bitmap.CreateBitmap(screen.Get(), width, height);
    RECT all{0, 0, width, height};
    GdiScope::TObject brush(CreateSolidBrush(colour));
    FillRect(bitmap.GetBitmapDC(), &all, static_cast<HBRUSH>(brush.Get()));
    // The text background is set to the fill and the text colour to black. Text drawn later then
    // leaves only black pixels on the fill, which the markup test's dark-pixel scan depends on.
    SetBkColor(bitmap.GetBitmapDC(), colour);
    SetTextColor(bitmap.GetBitmapDC(), RGB(0, 0, 0));
}

// Measures with the bitmap's own DC, so the expected widths come from the same DC setup that the
// drawing uses.
int TextWidth(const TBitmapTbl& bitmap, const char* text)
{
    SIZE size{};
    GetTextExtentPoint32A(bitmap.GetBitmapDC(), text, int(strlen(text)), &size);
    return size.cx;
}

class CardPictures : public PrefSkinFolder {
protected:
    const TSkinLook& standard_ = prefskin::StandardLook();
    TPictureWindow window_;
};

TEST_F(CardPictures, CardRectsOfTheFaceStripAndTheFacesDrawnFromThem)
{
    TPictureCard pictures(catalogue_.c_str(), standard_.name.c_str());
    ASSERT_EQ(71, pictures.GetCardWidth());
    ASSERT_EQ(96, pictures.GetCardHeight());
    // left is the expected x of the face in the 52-face strip. The found cases fit ((suit − 1) ×
    // 13 + rank − 1) × 71; for example, rank 3 and suit 3 give 28 × 71 = 1988. Ranks 0 and 14 and
    // suits 0 and 5 lie outside the strip and are not found.
    struct Case {
        int rank, suit;
        bool found;
        int left;
    } cases[] = {
        {3, 3, true, 1988}, {1, 1, true, 0}, {13, 4, true, 71 * 51}, {2, 1, true, 71},
        {0, 3, false, 0},   {3, 0, false, 0}, {14, 1, false, 0},    {1, 5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + " " + std::to_string(c.suit));
        // A sentinel rectangle: a failed lookup must leave it exactly as it was.
        TRect rect(-1, -2, -3, -4);
        EXPECT_EQ(c.found, pictures.GetCardRect(c.rank, c.suit, rect));
        if (!c.found) {
            EXPECT_EQ(TRect(-1, -2, -3, -4), rect);
            continue;
        }
        EXPECT_EQ(TRect(c.left, 0, c.left + 71, 96), rect);
        TBitmapTbl face;
        Blank(face, 71, 96);
        // Copies one face out of the strip at the returned left edge, so the capture shows just
        // that card.
        BitBlt(face.GetBitmapDC(), 0, 0, 71, 96, pictures.GetCardsBitmap()->GetBitmapDC(), rect.left, 0, SRCCOPY);
        testenv::Capture shot = window_.Show(face, "pref_card_" + std::to_string(c.rank) + "_" + std::to_string(c.suit));
        // The face's centre pixel carries the colour the look gives that rank and suit, while its
        // column 0 is expected black.
        EXPECT_EQ(Rgb(prefskin::FaceColour(standard_, c.rank, c.suit)), shot.At(35, 48));
        EXPECT_EQ(RGB(0, 0, 0), shot.At(0, 48));
    }
}

TEST_F(CardPictures, FrameIndexesBySymbolText)
{
    // Value frames are twice the rank's number: "2" gives 4, "10" gives 20, then J, Q, K and A
    // give 22 to 28. S, C, D and H give suit frames 0 to 3. Anything else gives -1, including the
    // empty text, "0", the lower-case "s" and "N".
    struct Case {
        const char* text;
        int value, suit;
    } cases[] = {
        {"10", 20, -1}, {"2", 4, -1},  {"3", 6, -1},  {"4", 8, -1},  {"5", 10, -1}, {"6", 12, -1}, {"7", 14, -1},
        {"8", 16, -1},  {"9", 18, -1}, {"J", 22, -1}, {"Q", 24, -1}, {"K", 26, -1}, {"A", 28, -1}, {"S", -1, 0},
        {"C", -1, 1},   {"D", -1, 2},  {"H", -1, 3},  {"", -1, -1},  {"0", -1, -1}, {"s", -1, -1}, {"N", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value, TPictureCard::GetValueFrameIndex(c.text));
        EXPECT_EQ(c.suit, TPictureCard::GetSuitFrameIndex(c.text));
    }
}

TEST_F(CardPictures, FramesOfSymbolsStatesAndArrowsOfEachSkin)
{
    for (const TSkinLook* look : {&standard_, &prefskin::SecondLook()}) {
        SCOPED_TRACE(look->file);
        TPictureCard pictures(catalogue_.c_str(), look->name.c_str());
        struct Kind {
            // The cutting method of each kind, called through a member pointer, so one loop covers
            // symbol, state and arrow frames.
            void (TPictureCard::*cut)(int, TBitmapTbl*);
            int frames, width, height;
            uint32_t (*colour)(const TSkinLook&, int);
        } kinds[] = {
            {&TPictureCard::GetSuitValueFrame, prefskin::kSymbolFrames, look->symbolWidth, look->symbolHeight,
             prefskin::SymbolColour},
            {&TPictureCard::GetStateFrame, prefskin::kStateFrames, look->stateWidth, look->stateHeight,
             prefskin::StateColour},
            {&TPictureCard::GetArrowFrame, prefskin::kArrowFrames, look->arrowSize, look->arrowSize,
             prefskin::ArrowColour},
        };
        // After a kind's frames are checked, the cut is called once more with frame 0 and a null
        // target; the test only needs that call to return.
        for (const Kind& kind : kinds) {
            for (int frame = 0; frame < kind.frames; ++frame) {
                SCOPED_TRACE(frame);
                TBitmapTbl bitmap;
                // A deliberately wrong 3×3 size: the checks below expect the cut to resize the
                // bitmap to the frame's size.
                Blank(bitmap, 3, 3);
                (pictures.*kind.cut)(frame, &bitmap);
                ASSERT_EQ(kind.width, bitmap.GetWidth());
                ASSERT_EQ(kind.height, bitmap.GetHeight());
                // Only the four corners are compared, each with the colour the look gives that
                // frame.
                for (int x : {0, kind.width - 1})
                    for (int y : {0, kind.height - 1})
                        EXPECT_EQ(Rgb(kind.colour(*look, frame)), bitmap.GetPixel(x, y));
            }
            (pictures.*kind.cut)(0, nullptr);
        }
    }
}

TEST_F(CardPictures, MarkupTextDrawsSymbolsAndTextLeftToRight)
{
    TPictureCard pictures(catalogue_.c_str(), standard_.name.c_str());
    const int sw = standard_.symbolWidth;
    const int sh = standard_.symbolHeight;
    TBitmapTbl probe;
    Blank(probe, 1, 30);
    // "ab", "a" and "b" are measured separately because the cases separate them. "a<>b" draws one
    // run "ab", while the unknown tag in "a<X>b" splits it into two runs that are measured as a +
    // b.
    const int ab = TextWidth(probe, "ab");
    const int a = TextWidth(probe, "a");
    const int b = TextWidth(probe, "b");
    // Where the symbol frames land: x and frame; the width the bitmap ends with.
    struct Symbol {
        int x, frame;
    };
    // Each case gives the start width, the x and frame of each symbol drawn, and the final width.
    // The width only grows: a start of 200 stays 200. "<SZ>" still takes a symbol's width, so
    // "<V9>" lands at sw, while "<V>", "<>" and "<X>" draw nothing.
    struct Case {
        const char* text;
        int startWidth;
        std::vector<Symbol> symbols;
        int width;
    } cases[] = {
        {"<V10><SH>", 1, {{0, 20}, {sw, 3}}, 2 * sw},
        {"<V10><SH>", 200, {{0, 20}, {sw, 3}}, 200},
        {"ab<V2>", 1, {{ab, 4}}, ab + sw},
        {"a<>b<V2>", 1, {{ab, 4}}, ab + sw},
        {"a<X>b", 1, {}, a + b},
        {"<X><VA>", 1, {{0, 28}}, sw},
        {"<SZ><V9>", 1, {{sw, 18}}, 2 * sw},
        {"<V>", 1, {}, 1},
        {"<>", 1, {}, 1},
        {"a", 200, {}, 200},
    };
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TBitmapTbl bitmap;
        Blank(bitmap, c.startWidth, 30);
        pictures.DrawMarkupText(&bitmap, c.text);
        ASSERT_EQ(c.width, bitmap.GetWidth());
        ASSERT_EQ(30, bitmap.GetHeight());
        testenv::Capture screen = window_.Show(bitmap, "pref_markup_" + std::to_string(shot++));
        // Symbols are expected centred in the 30 rows, so their top row is 15 − sh / 2.
        const int top = 15 - sh / 2;
        for (const Symbol& s : c.symbols) {
            EXPECT_EQ(Rgb(prefskin::SymbolColour(standard_, s.frame)), screen.At(s.x, top));
            EXPECT_EQ(Rgb(prefskin::SymbolColour(standard_, s.frame)), screen.At(s.x + sw - 1, top + sh - 1));
            EXPECT_EQ(kWhite, screen.At(s.x, top - 1));
        }
        // Scans the first a columns for any black pixel. Only text that starts with "a" should put
        // one there.
        bool dark = false;
        for (int x = 0; x < a && x < screen.width; ++x)
            for (int y = 0; y < 30; ++y)
                dark = dark || screen.At(x, y) == RGB(0, 0, 0);
        EXPECT_EQ(c.text[0] == 'a', dark);
    }
}

TEST_F(CardPictures, AnotherSkinReplacesWhatItHasAndAMissingSkinKeepsAll)
{
    const TSkinLook& second = prefskin::SecondLook();
    try {
        // A skin name with no match in the catalogue throws Pref_SkinNotFound, whose text is that
        // name.
        TPictureCard missing(catalogue_.c_str(), "Нет такого");
        ADD_FAILURE() << "no exception";
    } catch (const Pref_SkinNotFound& e) {
        EXPECT_STREQ("Нет такого", e.GetText().CStr());
    }
    // Adds a skin built from the second look that is expected to supply only part of the pictures;
    // it is selected below by the name Test.
    AddSkin("backonly.dat", prefskin::SkinData(second, {1}));
    TPictureCard pictures(catalogue_.c_str(), standard_.name.c_str());
    // A failed SetSkin keeps the skin that was set before, so the card width is still 71.
    EXPECT_THROW(pictures.SetSkin("Нет такого"), Pref_SkinNotFound);
    EXPECT_EQ(71, pictures.GetCardWidth());
    pictures.SetSkin("Test");
    EXPECT_EQ(71, pictures.GetCardWidth());
    EXPECT_EQ(96, pictures.GetCardHeight());
    // After Test is set, the faces, sizes and highlight of the standard look remain and only the
    // card back comes from the second look: the back has that look's width and back colour.
    EXPECT_EQ(71 * 52, pictures.GetCardsBitmap()->GetWidth());
    EXPECT_EQ(second.cardWidth, pictures.GetShirtBitmap()->GetWidth());
    EXPECT_EQ(Rgb(prefskin::BackColour(second)), pictures.GetShirtBitmap()->GetPixel(3, 3));
    EXPECT_EQ(71, pictures.GetHighlightBitmap()->GetWidth());
    EXPECT_EQ(RGB(255, 255, 0), pictures.GetHighlightBitmap()->GetPixel(70, 95));
    // Switching to the full second look replaces the faces and the highlight as well, and brings
    // its two strip bitmaps; index 2 has none.
    pictures.SetSkin(second.name.c_str());
    EXPECT_EQ(second.cardWidth, pictures.GetCardWidth());
    EXPECT_EQ(second.cardWidth, pictures.GetHighlightBitmap()->GetWidth());
    EXPECT_EQ(200, pictures.GetStripBitmap(0)->GetHeight());
    EXPECT_EQ(200, pictures.GetStripBitmap(1)->GetWidth());
    EXPECT_EQ(nullptr, pictures.GetStripBitmap(2));
}

TEST_F(CardPictures, ArrowCentredInItsRectangle)
{
    TPictureCard pictures(catalogue_.c_str(), standard_.name.c_str());
    const int size = standard_.arrowSize;
    const COLORREF back = RGB(10, 20, 30);
    // Frame 255 comes first: no arrow is drawn, so the centre of the rectangle is expected to keep
    // the background colour.
    for (int frame : {255, 0, 1, 2, 3}) {
        SCOPED_TRACE(frame);
        TImageForm target(160, 120);
        TBitmap* picture = target.Image()->Picture()->Bitmap();
        picture->SetSize(160, 120);
        picture->Canvas()->Brush()->SetColor(TColor(back));
        picture->Canvas()->FillRect(TRect(0, 0, 160, 120));
        TArrow arrow(target.Image(), &pictures);
        // The rectangle runs from (10, 10) to (111, 61), that is 101 wide and 51 high, so the
        // arrow's top left is expected at its centre less half the arrow's size.
        arrow.SetRect(10, 10, 111, 61);
        arrow.SetDirection(uint8_t(frame));
        testenv::Capture screen = target.Show("pref_arrow_" + std::to_string(frame));
        // (101 / 2 + 10 - 16, 51 / 2 + 10 - 16)
        const int x = 50 + 10 - size / 2;
        const int y = 25 + 10 - size / 2;
        const COLORREF inside = frame == 255 ? back : Rgb(prefskin::ArrowColour(standard_, frame));
        EXPECT_EQ(inside, screen.At(x, y));
        EXPECT_EQ(inside, screen.At(x + size - 1, y + size - 1));
        // The pixels just left of, right of and above the arrow's square keep the background, so
        // the arrow covers exactly size × size.
        EXPECT_EQ(back, screen.At(x - 1, y));
        EXPECT_EQ(back, screen.At(x + size, y + size - 1));
        EXPECT_EQ(back, screen.At(x, y - 1));
    }
}

}
