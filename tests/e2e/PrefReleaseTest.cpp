#include "HeldFileServer.h"
#include "MouseInput.h"
#include "PrefClient.h"
#include "support/Screenshot.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

// A Preferans table of the real ZarvoClient.exe closed by the server's loss of its club while a
// dialog the table opened runs its own message loop: the table goes once the dialog is closed,
// and the program goes on and ends as usual.
namespace {

const char TableCaption[] = "Преферанс - <alice>";
const char Command[] = "expect COMMAND PREF 1 7 ";

// Joined and shown; the club removed once the lobby says the word.
std::string ClubRemovedOnWord(const char* word)
{
    return testenv::HandshakeScript("alice", "secret") + IntoLobby(SilentPingSeconds) + "expect CHAT_MSG партия\n" +
           Send("GAME_JOINED") + Command + "FETCH_CONVENTIONS\n" +
           Sends({"DOWN_PLAYER_IS alice", "LEFT_PLAYER_IS bob", "RIGHT_PLAYER_IS carl", "CONVENTIONS", "PLAYERS 3",
                  "END_CONVENTIONS"}) +
           "timeout 60\n" + Command + "ACCEPT_CONVENTIONS\n" + "ignore-re COMMAND PREF 1 7 QUIT .*\n" +
           "expect CHAT_MSG " + word + "\n" + "send UPD_GAMETYPE PREF DELETE\n" + "expect LOGOUT\n";
}

// A shown dialog of the process owned by the window.
HWND OwnedDialog(DWORD processId, HWND owner)
{
    struct Scan {
        DWORD pid;
        HWND owner;
        HWND found;
    } scan{processId, owner, nullptr};
    EnumWindows(
        [](HWND wnd, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Scan*>(lp);
            DWORD pid = 0;
            GetWindowThreadProcessId(wnd, &pid);
            char cls[16] = "";
            GetClassNameA(wnd, cls, sizeof cls);
            if (pid == s->pid && IsWindowVisible(wnd) && lstrcmpA(cls, "#32770") == 0 &&
                GetWindow(wnd, GW_OWNER) == s->owner) {
                s->found = wnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&scan));
    return scan.found;
}

class PrefRelease : public testing::Test {
protected:
    // The party joined, its conventions taken and its table shown.
    HWND ShownTable(const char* folder)
    {
        client_.reset(new LobbyClient(folder, *server_, IDOK));
        AddPref(client_->folder, true);
        client_->folder.WriteText("speechs.ini", "[SPEECHS]\r\n0=Привет\r\n");
        client_->lobby->Say("партия");
        const HWND conventions = WaitForWindow(client_->Id(), "Соглашения");
        if (!conventions)
            return nullptr;
        UserClickMiddle(ChildWithText(conventions, "Принять"));
        HWND table = nullptr;
        testenv::WaitFor(
            [&] {
                table = testenv::FindProcessWindow(client_->Id(), TableCaption, false);
                return table && !IsWindow(conventions);
            },
            15000);
        return table;
    }

    // The club's removal under the dialog; the dialog then closed by the user.
    void RemoveClubUnder(HWND table, HWND dialog, const char* word, const std::function<void()>& closeDialog,
                         const std::string& shots)
    {
        testenv::SaveScreenshot(nullptr, (shots + "-open.png").c_str());
        client_->lobby->Say(word);
        const bool closed = testenv::WaitFor([&] { return !IsWindowVisible(table); }, 15000);
        testenv::SaveScreenshot(nullptr, (shots + "-after-removal.png").c_str());
        ASSERT_TRUE(closed) << "lobby: " << client_->lobby->Chat() << "; " << server_->Finish().message;
        ASSERT_TRUE(IsWindow(dialog)) << "the dialog stays until it is closed";
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_TRUE(IsWindow(table)) << "the table waits for its dialog";
        closeDialog();
        EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(dialog) && !IsWindow(table); }, 10000))
            << "the table goes once the dialog is closed";
        testenv::Pump(300);
        ASSERT_TRUE(client_->process->Running());
        testenv::SaveScreenshot(client_->lobby->Handle(), (shots + "-lobby.png").c_str());
        EXPECT_EQ(testenv::FindProcessWindow(client_->Id(), TableCaption, true), nullptr);
    }

    void Quit()
    {
        client_->answerer.reset(new testenv::DialogAnswerer(client_->Id(), IDOK));
        PostMessageA(client_->lobby->Handle(), WM_CLOSE, 0, 0);
        testenv::FakeServer::Result r = server_->Finish();
        EXPECT_TRUE(r.passed) << r.message;
        EXPECT_TRUE(ClosesWithCodeZero(*client_->process));
        EXPECT_TRUE(client_->answerer->Boxes().empty()) << client_->answerer->Boxes()[0].text;
    }

    std::unique_ptr<testenv::FakeServer> server_;
    std::unique_ptr<LobbyClient> client_;
};

// How the user closes the chat's font dialog: "OK" hands the chosen font to the table that is
// going, Escape cancels.
struct FontDialogCloser {
    const char* name;
    std::function<void(HWND dialog)> close;
};

TEST_F(PrefRelease, TheTableClosedUnderItsChatFontDialogGoesWhenTheDialogIsClosed)
{
    const FontDialogCloser closers[] = {
        {"ok", [](HWND dialog) { UserClickMiddle(GetDlgItem(dialog, IDOK)); }},
        {"escape",
         [](HWND dialog) {
             AwaitUserReaction(dialog);
             PressKey(VK_ESCAPE);
         }},
    };
    for (const FontDialogCloser& closer : closers) {
        SCOPED_TRACE(closer.name);
        const std::string shots = std::string("pref-release-font-") + closer.name;
        server_.reset(new testenv::FakeServer(ClubRemovedOnWord("шрифт")));
        const HWND table = ShownTable(shots.c_str());
        ASSERT_NE(table, nullptr) << server_->Finish().message;
        // The dialog is the user's to close.
        client_->answerer.reset();
        // "Шрифт" of the chat's menu: below "Сказать" and "Слышу зал".
        const HWND input = ChildOfClass(table, "Edit");
        ASSERT_NE(input, nullptr);
        ASSERT_TRUE(ChooseFromMenu(table, input, {20, -20}, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
                                   (shots + "-menu.png").c_str()));
        HWND dialog = nullptr;
        ASSERT_TRUE(
            testenv::WaitFor([&] { return (dialog = OwnedDialog(client_->Id(), table)) != nullptr; }, 10000));
        RemoveClubUnder(table, dialog, "шрифт", [&] { closer.close(dialog); }, shots);
        Quit();
    }
}

// The skins dialog's download of a server skin: the wizard of the download library runs its own
// loop while the skin's file comes; the file is held until the club's removal has closed the
// table.
TEST_F(PrefRelease, TheTableClosedUnderItsSkinsDownloadGoesWhenTheDownloadEnds)
{
    const prefskin::Bytes skin = prefskin::SkinData(prefskin::SecondLook());
    HeldFileServer files({{"/PREF/skin.new", "[Blue]\r\nSERVER_PATH=/skins/blue.gfu\r\nDESIGNED=bob\r\n"},
                          {"/PREF/skins/blue.gfu", std::string(skin.begin(), skin.end())}},
                         "/PREF/skins/blue.gfu");
    ASSERT_FALSE(files.Base().empty());
    // The wizard is given no server: the library's stand-in takes it from its environment.
    SetEnvironmentVariableA("KELDOWNLOAD_SERVER", files.Base().c_str());
    server_.reset(new testenv::FakeServer(ClubRemovedOnWord("скин")));
    const HWND table = ShownTable("pref-release-skins");
    ASSERT_NE(table, nullptr) << server_->Finish().message;
    client_->folder.AddFile(testenv::BinDir() + "..\\tests\\kel_download\\KelDownload.dll", "KelDownload.dll");
    WritePrivateProfileStringA("DOWNLOAD", "SERVER", files.Base().c_str(),
                               client_->folder.File("PREF\\prams.ini").c_str());

    // The user turns to the table with a click into its chat input, then takes "Скины" of "Окна"
    // by the keys: below "Соглашения", "Торговля", "Пуля" and a separator.
    const HWND input = ChildOfClass(table, "Edit");
    ASSERT_NE(input, nullptr);
    UserClicks(input, POINT{5, 5});
    ASSERT_TRUE(testenv::WaitFor([&] { return GetForegroundWindow() == table; }, 10000));
    {
        testenv::MenuKeys typing({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN},
                                 [](HWND) { testenv::SaveScreenshot(nullptr, "pref-release-skins-menu.png"); }, 5000);
        PressKey(VK_F10);
        PressKey(VK_RIGHT);
        PressKey(VK_DOWN);
        ASSERT_TRUE(typing.Done());
    }
    const HWND dialog = WaitForWindow(client_->Id(), "Скины");
    ASSERT_NE(dialog, nullptr);
    const HWND list = ChildOfClass(dialog, "ListBox");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testenv::WaitFor([&] { return SendMessageA(list, LB_GETCOUNT, 0, 0) == 1; }, 10000))
        << "the server's catalogue";
    RECT first{};
    SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    UserClicks(list, POINT{first.left + 10, (first.top + first.bottom) / 2});
    ASSERT_TRUE(testenv::WaitFor([&] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == 0; }, 5000));
    UserClickMiddle(ChildWithText(dialog, "Загрузить выделенное"));
    HWND wizard = nullptr;
    ASSERT_TRUE(testenv::WaitFor(
        [&] { return files.HeldAsked() && (wizard = WaitForWindow(client_->Id(), "What is this?", 0)) != nullptr; },
        10000))
        << "the wizard fetches the skin";

    testenv::SaveScreenshot(nullptr, "pref-release-skins-download.png");
    client_->lobby->Say("скин");
    const bool closed = testenv::WaitFor([&] { return !IsWindowVisible(table); }, 15000);
    testenv::SaveScreenshot(nullptr, "pref-release-skins-after-removal.png");
    ASSERT_TRUE(closed) << "lobby: " << client_->lobby->Chat() << "; " << server_->Finish().message;
    EXPECT_TRUE(IsWindow(wizard)) << "the download runs on";
    files.Release();
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(wizard) && !IsWindow(dialog) && !IsWindow(table); }, 10000))
        << "the table and its skins dialog go once the download has ended";
    testenv::Pump(300);
    ASSERT_TRUE(client_->process->Running());
    testenv::SaveScreenshot(client_->lobby->Handle(), "pref-release-skins-lobby.png");
    Quit();
}

}
