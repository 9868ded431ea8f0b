/*
 * Checks where the score sheet painters put the title, the player names and the scores, by drawing
 * each text again with the test's own helpers at the expected place and comparing the result with
 * the painted sheet. Each parameter case goes through the same steps. Placed builds and seats a
 * sheet, which is drawn in one layout and captured by ShowSheet. The text is then measured, and
 * the case's anchor function turns the FrameOf rectangle and that size into a reference point.
 * Finally the ink box of the reference text is compared with the ink found near it on the capture.
 * Two further tests compare the four bold names pixel by pixel and check that an empty seat leaves
 * its compact margin blank.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScoreSheetKit.h"
#include "TBulletFour.h"
#include "TBulletThree.h"

using namespace sheetkit;
using namespace BulletData;

namespace {

// Side of the square bitmap used both for the painted sheet and for every reference picture, so
// that coordinates in the two line up; margins run to kSize - 2.
const int kSize = 1000;
// Font height passed both to MeasureText and to Reference, so the measured size and the reference
// drawing always agree with each other.
const int kFontHeight = 20;
// Indexed by seat number, as are kScores; a seat's score is printed through std::to_string, so -7
// becomes "-7" and 2468 becomes four digits, giving texts of different widths.
const char* const kNames[4] = {"Иван", "Пётр", "Сидор", "Анна"};
const int kScores[4] = {105, -7, 2468, 31};

// What the sheet lays out around itself: the sheet rectangle and the middle box.
struct Frame {
    // Sheet rectangle edges and its width and height, as returned by SheetRect.
    int L, T, R, B, W, H;
    // Sizes of the middle box, derived from width and height with caps, as computed in FrameOf.
    int boxHeight, halfBoxWidth, halfBoxHeight;
};

// Each box size is capped. For W=800 and H=700: boxHeight = min(1500/15=100, 30) = 30,
// halfBoxWidth = min(700/4=175, 100)/2 = 50, halfBoxHeight = min(1500/35=42, 15) = 15.
Frame FrameOf(const TBullet& bullet)
{
    const TRect r = bullet.SheetRect();
    const int W = r.Width(), H = r.Height();
    return {r.left, r.top, r.right, r.bottom, W, H, std::min((W + H) / 15, 30), std::min(std::min(W, H) / 4, 100) / 2,
            std::min((W + H) / 35, 15)};
}

// Where the sheet puts a text: its reference point, the corner of the text on it (TA_ flags, on
// the turned text) and the escapement Windows turns it by (2700 reads downward, 900 upward).
struct Anchor {
    // Reference point in bitmap pixels.
    int x, y;
    // TA_ alignment flags passed unchanged to Reference.
    UINT align;
    // Tenths of a degree, as Windows takes it; 0 for upright text.
    int escapement;
};

// Chooses the text measured, whether it is bold and which background the reference uses.
enum TextKind { tkTitle, tkName, tkScore };

struct PlaceCase {
    // Case name; it is used both in the screenshot name and as the gtest parameter name, so it
    // must be unique and made of letters, digits and underscores.
    const char* what;
    // The seat indexes kNames and kScores and, when emptySeat is set, is the seat left without an
    // account.
    int players, mode, seat;
    TextKind kind;
    // When true, the seat gets no account, and the expected text is "<...>".
    bool emptySeat;
    // Predicate telling ink pixels apart; BlueInk also selects kBlue as the reference colour, and
    // anything else selects kBlack.
    bool (*ink)(COLORREF);
    // Computes the reference point from the sheet frame and the measured text size.
    Anchor (*anchor)(const Frame& f, SIZE s);
    // How far around the box ink is looked for.
    int reachX, reachY;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

// Owns a sheet and everything it points at. Members are destroyed in reverse order, so the painter
// goes before its bitmap and each account before the owner it was given.
class Placed {
public:
    // An emptySeat of -1 fills every seat; otherwise that seat's account is still built and scored
    // but never set on the painter.
    Placed(int players, int emptySeat)
    {
        // The size is set before the painter is given the bitmap.
        bitmap.SetSize(kSize, kSize);
        // Exactly 3 players selects the three-player painter; any other count selects the
        // four-player one.
        if (players == 3)
            bullet.reset(new TBulletThree(&bitmap));
        else
            bullet.reset(new TBulletFour(&bitmap));
        // Must match the "30" the test expects for tkTitle.
        bullet->SetTitle("30");
        // With 3 players, index 3 of owners and accounts stays null.
        for (int seat = 0; seat < players; ++seat) {
            owners[seat].reset(new NamedOwner(kNames[seat]));
            accounts[seat].reset(new TAccountPlayer(owners[seat].get()));
            accounts[seat]->SetScore(kScores[seat]);
            if (seat != emptySeat)
                bullet->SetAccount(seat, accounts[seat].get());
        }
    }

    TBitmap bitmap;
    std::unique_ptr<TBullet> bullet;
    std::unique_ptr<NamedOwner> owners[4];
    std::unique_ptr<TAccountPlayer> accounts[4];
};

// Holds one window that ShowSheet reuses for each case.
class ScoreSheetTexts : public ::testing::TestWithParam<PlaceCase> {
protected:
    TPictureWindow window_;
};

}

TEST_P(ScoreSheetTexts, StandsInItsBoxFromItsMeasuredSize)
{
    const PlaceCase& c = GetParam();
    // The case's seat is passed as the empty seat only when emptySeat is set; otherwise -1 seats
    // everyone.
    Placed sheet(c.players, c.emptySeat ? c.seat : -1);
    sheet.bullet->Draw(&sheet.bitmap, c.mode);
    const testenv::Capture shot = ShowSheet(window_, sheet.bitmap, std::string("pref_sheet_text_") + c.what);
    // Title is "30", a score is the seat's number, an empty seat's name is "<...>", and any other
    // name comes from kNames.
    const std::string text = c.kind == tkTitle ? "30"
                             : c.kind == tkScore ? std::to_string(kScores[c.seat])
                             : c.emptySeat ? "<...>"
                                           : kNames[c.seat];
    // The title is always bold and names only on a four-player sheet; scores are never bold.
    const bool bold = c.kind == tkTitle || (c.kind == tkName && c.players == 4);
    const SIZE size = MeasureText(text, kFontHeight, bold);
    // The anchor depends on the measured size, so a font change moves the expected point with it.
    const Anchor at = c.anchor(FrameOf(*sheet.bullet), size);
    // The same text drawn by the test at that point gives the ink's box.
    const COLORREF colour = c.ink == BlueInk ? kBlue : kBlack;
    // Full layout's scores stand on the sheet; names, title and compact scores on the fill.
    const COLORREF background = c.kind == tkScore && c.mode == bmFull ? kSheet : kFill;
    // A picture holding only this one text, drawn at the anchor with the same weight, turn and
    // colour.
    auto reference = Reference(kSize, kSize, background, kFontHeight,
                               {{text, bold, at.escapement, colour, at.align, at.x, at.y}});
    // A square that reaches cx+cy each way holds the text whatever its turn; for a 40x20 text,
    // reach is 60 and the square is 120 pixels across.
    const int reach = size.cx + size.cy;
    const RECT expected = InkBox(*reference, RECT{at.x - reach, at.y - reach, at.x + reach, at.y + reach}, c.ink);
    // Without reference ink, the comparison below would prove nothing.
    ASSERT_FALSE(IsEmpty(expected));
    // The sheet's ink is searched in the expected box widened by reachX and reachY, so a text
    // shifted by up to that many pixels is found and shows up as unequal edges; titles use reachY
    // 0.
    const RECT area{expected.left - c.reachX, expected.top - c.reachY, expected.right + c.reachX, expected.bottom + c.reachY};
    const RECT ink = InkBox(shot, area, c.ink);
    EXPECT_EQ(expected.left, ink.left) << text;
    EXPECT_EQ(expected.top, ink.top);
    EXPECT_EQ(expected.right, ink.right);
    EXPECT_EQ(expected.bottom, ink.bottom);
}

// The generator names each instance after its case's what.
INSTANTIATE_TEST_SUITE_P(
    NamesScoresAndTitle, ScoreSheetTexts,
    ::testing::Values(
        PlaceCase{"title_four", 4, bmFull, 0, tkTitle, false, BlackInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 2, f.T + f.H / 2 - s.cy / 2 - 1, TA_CENTER | TA_TOP, 0}; }, 10, 0},
        PlaceCase{"title_three", 3, bmCompact, 0, tkTitle, false, BlackInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 2, f.T + f.H / 2 - s.cy / 2 - 1, TA_CENTER | TA_TOP, 0}; }, 10, 0},
        PlaceCase{"four_empty_top_full", 4, bmFull, bsTop, tkName, true, BlackInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 2, f.T / 2 - s.cy / 2 + 1, TA_CENTER | TA_TOP, 0}; }, 3, 3},
        PlaceCase{"four_full_score_our", 4, bmFull, bsOur, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) {
                      // The top of the score sits 2 pixels below the box's lower edge; with T+H/2
                      // = 400 and boxHeight 30, y = 400 + 15 + 2 = 417.
                      return Anchor{f.L + f.W / 2, f.T + f.H / 2 + f.boxHeight / 2 + 2, TA_CENTER | TA_TOP, 0};
                  }, 3, 3},
        PlaceCase{"four_full_score_top", 4, bmFull, bsTop, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) {
                      // Bottom-aligned, so the score ends 2 pixels above the box's upper edge.
                      return Anchor{f.L + f.W / 2, f.T + f.H / 2 - f.boxHeight / 2 - 2, TA_CENTER | TA_BOTTOM, 0};
                  }, 3, 3},
        PlaceCase{"four_full_score_left", 4, bmFull, bsLeft, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) {
                      // At 2700 the text reads downward, just outside the box's left side.
                      return Anchor{f.L + f.W / 2 - f.halfBoxWidth - 1, f.T + f.H / 2, TA_CENTER | TA_TOP, 2700};
                  }, 3, 3},
        PlaceCase{"four_full_score_right", 4, bmFull, bsRight, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) {
                      return Anchor{f.L + f.W / 2 + f.halfBoxWidth + 1, f.T + f.H / 2, TA_CENTER | TA_TOP, 900};
                  }, 3, 3},
        PlaceCase{"four_compact_score_our", 4, bmCompact, bsOur, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 2, f.B + f.T / 2 - s.cy / 2, TA_CENTER | TA_TOP, 0}; }, 3, 3},
        PlaceCase{"four_compact_score_top", 4, bmCompact, bsTop, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 2, f.T / 2 - s.cy / 2 + 1, TA_CENTER | TA_TOP, 0}; }, 3, 3},
        PlaceCase{"four_compact_score_left", 4, bmCompact, bsLeft, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L / 2 - s.cy / 2, f.T + f.H / 2, TA_CENTER | TA_BOTTOM, 2700}; }, 3, 3},
        PlaceCase{"four_compact_score_right", 4, bmCompact, bsRight, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) {
                      // Right edge plus half the left margin, less half the text height, puts the
                      // upward text in the middle of a strip as wide as the left margin.
                      return Anchor{f.R + f.L / 2 - s.cy / 2, f.T + f.H / 2, TA_CENTER | TA_TOP, 900};
                  }, 3, 3},
        PlaceCase{"three_full_name_our", 3, bmFull, bsOur, tkName, false, BlackInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 2 - 1, f.B + f.T / 2 - s.cy / 2 - 1, TA_CENTER | TA_TOP, 0}; }, 3, 3},
        PlaceCase{"three_full_name_left", 3, bmFull, bsLeft, tkName, false, BlackInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 4, f.T / 2 - s.cy / 2, TA_CENTER | TA_TOP, 0}; }, 3, 3},
        PlaceCase{"three_full_empty_right", 3, bmFull, bsRight, tkName, true, BlackInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.R - f.W / 4, f.T / 2 - s.cy / 2, TA_CENTER | TA_TOP, 0}; }, 3, 3},
        PlaceCase{"three_full_score_our", 3, bmFull, bsOur, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 2, f.T + f.H / 2 + f.halfBoxHeight, TA_CENTER | TA_TOP, 0}; }, 3, 3},
        PlaceCase{"three_full_score_left", 3, bmFull, bsLeft, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) {
                      // Right-aligned so it ends 2 pixels left of centre; the right seat's score
                      // starts 2 pixels right of it.
                      return Anchor{f.L + f.W / 2 - 2, f.T + f.H / 2 - f.halfBoxHeight, TA_RIGHT | TA_BOTTOM, 0};
                  }, 3, 3},
        PlaceCase{"three_full_score_right", 3, bmFull, bsRight, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) {
                      return Anchor{f.L + f.W / 2 + 2, f.T + f.H / 2 - f.halfBoxHeight, TA_LEFT | TA_BOTTOM, 0};
                  }, 3, 3},
        PlaceCase{"three_compact_score_our", 3, bmCompact, bsOur, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 2, f.B + f.T / 2 - s.cy / 2 - 1, TA_CENTER | TA_TOP, 0}; }, 3, 3},
        PlaceCase{"three_compact_score_left", 3, bmCompact, bsLeft, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.L + f.W / 4, f.T / 2 - s.cy / 2, TA_CENTER | TA_TOP, 0}; }, 3, 3},
        PlaceCase{"three_compact_score_right", 3, bmCompact, bsRight, tkScore, false, BlueInk,
                  [](const Frame& f, SIZE s) { return Anchor{f.R - f.W / 4, f.T / 2 - s.cy / 2, TA_CENTER | TA_TOP, 0}; }, 3, 3}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.what); });

// The four names of a full four-player sheet, in Cyrillic, bold and turned as their seats,
// each the same pixels as the name drawn by the test at the name's place in its margin.
TEST(ScoreSheetNames, FourNamesInCyrillicTurnedAndCentredInTheirMargins)
{
    TPictureWindow window;
    // Every seat is filled, so each margin holds a name.
    Placed sheet(4, -1);
    sheet.bullet->Draw(&sheet.bitmap, bmFull);
    const testenv::Capture shot = ShowSheet(window, sheet.bitmap, "pref_sheet_names");
    const Frame f = FrameOf(*sheet.bullet);
    struct Case {
        int seat, escapement;
        UINT align;
        int x, y;
        RECT margin;
    } cases[4];
    const auto size = [](int seat) { return MeasureText(kNames[seat], kFontHeight, true); };
    // Each case gives the seat, turn, alignment and point for the reference, and the margin whose
    // pixels must match; margins stop 1 or 2 pixels short of the sheet and bitmap edges.
    cases[0] = {bsOur, 0, TA_CENTER | TA_TOP, f.L + f.W / 2, f.B + f.T / 2 - size(0).cy / 2, {f.L + 1, f.B + 2, f.R - 1, kSize - 2}};
    // Reading downward, TA_LEFT|TA_BOTTOM with y at centre minus half the width centres the name
    // along the left side.
    cases[1] = {bsLeft, 2700, TA_LEFT | TA_BOTTOM, f.L / 2 - size(1).cy / 2, f.T + f.H / 2 - size(1).cx / 2,
                {2, f.T + 1, f.L - 1, f.B - 1}};
    cases[2] = {bsRight, 900, TA_RIGHT | TA_TOP, f.R + f.L / 2 - size(2).cy / 2, f.T + f.H / 2 - size(2).cx / 2,
                {f.R + 2, f.T + 1, kSize - 2, f.B - 1}};
    cases[3] = {bsTop, 0, TA_CENTER | TA_TOP, f.L + f.W / 2, f.T / 2 - size(3).cy / 2 + 1, {f.L + 1, 2, f.R - 1, f.T - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(kNames[c.seat]);
        auto reference = Reference(kSize, kSize, kFill, kFontHeight, {{kNames[c.seat], true, c.escapement, kBlack, c.align, c.x, c.y}});
        // The margin must hold ink, so a blank margin cannot pass by matching a blank reference.
        EXPECT_FALSE(IsEmpty(InkBox(shot, c.margin, BlackInk)));
        // Every pixel of the margin must equal the reference, which compares Cyrillic glyphs,
        // weight and turn at once.
        EXPECT_EQ(0, Differences(shot, *reference, c.margin));
    }
    // Not the same pixels as question marks: the check tells Cyrillic from a lost code page.
    auto marks = Reference(kSize, kSize, kFill, kFontHeight,
                           {{"????", true, 0, kBlack, TA_CENTER | TA_TOP, cases[0].x, cases[0].y}});
    // Drawn at our seat's place, so a sheet that printed question marks would match this picture
    // and fail here.
    EXPECT_LT(0, Differences(shot, *marks, cases[0].margin));
}

// Compact: an empty seat shows nothing, neither name nor score; its neighbours still show.
TEST(ScoreSheetNames, AnEmptySeatShowsNothingInCompactLayout)
{
    TPictureWindow window;
    // Four players with the top seat left empty.
    Placed four(4, bsTop);
    four.bullet->Draw(&four.bitmap, bmCompact);
    testenv::Capture shot = ShowSheet(window, four.bitmap, "pref_sheet_empty_top_compact");
    Frame f = FrameOf(*four.bullet);
    // The top margin is inset 2 pixels from the sheet and the bitmap edges.
    const RECT topMargin{f.L + 2, 2, f.R - 2, f.T - 2};
    // Neither a black name nor a blue score may appear.
    EXPECT_TRUE(IsEmpty(InkBox(shot, topMargin, BlackInk)));
    EXPECT_TRUE(IsEmpty(InkBox(shot, topMargin, BlueInk)));
    // The bottom margin still holds our seat's blue score.
    EXPECT_FALSE(IsEmpty(InkBox(shot, RECT{f.L + 2, f.B + 2, f.R - 2, kSize - 2}, BlueInk)));

    // Three players with the right seat left empty.
    Placed three(3, bsRight);
    three.bullet->Draw(&three.bitmap, bmCompact);
    shot = ShowSheet(window, three.bitmap, "pref_sheet_empty_right_compact");
    f = FrameOf(*three.bullet);
    // The right half of the top margin starts 3 pixels right of centre, clear of the left seat's
    // score.
    EXPECT_TRUE(IsEmpty(InkBox(shot, RECT{f.L + f.W / 2 + 3, 2, f.R - 2, f.T - 2}, BlueInk)));
    EXPECT_TRUE(IsEmpty(InkBox(shot, RECT{f.L + f.W / 2 + 3, 2, f.R - 2, f.T - 2}, BlackInk)));
    // The left half still holds the left seat's score.
    EXPECT_FALSE(IsEmpty(InkBox(shot, RECT{f.L + 2, 2, f.L + f.W / 2 - 3, f.T - 2}, BlueInk)));
}
