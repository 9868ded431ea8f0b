#include "LobbyFixture.h"

namespace {

class ChatBatch : public LobbyFixture {
protected:
    // Queues the plain line without letting the window drain it.
    void Queue(const std::string& text)
    {
        TMessageQueItem item;
        item.Route = qrLobby;
        item.Text = text.c_str();
        item.Word = text.substr(0, text.find(' ')).c_str();
        lobby_->QueueLine(item);
    }
};

// Lines that one drain handles together reach the chat newest first, above the earlier ones.
TEST_F(ChatBatch, LinesOfOneDrainGoOnTopNewestFirst)
{
    Line("CHAT_MSG 1 bob first");
    Queue("CHAT_MSG 1 carol second");
    Queue("NOTIFY C Турнир в 20:00");
    Queue("UPD_USER p1 R R 1.5 1 1");
    Queue("CHAT_MSG 2 dave fourth");
    EXPECT_EQ(ChatCount(), 1) << "nothing of the batch shows before it is drained";
    testenv::Pump(0);

    const std::vector<std::string> expected{"[2] dave >>fourth", "[Зашел администратор 'p1']",
                                            "[Турнир в 20:00]", "[1] carol >>second", "[1] bob >>first"};
    ASSERT_EQ(ChatCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(ChatLine(static_cast<int>(i)), expected[i]) << "line " << i;
}

}
