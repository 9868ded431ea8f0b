#include "LobbyFixture.h"
#include "MessageCounter.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/MessageBox.h"
#include <commctrl.h>
#include <vector>

// What the lines of a batch leave for the deferred-games tab and the information panel.
namespace {

using LobbyView = LobbyFixture;

const char* const UpdAwaited = "UPD_DEFER_PARTY 17 2026-12-01 3 O:bob W:carol";

// Each height rule sees the panel as the lines before it in the batch left it.
TEST_F(LobbyView, InformationPanelOfABatchIsAsItsLinesOneByOneLeaveIt)
{
    struct Case {
        bool visible;
        int height;
        std::vector<const char*> batch;
        int shownHeight;
        bool deferredTab; // else the players tab
    };
    const Case cases[] = {
        {false, 100, {"DEFER_PARTY 2"}, 100, false},
        {false, 100, {"DEFER_PARTY 2", UpdAwaited}, 182, true},
        {true, 100, {"DEFER_PARTY 0"}, 127, false},
        {true, 150, {"DEFER_PARTY 1", "START_RU 3"}, 182, false},
        {true, 150, {"DEFER_PARTY 1", "END_DEFER_PARTY", "END_RU"}, 150, false},
        {false, 100, {"END_RU", "END_DEFER_PARTY", "START_RU 3"}, 100, true},
    };
    for (const Case& c : cases) {
        lobby_->ResetLobby();
        lobby_->pcInformation->SetActivePage(lobby_->tsAllPlayers);
        lobby_->InfoPanel()->SetVisible(c.visible);
        lobby_->InfoPanel()->SetHeight(c.height);
        std::string lines;
        for (const char* line : c.batch) {
            Queue(line);
            lines += std::string(line) + "; ";
        }
        Drain();
        WaitChatShown();
        EXPECT_TRUE(lobby_->InfoPanel()->Visible()) << lines;
        if (!c.visible) {
            EXPECT_TRUE(lobby_->Splitter3->Visible()) << lines;
        }
        EXPECT_EQ(lobby_->InfoPanel()->Height(), c.shownHeight) << lines;
        EXPECT_EQ(lobby_->pcInformation->ActivePage(), c.deferredTab ? lobby_->tsDeferPartys : lobby_->tsAllPlayers)
            << lines;
    }
}

TEST_F(LobbyView, DeferredGamesTabIsRetitledOnceForABatch)
{
    lobby_->Show();
    testenv::Pump(100);
    {
        // Each new title lays the tabs out again.
        MessageCounter titles(lobby_->pcInformation->Handle(), TCM_SETITEMA);
        for (int i = 0; i < 50; ++i) {
            Queue("DEFER_PARTY " + std::to_string(i));
            Queue(std::string("UPD_DEFER_PARTY ") + std::to_string(i) + " 2026-12-01 3 W:carol");
        }
        Drain();
        WaitChatShown();
        EXPECT_EQ(titles.Count(), 1);
    }
    EXPECT_EQ(lobby_->tsDeferPartys->Caption(), "Отложенные игры [49/1]");
    EXPECT_EQ(lobby_->pcInformation->ActivePage(), lobby_->tsDeferPartys);

    // A batch close behind the last one is shown too, when its interval is over.
    Queue("DEFER_PARTY 3");
    Drain();
    WaitChatShown();
    EXPECT_EQ(lobby_->tsDeferPartys->Caption(), "Отложенные игры [3/\?\?\?]");
}

// A box of a line stands over a lobby that shows the lines before it: what waits for its
// interval comes in while the box is up.
TEST_F(LobbyView, LinesBeforeABoxAreShownWhileTheBoxIsUp)
{
    static TfrmMClient* lobby = nullptr;
    static std::string chatUnderBox, titleUnderBox;
    lobby = lobby_.get();
    TMessageBoxFunc previous = SetMessageBoxFunc([](HWND, const char*, const char*, UINT) {
        testenv::WaitFor([] { return !lobby->ChatFeed().HasPending() && !lobby->RefreshPending(); }, 2000);
        chatUnderBox = (*lobby->Chat()->Lines())[0].c_str();
        titleUnderBox = lobby->tsDeferPartys->Caption().c_str();
        return IDOK;
    });
    Line("CHAT_MSG 1 bob first");
    Line("DEFER_PARTY 5");
    Queue("CHAT_MSG 1 bob second");
    Queue("DEFER_PARTY 2");
    Queue("M_ERROR 57:x");
    Drain();
    WaitChatShown();
    SetMessageBoxFunc(previous);
    EXPECT_EQ(chatUnderBox, "[1] bob >>second");
    EXPECT_EQ(titleUnderBox, "Отложенные игры [2/\?\?\?]");
}

}
