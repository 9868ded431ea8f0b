/*
 * Checks the mark-up text class by drawing on fresh paper and comparing pixels with the same
 * pieces put down by hand. The hand-drawn pieces use TextOutA with the fonts and colours the tags
 * should produce. DrawMarkup runs Draw on one rectangle twice, first measuring and then drawing.
 * Each test can then check that both passes return the same end point and that the surface's font
 * is back. Apply runs ApplyTag alone on a copy of the GUI font, and a derived class shows the tag
 * hook extended and the fonts made along the way deleted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GraphicsKit.h"
#include "Graphics/TCanvasTbl/TCanvasTbl.h"
#include "Graphics/TFormatTextTbl/TFormatTextTbl.h"

using namespace gfxtest;

namespace {

const COLORREF kPaper = RGB(250, 250, 250);
const int kWidth = 160;
const int kHeight = 90;

// The font description the mark-up is expected to start from, read from the stock GUI font.
LOGFONTA GuiFont()
{
    LOGFONTA font{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    return font;
}

LOGFONTA Bold(LOGFONTA font)
{
    font.lfWeight = FW_BOLD;
    return font;
}

// One piece of text put on the paper by hand.
struct TextRun {
    std::string text;
    LOGFONTA font;
    COLORREF colour;
    int x, y;
};

// Measures text in the given font on a throw-away 1 x 1 bitmap. The font is selected out before
// DeleteObject, because a selected GDI object cannot be freed.
SIZE Extent(const LOGFONTA& font, const std::string& text)
{
    auto probe = MakeSolid(1, 1, kPaper);
    HFONT made = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(probe->GetBitmapDC(), made);
    SIZE size{};
    GetTextExtentPoint32A(probe->GetBitmapDC(), text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(probe->GetBitmapDC(), old);
    DeleteObject(made);
    return size;
}

// Reference image: each run drawn at its own position on a transparent background, with each font
// made, used and deleted in turn.
std::vector<COLORREF> HandWritten(const std::vector<TextRun>& runs)
{
    auto paper = MakeSolid(kWidth, kHeight, kPaper);
    const HDC dc = paper->GetBitmapDC();
    SetBkMode(dc, TRANSPARENT);
    for (const TextRun& run : runs) {
        HFONT made = CreateFontIndirectA(&run.font);
        HGDIOBJ old = SelectObject(dc, made);
        SetTextColor(dc, run.colour);
        TextOutA(dc, run.x, run.y, run.text.c_str(), static_cast<int>(run.text.size()));
        SelectObject(dc, old);
        DeleteObject(made);
    }
    return Pixels(*paper);
}

// End points of the measuring and drawing passes, the drawn pixels, and the font selected after
// drawing.
struct Drawn {
    TPoint measured;
    TPoint drawn;
    std::vector<COLORREF> pixels;
    HGDIOBJ fontAfter;
};

// Measures, then draws the mark-up into (left, top, right, ...) of fresh paper.
Drawn DrawMarkup(const std::string& markup, const TRect& rect)
{
    auto paper = MakeSolid(kWidth, kHeight, kPaper);
    const HDC dc = paper->GetBitmapDC();
    // A font unlike the GUI font is selected first. The later check then shows the surface's own
    // font came back, and the expected runs show the mark-up starts from the GUI font rather than
    // the DC's.
    const HGDIOBJ font = GetStockObject(SYSTEM_FIXED_FONT);
    SelectObject(dc, font);
    TCanvasTbl canvas(dc);
    TFormatTextTbl text;
    text.SetText(markup.c_str());
    TRect area = rect;
    Drawn result;
    // The same area is passed to both passes; if measuring changed it, the drawing pass would
    // start elsewhere and the pixels would differ.
    result.measured = text.Draw(&canvas, &area, true);
    result.drawn = text.Draw(&canvas, &area, false);
    result.fontAfter = GetCurrentObject(dc, OBJ_FONT);
    EXPECT_EQ(font, result.fontAfter) << "the font of the surface comes back";
    result.pixels = Pixels(*paper);
    return result;
}

}

// Each tag changes only what it names. bold=N returns to normal weight, and font-size=20 becomes
// lfHeight -20. The face tag keeps the earlier size, slant and colour. Runs follow one another on
// one line, each starting where the previous run's width ends.
TEST(FormatText, TagsChangeWeightSizeColourSlantAndFace)
{
    const LOGFONTA gui = GuiFont();
    LOGFONTA big = gui;
    big.lfHeight = -20;
    big.lfItalic = TRUE;
    LOGFONTA face = big;
    strcpy(face.lfFaceName, "Courier New");
    face.lfWeight = FW_BOLD;

    const int aWidth = Extent(gui, "a").cx;
    const int bWidth = Extent(Bold(gui), "b").cx;
    const int cWidth = Extent(big, "c").cx;
    const TRect rect(5, 4, 150, 80);
    const Drawn result = DrawMarkup(
        "a<bold=Y>b<bold=N font-size=20 italic=Y text-color=(255,0,0)>c<font-name='Courier New' bold=Y>d", rect);
    EXPECT_EQ(HandWritten({{"a", gui, 0, 5, 4},
                           {"b", Bold(gui), 0, 5 + aWidth, 4},
                           {"c", big, RGB(255, 0, 0), 5 + aWidth + bWidth, 4},
                           {"d", face, RGB(255, 0, 0), 5 + aWidth + bWidth + cWidth, 4}}),
              result.pixels);
    // A line is as tall as its tallest run. The returned point is the rectangle's right edge and
    // the bottom of the last line.
    const int tallest = std::max(Extent(big, "c").cy, Extent(face, "d").cy);
    EXPECT_EQ(TPoint(150, 4 + tallest), result.drawn);
    EXPECT_EQ(result.drawn, result.measured);
}

TEST(FormatText, EmptyTextLineBreakAndPlainGreaterThan)
{
    const TRect rect(5, 4, 150, 80);
    // Empty mark-up draws nothing and returns the rectangle's top.
    const Drawn empty = DrawMarkup("", rect);
    EXPECT_EQ(TPoint(150, 4), empty.drawn);
    EXPECT_EQ(HandWritten({}), empty.pixels);

    const LOGFONTA gui = GuiFont();
    // A leading newline moves down one line of the GUI font; the sample string serves only to
    // measure that height.
    const int down = Extent(gui, "123ABC").cy;
    const Drawn broken = DrawMarkup("\nслово", rect);
    EXPECT_EQ(HandWritten({{"слово", gui, 0, 5, 4 + down}}), broken.pixels);
    EXPECT_EQ(TPoint(150, 4 + down + Extent(gui, "слово").cy), broken.drawn);

    // A greater-than sign outside a tag is printed as text.
    EXPECT_EQ(HandWritten({{"a>b", gui, 0, 5, 4}}), DrawMarkup("a>b", rect).pixels);
}

// Literal must turn the input into exactly this string, which is then drawn as plain text with no
// tag applied.
TEST(FormatText, LiteralTextNeverOpensATag)
{
    const TRect rect(5, 4, 150, 80);
    const LOGFONTA gui = GuiFont();
    const char* const hostile = "\x8B" "bold=Y>x";
    EXPECT_STREQ(hostile, TFormatTextTbl::Literal("<bold=Y>x").CStr());
    EXPECT_EQ(HandWritten({{hostile, gui, 0, 5, 4}}), DrawMarkup(TFormatTextTbl::Literal("<bold=Y>x").CStr(), rect).pixels);
}

// The first line keeps its trailing blank and the third word starts the next line; the measured
// end equals the drawn end.
TEST(FormatText, WrapsWordsAtTheRightEdge)
{
    const LOGFONTA gui = GuiFont();
    const int line = Extent(gui, "aaa bbb ").cy;
    // Room for "aaa bbb" but not for the third word.
    const int right = 5 + Extent(gui, "aaa bbb c").cx;
    const Drawn words = DrawMarkup("aaa bbb ccc", TRect(5, 4, right, 80));
    EXPECT_EQ(HandWritten({{"aaa bbb ", gui, 0, 5, 4}, {"ccc", gui, 0, 5, 4 + line}}), words.pixels);
    EXPECT_EQ(TPoint(right, 4 + 2 * line), words.drawn);
    EXPECT_EQ(words.drawn, words.measured);

    // A word wider than the rectangle is broken where each line is full.
    const std::string word = "abcdefghijklmnopqrstu";
    // One pixel wider than seven letters. The loop rebuilds the expected breaks by adding one
    // character while the piece still fits the inner width. Each line keeps at least one
    // character.
    const int narrow = 5 + Extent(gui, "abcdefg").cx + 1;
    std::vector<TextRun> lines;
    for (size_t from = 0; from < word.size();) {
        size_t fits = 1;
        while (from + fits < word.size() && Extent(gui, word.substr(from, fits + 1)).cx <= narrow - 5)
            ++fits;
        lines.push_back({word.substr(from, fits), gui, 0, 5, 4 + line * static_cast<int>(lines.size())});
        from += fits;
    }
    ASSERT_GE(lines.size(), 3u);
    const Drawn longWord = DrawMarkup(word, TRect(5, 4, narrow, 80));
    EXPECT_EQ(HandWritten(lines), longWord.pixels);
    EXPECT_EQ(4 + line * static_cast<int>(lines.size()), longWord.drawn.y);
    EXPECT_EQ(longWord.drawn, longWord.measured);
}

// The lowest inked row must lie above the returned bottom but within 12 pixels of it. So the
// measured height neither cuts the last line nor adds an empty one.
TEST(FormatText, MeasuredHeightCoversTheInk)
{
    const TRect rect(0, 0, 150, 90);
    const Drawn result =
        DrawMarkup("Первая строка, <font-size=18>вторая строка.\n<bold=Y>Третья; и ещё слова", rect);
    EXPECT_EQ(result.drawn, result.measured);
    int lowestInk = -1;
    // Pixels are row-major, so i / kWidth of the last non-paper pixel is the lowest inked row.
    for (int i = 0; i < kWidth * kHeight; ++i)
        if (result.pixels[i] != kPaper)
            lowestInk = i / kWidth;
    ASSERT_GT(lowestInk, 20) << "several lines";
    EXPECT_LT(lowestInk, result.drawn.y);
    EXPECT_GE(lowestInk, result.drawn.y - 12) << "no empty line counted below the text";
}

namespace {
// Applies one tag to the GUI font description.
struct TagResult {
    bool changed;
    LOGFONTA font;
    COLORREF colour;
};

// Runs ApplyTag once on a canvas whose text colour is preset to RGB(1,2,3), so an untouched colour
// can be told apart. The tests read changed as whether a new font results.
TagResult Apply(const char* tag)
{
    auto paper = MakeSolid(1, 1, kPaper);
    TCanvasTbl canvas(paper->GetBitmapDC());
    canvas.SetTextColor(RGB(1, 2, 3));
    TFormatTextTbl text;
    TagResult result{false, GuiFont(), 0};
    result.changed = text.ApplyTag(&canvas, tag, &result.font);
    result.colour = canvas.GetTextColor();
    return result;
}
}

TEST(FormatText, TagAttributes)
{
    const LOGFONTA gui = GuiFont();
    TagResult r = Apply("font-name='Times New Roman' font-size=20");
    EXPECT_TRUE(r.changed);
    EXPECT_STREQ("Times New Roman", r.font.lfFaceName);
    EXPECT_EQ(-20, r.font.lfHeight);

    // Channels come out modulo 256, so 300 gives 44. A blank after a comma ends the value, leaving
    // only the first channel, and missing channels are zero.
    r = Apply("text-color=(300,0,7)");
    EXPECT_FALSE(r.changed) << "a colour makes no font";
    EXPECT_EQ(RGB(44, 0, 7), r.colour);
    r = Apply("text-color=(5, 6,7)");
    EXPECT_EQ(RGB(5, 0, 0), r.colour) << "a blank ends the attribute";
    r = Apply("text-color=(9)");
    EXPECT_EQ(RGB(9, 0, 0), r.colour);

    // Two blanks in a row end the tag, and a leading blank ends it before anything is read.
    // Unknown names are skipped. Both names and values are case-sensitive, so italic=y does
    // nothing.
    r = Apply("bold=Y  italic=Y");
    EXPECT_EQ(FW_BOLD, r.font.lfWeight);
    EXPECT_FALSE(r.font.lfItalic) << "two blanks end the tag";
    r = Apply(" bold=Y");
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(gui.lfWeight, r.font.lfWeight);

    r = Apply("bold=Y foo=1 italic=y");
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(FW_BOLD, r.font.lfWeight);
    EXPECT_FALSE(r.font.lfItalic);
    EXPECT_EQ(RGB(1, 2, 3), r.colour);

    // A face name longer than LOGFONTA's 32-byte field is cut to 31 characters plus the
    // terminator.
    r = Apply("font-name='An extremely long face name that is cut'");
    EXPECT_EQ(31u, strlen(r.font.lfFaceName));
    EXPECT_FALSE(Apply("foo=1 Bold=Y").changed) << "names are case-sensitive";
}

namespace {
// A mark-up class that knows one attribute more.
class TUnderlineText : public TFormatTextTbl {
public:
    // Records the font selected on the canvas as each tag arrives, sets underline for "u", and
    // passes every other tag to the base class.
    bool ApplyTag(TCanvasTbl* canvas, const bcbAnsiString& tag, LOGFONTA* font) override
    {
        selected.push_back(canvas->GetCurrentObject(OBJ_FONT));
        if (tag == "u") {
            font->lfUnderline = TRUE;
            return true;
        }
        return TFormatTextTbl::ApplyTag(canvas, tag, font);
    }
    // The font in use when each tag came.
    std::vector<HGDIOBJ> selected;
};
}

// Thirteen tags arrive, one "u" and twelve sizes. The first recorded font is the stock GUI font,
// and every later one, made for an earlier tag, must be deleted by the end of Draw. Only the
// underlined x at the top-left is compared with a hand-drawn one.
TEST(FormatText, DerivedClassAddsAttributesAndManyFontsAreFreed)
{
    auto paper = MakeSolid(kWidth, kHeight, kPaper);
    TCanvasTbl canvas(paper->GetBitmapDC());
    TUnderlineText text;
    std::string markup = "<u>x";
    for (int i = 0; i < 12; ++i)
        markup += "<font-size=" + std::to_string(10 + i) + ">y";
    text.SetText(markup.c_str());
    TRect rect(0, 0, kWidth, kHeight);
    const TPoint end = text.Draw(&canvas, &rect, false);
    EXPECT_GT(end.y, 21);
    ASSERT_EQ(13u, text.selected.size());
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), text.selected[0]);
    for (size_t i = 1; i < text.selected.size(); ++i)
        EXPECT_EQ(0u, GetObjectType(text.selected[i])) << "font " << i << " is deleted";

    LOGFONTA underlined = GuiFont();
    underlined.lfUnderline = TRUE;
    auto expected = MakeSolid(kWidth, kHeight, kPaper);
    HFONT made = CreateFontIndirectA(&underlined);
    HGDIOBJ old = SelectObject(expected->GetBitmapDC(), made);
    SetBkMode(expected->GetBitmapDC(), TRANSPARENT);
    TextOutA(expected->GetBitmapDC(), 0, 0, "x", 1);
    SelectObject(expected->GetBitmapDC(), old);
    DeleteObject(made);
    const auto drawn = Pixels(*paper);
    const auto hand = Pixels(*expected);
    const int xWidth = Extent(underlined, "x").cx;
    // Compared pixel by pixel, so a failure names the first differing point.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < xWidth; ++x)
            ASSERT_EQ(hand[y * kWidth + x], drawn[y * kWidth + x]) << x << "," << y;
}
