#include "LobbyFixture.h"
#include "Option/TOption.h"
#include "UserList/TUserData.h"
#include "support/PopupMenus.h"
#include "vcl/IniFiles.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include <string>
#include <vector>

namespace {

// One item of the users menu as it was built.
struct ItemSeen {
    std::string caption;
    int tag;
    bool checked;
    bool picture;
    bool operator==(const ItemSeen& o) const
    {
        return caption == o.caption && tag == o.tag && checked == o.checked && picture == o.picture;
    }
};

std::ostream& operator<<(std::ostream& out, const ItemSeen& item)
{
    return out << "{" << item.caption << ", " << item.tag << (item.checked ? ", checked" : "")
               << (item.picture ? ", picture" : "") << "}";
}

// A lobby with settings of the login "alice" in files of the test.
class LobbyMenus : public LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        const std::string dir = testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\";
        settings_ = dir + "lobby-menus.ini";
        speechs_ = dir + "lobby-menus-speechs.ini";
        DeleteFiles();
        options_.reset(new TOption(settings_.c_str(), speechs_.c_str()));
        options_->SetLogin("alice");
        lobby_->SetLoginWindow(nullptr, options_.get(), nullptr);
    }
    void TearDown() override
    {
        LobbyFixture::TearDown();
        DeleteFiles();
    }
    void DeleteFiles()
    {
        DeleteFileA(settings_.c_str());
        DeleteFileA(speechs_.c_str());
    }
    std::string Speech(const char* key) const
    {
        return TIniFile(speechs_.c_str()).ReadString("OPT", key, "(absent)").c_str();
    }

    // The menu filled for the component, as the popup fills it before it is shown.
    std::vector<ItemSeen> MenuFor(TComponent* component)
    {
        lobby_->pmUsers->PopupComponent = component;
        lobby_->pmUsersPopup(lobby_->pmUsers);
        return Items();
    }
    std::vector<ItemSeen> Items() const
    {
        std::vector<ItemSeen> items;
        TMenuItem* root = lobby_->pmUsers->Items();
        for (int i = 0; i < root->Count(); ++i) {
            TMenuItem* item = root->Items(i);
            items.push_back({item->Caption().c_str(), item->Tag, item->Checked(), item->HasBitmap()});
        }
        return items;
    }
    TMenuItem* Item(int index) const { return lobby_->pmUsers->Items()->Items(index); }

    std::string settings_, speechs_;
    std::unique_ptr<TOption> options_;
};

TEST_F(LobbyMenus, TheChatOffersTheThreeModesWithTheCurrentOneChecked)
{
    for (int mode : {0, 1, 2}) {
        options_->SetChatMode(mode);
        const std::vector<ItemSeen> expected = {
            {"Слышу всех", 0, mode == 0, false},
            {"Слышу друзей", 1, mode == 1, false},
            {"Чат отключен", 2, mode == 2, false},
        };
        EXPECT_EQ(MenuFor(lobby_->Chat()), expected) << "mode " << mode;
    }
}

TEST_F(LobbyMenus, AChosenModeIsKeptAndWrittenForTheLogin)
{
    for (int tag : {2, 0, 1}) {
        MenuFor(lobby_->Chat());
        Item(tag)->Click();
        EXPECT_EQ(options_->GetChatMode(), tag);
        EXPECT_EQ(Speech("chatmode-alice"), std::to_string(tag));
    }
}

TEST_F(LobbyMenus, HearingFriendsShowsOnlyTheFriendsLinesAndChatOffShowsNone)
{
    lobby_->UserLists().Friends.AddOrUpdate(TUserData(bcbAnsiString("carol")));
    MenuFor(lobby_->Chat());
    Item(1)->Click();
    Line("CHAT_MSG 1 bob не друг");
    Line("CHAT_MSG 1 carol друг");
    ASSERT_EQ(ChatCount(), 1);
    EXPECT_EQ(ChatLine(0), "[1] carol >>друг");

    MenuFor(lobby_->Chat());
    Item(2)->Click();
    Line("CHAT_MSG 1 carol тишина");
    EXPECT_EQ(ChatCount(), 1);

    MenuFor(lobby_->Chat());
    Item(0)->Click();
    Line("CHAT_MSG 1 bob снова");
    EXPECT_EQ(ChatLine(0), "[1] bob >>снова");
}

TEST_F(LobbyMenus, TheMenuIsFilledOnlyForAComponentAndAfreshEachTime)
{
    MenuFor(lobby_->Chat());
    EXPECT_EQ(MenuFor(nullptr).size(), 3u) << "no component: left as it was";
    EXPECT_TRUE(MenuFor(lobby_->ChatInput()).empty()) << "a control without items";
    EXPECT_EQ(MenuFor(lobby_->Chat()).size(), 3u);
}

TEST_F(LobbyMenus, ARightButtonReleaseInTheChatOpensTheMenuThere)
{
    lobby_->Show();
    SetForegroundWindow(lobby_->Handle());
    HWND chat = lobby_->Chat()->Handle();
    RECT menuRect{};
    {
        testenv::MenuKeys typing({VK_DOWN, VK_DOWN, VK_RETURN}, [&](HWND menu) { GetWindowRect(menu, &menuRect); });
        PostMessageA(chat, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 30));
        PostMessageA(chat, WM_RBUTTONUP, 0, MAKELPARAM(20, 30));
        ASSERT_TRUE(testenv::WaitFor([&] { return options_->GetChatMode() == 1; }, 15000));
        EXPECT_TRUE(typing.Done());
    }
    POINT at{20, 30};
    ClientToScreen(chat, &at);
    EXPECT_TRUE(menuRect.left == at.x || menuRect.right == at.x) << "at the pointer";
    EXPECT_TRUE(menuRect.top == at.y || menuRect.bottom == at.y);

    // The left button opens nothing.
    testenv::MenuKeys none({VK_ESCAPE}, nullptr, 1000);
    PostMessageA(chat, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 30));
    PostMessageA(chat, WM_LBUTTONUP, 0, MAKELPARAM(20, 30));
    testenv::Pump(200);
    EXPECT_FALSE(none.Done());
}

}
