/*
 * Checks how the lobby builds club buttons from pictures in club folders and loads a club's panel
 * module when a button is clicked. SetUp writes a plain picture for each of four clubs into the
 * program's folder before the window exists, so any UPD_GAMETYPE line fed through Line can find
 * its picture. Button looks up a club's button by word in the clubs list, and ShowsClubs tells
 * whether that list is the game panel's client again. Results are read back from buttons, game
 * types, mapped modules and message boxes.
 */
#include "Clubs/TTest.h"
#include "LobbyFixture.h"
#include "PanelDisp/TPanelDisp.h"
#include "ProgramFolder/ProgramFolder.h"
#include "support/ClubPictures.h"
#include "support/PanelModules.h"
#include <filesystem>

// Club buttons whose pictures lie in club folders of the program's folder: TPNL with the test
// panel module, TPNR and TPNF with its variants, NOMOD without a module.
namespace {

// The one box text expected whenever a club's panel module cannot be loaded, compared exactly as
// written.
const char* const MissingModule = "Игровой модуль не найден, скачайте обновление";

class LobbyClubs : public LobbyFixture {
protected:
    void SetUp() override
    {
        for (const char* club : {"TPNL", "TPNR", "TPNF", "NOMOD"})
            clubpictures::WriteClubPicture(ProgramFolder().c_str(), club, clubpictures::Plain(40, 30, 0x3C64C8));
        // The pictures are written before LobbyFixture::SetUp creates the window, so they are
        // already on disk for any club announced during a test.
        LobbyFixture::SetUp();
    }
    TTest* Button(const char* club)
    {
        // FindItem is called through const_cast because Clubs() returns a const list; the tests
        // rely on it giving null when no button carries the word.
        return static_cast<TTest*>(const_cast<TClubs&>(lobby_->Clubs()).FindItem(stdString(club)));
    }
    // The list counts as shown only while it is the game panel's client, that is, while no club
    // page has taken its place.
    bool ShowsClubs() { return lobby_->GamePanel()->Client() == &lobby_->Clubs(); }
};

TEST_F(LobbyClubs, PicturesComeFromTheProgramsFolderWhateverTheCurrentFolder)
{
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    const std::string elsewhere = (std::filesystem::temp_directory_path() / "zarvo-clubs-cwd").string();
    std::filesystem::create_directories(elsewhere);
    // The current folder is moved to a temp folder only for the announcement and then restored, so
    // a picture lookup relative to the current folder would find nothing and make no button.
    SetCurrentDirectoryA(elsewhere.c_str());
    Line("UPD_GAMETYPE TPNL");
    SetCurrentDirectoryA(current);
    ASSERT_NE(Button("TPNL"), nullptr);
    ASSERT_EQ(lobby_->GameTypes().size(), 1u);
    EXPECT_EQ(lobby_->GameTypes()[0].Button, Button("TPNL"));
}

TEST_F(LobbyClubs, AClubAnnouncedTwiceHasTwoButtonsAndOneGameTypeWithTheNewerButton)
{
    Line("UPD_GAMETYPE TPNL");
    TTest* first = Button("TPNL");
    // A second announcement adds a second button but replaces the game type entry, so the entry
    // points at the newer button while both buttons stay in the list.
    Line("UPD_GAMETYPE TPNL");
    ASSERT_EQ(lobby_->GameTypes().size(), 1u);
    EXPECT_NE(lobby_->GameTypes()[0].Button, first);
    EXPECT_TRUE(lobby_->Clubs().HasItem(first));
    EXPECT_TRUE(lobby_->Clubs().HasItem(lobby_->GameTypes()[0].Button));
}

TEST_F(LobbyClubs, AClubWordThatIsNoPlainFolderNameGetsNoButtonAndLoadsNothing)
{
    // "TPNL\." names the folder of TPNL.
    Line("UPD_GAMETYPE TPNL\\.");
    // The word gets no button, yet one game type entry is still made, and it has no button.
    EXPECT_EQ(Button("TPNL\\."), nullptr);
    ASSERT_EQ(lobby_->GameTypes().size(), 1u);
    EXPECT_EQ(lobby_->GameTypes()[0].Button, nullptr);

    testenv::ScopedBoxAnswer boxes;
    TBitmapTbl picture;
    // No button exists for this word, so a local TTest carrying it is clicked; the click fails,
    // the list stays, TPNL is not mapped and only the module-not-found box appears.
    TTest button(nullptr, picture, "TPNL\\.", "", nullptr);
    EXPECT_FALSE(lobby_->EvClickOnClub(&button));
    EXPECT_TRUE(ShowsClubs());
    EXPECT_EQ(testenv::MappedPanelModule("TPNL"), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, MissingModule);
}

TEST_F(LobbyClubs, AClickShowsTheClubsPageAnUnloadBringsTheListBackAndTheNextClickAFreshPage)
{
    // kept logs the calls the TPNL module receives, and the end of the test reads that log.
    testenv::KeptPanelModule kept("TPNL");
    Line("UPD_GAMETYPE TPNL");
    ASSERT_TRUE(lobby_->EvClickOnClub(Button("TPNL")));
    EXPECT_EQ(lobby_->GamePanel()->PageName(), "TPNL");
    // A left button release on the test page makes it ask to be unloaded, after which the clubs
    // list is shown again.
    lobby_->GamePanel()->Perform(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(ShowsClubs());
    ASSERT_TRUE(lobby_->EvClickOnClub(Button("TPNL")));
    const std::string log = kept.Log();
    // The second click must release the old interface and destroy its page before it gets a new
    // interface, in that order.
    EXPECT_NE(log.find("_ReleaseInterface;~TTestPage;_GetInterface"), std::string::npos) << log;
}

TEST_F(LobbyClubs, AClubWhosePanelModuleCannotBeLoadedKeepsTheClubsList)
{
    // NOMOD has no module, and TPNR and TPNF are variants of the test module; each club must fail
    // the same way, with one box of fixed text and caption.
    for (const char* club : {"NOMOD", "TPNR", "TPNF"}) {
        SCOPED_TRACE(club);
        testenv::ScopedBoxAnswer boxes;
        Line(std::string("UPD_GAMETYPE ") + club);
        EXPECT_FALSE(lobby_->EvClickOnClub(Button(club)));
        EXPECT_TRUE(ShowsClubs());
        EXPECT_EQ(testenv::MappedPanelModule(club), nullptr);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, MissingModule);
        EXPECT_EQ(boxes.Boxes()[0].caption, "Информация");
    }
}

TEST_F(LobbyClubs, TakingAwayTheClubOfTheShownPageBringsTheListBackAndRemovesTheButton)
{
    Line("UPD_GAMETYPE TPNL");
    ASSERT_TRUE(lobby_->EvClickOnClub(Button("TPNL")));
    // Deleting the club of the shown page returns to the list, removes the button and unmaps the
    // module.
    Line("UPD_GAMETYPE TPNL DELETE");
    EXPECT_TRUE(ShowsClubs());
    EXPECT_EQ(Button("TPNL"), nullptr);
    EXPECT_EQ(testenv::MappedPanelModule("TPNL"), nullptr);
}

TEST_F(LobbyClubs, TheRoomPathEntersItsClubWhenTheClubArrives)
{
    // A room path given before its club exists is held, then entered when UPD_GAMETYPE brings the
    // club, so the page opens without a click.
    Line("PHISICAL_PATH TPNL 12");
    Line("UPD_GAMETYPE TPNL");
    EXPECT_EQ(lobby_->GamePanel()->PageName(), "TPNL");
}

}
