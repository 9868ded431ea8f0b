// The table's chat entry: Enter sends the entry's text as the party's chat line.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "DealTableKit.h"
#include "TChat/TChat.h"

using tablekit::DealTable;
using tablekit::Text;

namespace {

TEST_F(DealTable, EnterInTheChatEntrySendsItsTextOnce)
{
    table_->Show();
    const int lines = ChatLines();
    const struct {
        const char* name;
        const char* text;
        WPARAM key;
        std::vector<std::string> sent;
        const char* left;
    } cases[] = {
        {"enter", "Привет, bob!", VK_RETURN, {"CHAT_EX PREF/1/7 Привет, bob!"}, ""},
        {"another key", "Привет", 'A', {}, "Привет"},
        {"an empty entry", "", VK_RETURN, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table_->eChat->SetText(c.text);
        SendMessageA(table_->eChat->Handle(), WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(TakeSent(), c.sent);
        EXPECT_EQ(Text(table_->eChat->Text()), c.left);
    }
    // The line shows in the chat when the server sends it back, not before.
    EXPECT_EQ(ChatLines(), lines);
}

}
