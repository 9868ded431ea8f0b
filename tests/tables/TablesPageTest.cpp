/*
 * Tests of the tables browser page, driven through TPage: server lines go in with Line or
 * ProcessCommand, clicks land on items, and the commands the page sends are read back with
 * t.sender.Take(). Tests call Take once to drop commands already checked, such as those sent when
 * the page is created. Level 0 lists rooms and level 1 lists the tables of one room. Exceptions
 * the page lets out are collected with host.TakeException, and TSkinFolder picks a full, missing
 * or broken skin.
 */
#include "TablesKit.h"
#include "ClientExceptions.h"
#include "support/BgSkin.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using tablestest::TPage;
using tablestest::TSkinFolder;
using Texts = std::vector<std::string>;

namespace {

// The pair sent on entering the rooms level. Every freshly created page sends it first.
const Texts kEnterRooms{"COMMAND BG - - ENTER", "COMMAND BG - - FETCH_ROOMS"};
// The pair sent on entering room 12, which EnterRoom12 and a click on room 12 both produce.
const Texts kEnterRoom12{"COMMAND BG 12 - ENTER", "COMMAND BG 12 - FETCH_TABLES"};

// True only for an EUnload. A null pointer and any other exception give false, and catch (...)
// keeps the other exceptions from escaping the test.
bool Rethrows(std::exception_ptr e)
{
    if (!e)
        return false;
    try {
        std::rethrow_exception(e);
    } catch (const EUnload&) {
        return true;
    } catch (...) {
        return false;
    }
}

// The boxes the page showed, each as "text|caption", one a line.
std::string Boxes(const TPage& t)
{
    std::string out;
    // Joins with "\n" between boxes only, so a page that showed no box gives "".
    for (const testenv::BoxSeen& box : t.boxes.Boxes())
        out += (out.empty() ? "" : "\n") + box.text + "|" + box.caption;
    return out;
}

TEST(TablesPage, CreateEntersTheRoomsLevelWithTheBackItemAlone)
{
    TPage t;
    EXPECT_EQ(t.sender.Take(), kEnterRooms);
    // A new page holds the back item alone, named "BG" and 48 wide, at level 0.
    EXPECT_EQ(t.page->ItemCount(), 1u);
    EXPECT_EQ(t.page->Level(), 0);
    ASSERT_TRUE(t.page->FindItem("BG"));
    EXPECT_EQ(t.page->FindItem("BG")->Width(), 48);
    EXPECT_EQ(Boxes(t), "");
    char name[8] = "xxxxxxx";
    t.page->GetName(name, 255);
    EXPECT_STREQ(name, "BG");

    t.EnterRoom12();
    // Create on a page already inside room 12 sends it back to the rooms level.
    t.page->Create();
    EXPECT_EQ(t.sender.Take(), kEnterRooms) << "attached once more, the page starts again";
    EXPECT_STREQ(t.page->Path().GetText().CStr(), "BG");
}

TEST(TablesPage, RoomLinesAddAndRemoveRoomsAtTheRoomsLevelOnly)
{
    TPage t;
    // ProcessCommand returns 1 for every one of these lines, including the list start and end
    // markers.
    for (const char* line : {"ROOMS_LIST", "UPD_ROOM 12", "UPD_ROOM def_room", "UPD_ROOM TournirRoom", "UPD_ROOM r2a5",
                             "END_ROOMS_LIST"})
        EXPECT_EQ(t.page->ProcessCommand(line), 1);
    // Four rooms plus the back item.
    EXPECT_EQ(t.page->ItemCount(), 5u);
    for (const char* room : {"12", "def_room", "TournirRoom", "r2a5"})
        EXPECT_TRUE(t.page->FindItem(room)) << room;
    // Pumping lets the page paint before the screenshot is taken.
    testenv::Pump(200);
    testenv::SaveScreenshot(t.host.Handle(), "tables-page-rooms.png");
    const TRect room = t.Item("12")->Position();
    EXPECT_EQ(room.Width(), 68);
    EXPECT_GT(room.Height(), 48);

    // Each line with the item count after it. Deleting r2a5 twice leaves 4. Adding 12 again gives
    // 5, because a repeated name adds a second item. One delete of 12 then removes one of the two.
    // BG is never removed, table lines and an empty line change nothing at this level, and a bare
    // "UPD_ROOM" still adds an item.
    const struct {
        const char* line;
        size_t count;
    } steps[] = {
        {"UPD_ROOM r2a5 DELETE", 4}, {"UPD_ROOM r2a5 DELETE", 4}, {"UPD_ROOM 12", 5},       {"UPD_ROOM 12 DELETE", 4},
        {"UPD_ROOM BG DELETE", 4},   {"UPD_TABLE 7 WS 1 0", 4},   {"UPD_TABLE 7 DELETE", 4}, {"", 4},
        {"UPD_ROOM", 5},
    };
    for (const auto& s : steps) {
        t.Line(s.line);
        EXPECT_EQ(t.page->ItemCount(), s.count) << s.line;
    }
    EXPECT_TRUE(t.page->FindItem("12")) << "the second room 12 stays";
    EXPECT_TRUE(t.page->FindItem("BG")) << "the back item stays";
    EXPECT_EQ(t.page->Level(), 0);
    // None of these lines sends a command.
    EXPECT_EQ(t.sender.Take(), kEnterRooms);
}

TEST(TablesPage, MakeTitle)
{
    TPage t;
    // Special names map to fixed titles. Any other name gives the prefix followed by only the
    // digits in it: "r2a5" gives "25", "-3.5e1" gives "351", and "abc" gives the prefix alone. The
    // match is exact and case-sensitive, so "def_room2" and "Def_room" get no special title.
    const struct {
        const char* name;
        const char* prefix;
        const char* title;
    } cases[] = {
        {"12", "Зал ", "Зал 12"},         {"def_room", "Зал ", "Поднятые партии"}, {"TournirRoom", "Зал ", "Турнир"},
        {"r2a5", "Зал ", "Зал 25"},       {"7", "Стол ", "Стол 7"},              {"", "Зал ", "Зал "},
        {"abc", "Стол ", "Стол "},        {"def_room2", "Зал ", "Зал 2"},        {"Def_room", "Зал ", "Зал "},
        {"-3.5e1", "Стол ", "Стол 351"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(t.page->MakeTitle(c.name, c.prefix).CStr(), c.title) << c.name;
}

TEST(TablesPage, EitherButtonOnARoomEntersItAndTheTablesComeFromTheLines)
{
    // Button 0 and button 2 each enter the room. Each gets a fresh page so the second starts at
    // level 0 again.
    for (int button : {0, 2}) {
        TPage t;
        t.sender.Take();
        t.Line("UPD_ROOM 5");
        t.Line("UPD_ROOM 12");
        t.ClickItem("12", button);
        EXPECT_EQ(t.sender.Take(), kEnterRoom12) << button;
        EXPECT_EQ(t.page->Level(), 1);
        // A room is entered with the back item alone, and its tables come only from later lines.
        EXPECT_EQ(t.page->ItemCount(), 1u);
        EXPECT_STREQ(t.page->Path().GetText().CStr(), "BG 12");
    }
    TPage t;
    t.EnterRoom12();
    // At level 1 only UPD_TABLE adds or removes items. TABLES_LIST, TABLE_CMD, room lines and
    // deleting an absent table 9 leave the count alone.
    const struct {
        const char* line;
        size_t count;
    } steps[] = {
        {"UPD_TABLE 7 WS 1 0 L:R:anna:3", 2}, {"TABLES_LIST 8", 2},          {"UPD_TABLE 8 ES 0 0", 3},
        {"UPD_TABLE 12 ES 0 0", 4},           {"UPD_TABLE 8 DELETE", 3},     {"UPD_TABLE 9 DELETE", 3},
        {"UPD_ROOM 13", 3},                   {"UPD_ROOM 13 DELETE", 3},     {"TABLE_CMD 7 ES 0 0", 3},
    };
    for (const auto& s : steps) {
        t.Line(s.line);
        EXPECT_EQ(t.page->ItemCount(), s.count) << s.line;
    }
    EXPECT_TRUE(t.sender.Take().empty());
    // Table 12 and room 12's back item share the name, yet Item finds a distinct table item.
    EXPECT_NE(t.Item("12"), t.Back()) << "table 12 beside the back item of room 12";
    t.Item("12")->OnMenuCommand(2);
    EXPECT_EQ(t.sender.Take(), Texts{"COMMAND BG 12 12 START_GAME LIGHT"}) << "table 12, not room 12";
    t.Line("UPD_TABLE 12 DELETE");
    EXPECT_EQ(t.page->ItemCount(), 2u) << "table 12 goes, the back item stays";
    // Deleting the room the page stands in returns it to the rooms level. The page sends only the
    // enter pair and no LEAVE.
    t.Line("UPD_ROOM 12 DELETE");
    EXPECT_EQ(t.sender.Take(), kEnterRooms);
    EXPECT_EQ(t.page->Level(), 0);
    EXPECT_EQ(t.page->ItemCount(), 1u);
    EXPECT_STREQ(t.page->Path().GetText().CStr(), "BG");
}

TEST(TablesPage, BackItemLeavesTheLevelExceptOnItsTransparentCorner)
{
    TPage t;
    t.EnterRoom12();
    const TRect back = t.page->WindowRect(t.Back());
    // Clicks at (1, 1) and (right - 2, top + 2) of the back item fall on its see-through corners
    // and do nothing.
    t.Click(TPoint(back.left + 1, back.top + 1));
    t.Click(TPoint(back.right - 2, back.top + 2));
    EXPECT_TRUE(t.sender.Take().empty()) << "see-through corners";
    EXPECT_EQ(t.page->Level(), 1);
    // A click near the bottom middle sends LEAVE for room 12 and then enters the rooms level
    // again.
    t.Click(TPoint(back.left + 24, back.bottom - 3));
    EXPECT_EQ(t.sender.Take(), (Texts{"COMMAND BG 12 - LEAVE", "COMMAND BG - - ENTER", "COMMAND BG - - FETCH_ROOMS"}));
    EXPECT_EQ(t.page->Level(), 0);
    EXPECT_FALSE(t.host.TakeException());

    // At level 0 the back item sends a LEAVE naming no room and throws EUnload, which reaches the
    // host.
    t.Click(t.Centre(t.Back()));
    EXPECT_EQ(t.sender.Take(), Texts{"COMMAND BG - - LEAVE"});
    EXPECT_TRUE(Rethrows(t.host.TakeException())) << "EUnload goes to the host";
}

// A press on a room released over another item enters the room under the pointer; the back item
// is no room.
TEST(TablesPage, APressOnARoomReleasedElsewhereEntersOnlyARoomUnderThePointer)
{
    // Where the release happens, what is sent, and the level afterwards. (590, 390) is a point
    // with no item on it.
    const struct {
        const char* over;
        Texts sent;
        int level;
    } cases[] = {
        {"5", {"COMMAND BG 5 - ENTER", "COMMAND BG 5 - FETCH_TABLES"}, 1},
        {"back", {}, 0},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) {
        TPage t;
        t.Line("UPD_ROOM 12");
        t.Line("UPD_ROOM 5");
        t.sender.Take();
        const std::string over = c.over;
        const TPoint release =
            over == "back" ? t.Centre(t.Back()) : over == "nothing" ? TPoint(590, 390) : t.Centre(over);
        // After the first button enters a room, room 12 is no longer on the page, so the loop
        // stops there.
        for (int button : {0, 2}) {
            const TPoint pressed = t.Centre("12");
            t.host.Mouse(button ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, pressed.x, pressed.y);
            t.host.Mouse(button ? WM_RBUTTONUP : WM_LBUTTONUP, release.x, release.y);
            EXPECT_EQ(t.sender.Take(), c.sent) << c.over << " " << button;
            EXPECT_EQ(t.page->Level(), c.level) << c.over << " " << button;
            if (t.page->Level() == 1)
                break;
        }
        EXPECT_FALSE(t.host.TakeException()) << c.over;
    }
}

// A room item that fails in its own way when pressed.
class TFailingRooms : public TBgTables {
public:
    TFailingRooms() : TBgTables("alice") {}
    TGlyph* CreateRoom(TCanvasTbl* canvas, TSentEventEx*, const stdString&, const stdString& name) override
    {
        auto* probe = new glyphtest::TProbe(canvas, name.CStr(), 60, 60, nullptr);
        probe->throwOnDown = true;
        return probe;
    }
};

TEST(TablesPage, OnlyARoomsOwnSignalEntersIt)
{
    TPage t(TSkinFolder::Skin, new TFailingRooms);
    t.sender.Take();
    t.Line("UPD_ROOM 12");
    t.ClickItem("12");
    // The probe's exception reaches the host, is not an EUnload, and no room is entered. A click
    // alone does not enter a room.
    const std::exception_ptr failure = t.host.TakeException();
    EXPECT_TRUE(failure) << "the failure is the host's to report";
    EXPECT_FALSE(Rethrows(failure));
    EXPECT_TRUE(t.sender.Take().empty());
    EXPECT_EQ(t.page->Level(), 0);
}

TEST(TablesPage, WithoutTheSkinABoxAndCaptionsOnly)
{
    TPage t(TSkinFolder::NoSkin);
    // One box with the text "SetSkinSection FAILED" and an empty caption.
    EXPECT_EQ(Boxes(t), "SetSkinSection FAILED|");
    EXPECT_EQ(t.sender.Take(), kEnterRooms);
    EXPECT_GT(t.Back()->Width(), 0) << "the caption is shown";
    t.Line("UPD_ROOM 12");
    t.ClickItem("12");
    EXPECT_EQ(t.sender.Take(), kEnterRoom12);
    t.Line("UPD_TABLE 7 WS 1 0 L:R:anna:3");
    // Without a skin the card keeps the same 132 by 161 size as with it.
    EXPECT_EQ(t.Item("7")->Width(), 132);
    EXPECT_EQ(t.Item("7")->Height(), 161);

    // The caption alone leaves the level.
    t.Click(t.Centre(t.Back()));
    EXPECT_EQ(t.sender.Take(), (Texts{"COMMAND BG 12 - LEAVE", "COMMAND BG - - ENTER", "COMMAND BG - - FETCH_ROOMS"}));
    t.Click(t.Centre(t.Back()));
    EXPECT_EQ(t.sender.Take(), Texts{"COMMAND BG - - LEAVE"});
    EXPECT_TRUE(Rethrows(t.host.TakeException()));
}

TEST(TablesPage, ABrokenPictureStopsTheLoadingAndThoseBeforeItStay)
{
    TPage t(TSkinFolder::BrokenSkin);
    // One box with empty text and the caption "Exception".
    EXPECT_EQ(Boxes(t), "|Exception");
    const TResources& r = t.page->Resources();
    // The table picture loaded at 132 by 144, while the players panel and tab buttons stayed
    // empty.
    EXPECT_EQ(r.tablePicture.GetWidth(), 132);
    EXPECT_EQ(r.tablePicture.GetHeight(), 144);
    EXPECT_EQ(r.playersPanel.GetWidth(), 0);
    EXPECT_EQ(r.tabButtons.GetWidth(), 0);
}

COLORREF Colour(uint32_t rgb)
{
    // Splits 0xRRGGBB into RGB, which stores the bytes in COLORREF order for comparison with the
    // pixels read. For example, 0x102030 gives RGB(0x10, 0x20, 0x30).
    return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

TEST(TablesPage, TheCardIsDrawnFromTheSkin)
{
    TPage t;
    t.EnterRoom12();
    t.Line("UPD_TABLE 7 WS 1 0 L:R:anna:3");
    t.Line("UPD_TABLE 8 ES 0 0");
    // Paints now so the pixels read below are the drawn ones.
    UpdateWindow(t.host.Handle());
    const TRect waiting = t.page->WindowRect(t.Item("7"));
    const TRect empty = t.page->WindowRect(t.Item("8"));
    EXPECT_EQ(waiting.Width(), 132);
    // 161 is 17 more than the 144-high table picture, and the pixel offsets below add 17 to reach
    // into it.
    EXPECT_EQ(waiting.Height(), 161);
    // The header row colour depends on the table's state: waiting "WS" versus empty "ES".
    EXPECT_EQ(t.host.Pixel(waiting.left + 14, waiting.top + 1), Colour(bgskin::kHeaderRow1));
    EXPECT_EQ(t.host.Pixel(empty.left + 14, empty.top + 1), Colour(bgskin::kHeaderRow0));
    EXPECT_EQ(t.host.Pixel(waiting.left + 2, waiting.top + 20), Colour(bgskin::kTable));
    EXPECT_EQ(t.host.Pixel(waiting.left + 6, waiting.top + 17 + 22), Colour(bgskin::kPlayersPanel));
    EXPECT_EQ(t.host.Pixel(waiting.left + 22, waiting.top + 17 + 121), Colour(bgskin::kTabRow0)) << "Общая";
    EXPECT_EQ(t.host.Pixel(waiting.left + 75, waiting.top + 17 + 121), Colour(bgskin::kTabRow1)) << "Инфо";
    testenv::SaveScreenshot(t.host.Handle(), "tables-page-cards.png");
    // A click in the second tab, at x = 100 of the tab row, switches the card to the information
    // panel and swaps the tab colours.
    t.Click(TPoint(waiting.left + 100, waiting.top + 17 + 130));
    UpdateWindow(t.host.Handle());
    testenv::SaveScreenshot(t.host.Handle(), "tables-page-information.png");
    EXPECT_EQ(t.host.Pixel(waiting.left + 6, waiting.top + 17 + 22), Colour(bgskin::kInfoPanel));
    EXPECT_EQ(t.host.Pixel(waiting.left + 75, waiting.top + 17 + 121), Colour(bgskin::kTabRow0));
}

}
