#include "LobbyFixture.h"
#include "StoppedClock.h"
#include <richedit.h>
#include <vector>

namespace {

// Counts the insertions of text into a rich edit: EM_REPLACESEL with a text that is not empty.
class InsertionCounter {
public:
    explicit InsertionCounter(HWND edit) : edit_(edit)
    {
        current_ = this;
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InsertionCounter::Proc)));
    }
    ~InsertionCounter()
    {
        SetWindowLongPtrA(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        current_ = nullptr;
    }
    InsertionCounter(const InsertionCounter&) = delete;
    InsertionCounter& operator=(const InsertionCounter&) = delete;
    int count = 0;

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == EM_REPLACESEL && lParam && *reinterpret_cast<const char*>(lParam))
            ++current_->count;
        return CallWindowProcA(current_->previous_, wnd, message, wParam, lParam);
    }
    static InsertionCounter* current_;
    HWND edit_;
    WNDPROC previous_ = nullptr;
};
InsertionCounter* InsertionCounter::current_ = nullptr;

// The lobby on a clock that stands still unless a test moves it.
class ChatBatch : public LobbyFixture {
protected:
    // The chat's interval passes: a waiting line shows by the timer's task.
    void Quiet()
    {
        clock_.Advance(TChatFeed::FlushInterval);
        testenv::Pump(TChatFeed::FlushInterval + 20);
    }
    // Queues the plain line without letting the window drain it.
    void Queue(const std::string& text)
    {
        TMessageQueItem item;
        item.Route = qrLobby;
        item.Text = text.c_str();
        item.Word = text.substr(0, text.find(' ')).c_str();
        lobby_->QueueLine(item);
    }
    void QueueChat(int i) { Queue("CHAT_MSG 1 bob " + std::to_string(i)); }
    static std::string Shown(int i) { return "[1] bob >>" + std::to_string(i); }
    // The chat's text when it shows the lines last down to first, newest on top.
    static std::string ShownText(int last, int first)
    {
        std::string text;
        for (int i = last; i >= first; --i)
            text += Shown(i) + "\r\n";
        return text;
    }
    std::string ChatText() { return lobby_->Chat()->Lines()->Text().c_str(); }

    StoppedClock clock_;
};

// Lines that one drain handles together reach the chat newest first, above the earlier ones,
// in one insertion when the interval is over.
TEST_F(ChatBatch, LinesOfOneDrainGoOnTopNewestFirst)
{
    Line("CHAT_MSG 1 bob first");
    InsertionCounter insertions(lobby_->Chat()->Handle());
    Queue("CHAT_MSG 1 carol second");
    Queue("NOTIFY C Турнир в 20:00");
    Queue("UPD_USER p1 R R 1.5 1 1");
    Queue("CHAT_MSG 2 dave fourth");
    EXPECT_EQ(ChatCount(), 1) << "nothing of the batch shows before it is drained";
    testenv::Pump(0);
    EXPECT_EQ(ChatCount(), 1) << "the batch waits for the interval";
    Quiet();

    const std::vector<std::string> expected{"[2] dave >>fourth", "[Зашел администратор 'p1']",
                                            "[Турнир в 20:00]", "[1] carol >>second", "[1] bob >>first"};
    ASSERT_EQ(ChatCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(ChatLine(static_cast<int>(i)), expected[i]) << "line " << i;
    EXPECT_EQ(insertions.count, 1);
}

// A line after a quiet while shows within its own drain. A line right after it waits: the
// timer's task shows it when the interval is over, or the end of a later drain once it is over.
TEST_F(ChatBatch, ALoneLineShowsAtOnceAndAFollowingOneWhenTheIntervalIsOver)
{
    for (int round = 0; round < 2; ++round) {
        Quiet();
        QueueChat(2 * round);
        lobby_->DrainQueue();
        EXPECT_EQ(ChatText(), ShownText(2 * round, 0)) << "round " << round;

        QueueChat(2 * round + 1);
        lobby_->DrainQueue();
        EXPECT_EQ(ChatCount(), 2 * round + 1);
        if (round == 0) {
            Quiet();
        } else {
            clock_.Advance(TChatFeed::FlushInterval);
            Queue("RESPONCE 1");
            lobby_->DrainQueue();
        }
        EXPECT_EQ(ChatText(), ShownText(2 * round + 1, 0)) << "round " << round;
    }
}

// A burst of lines, one drain each, changes the chat about once per interval.
TEST_F(ChatBatch, ABurstIsShownInFewInsertions)
{
    const int lines = 300;
    for (int stepMs : {0, 10}) {
        lobby_->ResetLobby();
        InsertionCounter insertions(lobby_->Chat()->Handle());
        for (int i = 0; i < lines; ++i) {
            QueueChat(i);
            testenv::Pump(0);
            clock_.Advance(stepMs);
        }
        Quiet();
        EXPECT_EQ(ChatText(), ShownText(lines - 1, 0)) << stepMs << " ms a line";
        EXPECT_LE(insertions.count, 2 + lines * stepMs / TChatFeed::FlushInterval) << stepMs << " ms a line";
    }
}

// The chat keeps its newest lines in order, whether the older ones leave in the batch that
// brings the new ones or later.
TEST_F(ChatBatch, TheChatKeepsItsNewestLines)
{
    const int capacity = TChatFeed::Capacity;
    const std::vector<std::vector<int>> cases{
        {capacity + 7}, {capacity - 3, 10}, {capacity, capacity}, {5, 2 * capacity + 1, 1}};
    for (const std::vector<int>& batches : cases) {
        lobby_->ResetLobby();
        int sent = 0;
        for (int size : batches) {
            for (int i = 0; i < size; ++i)
                QueueChat(sent++);
            lobby_->DrainQueue();
            Quiet();
        }
        EXPECT_EQ(ChatCount(), capacity) << "after " << sent;
        EXPECT_EQ(ChatText(), ShownText(sent - 1, sent - capacity)) << "after " << sent;
    }
}

// The lobby's reset empties the chat, lines that still wait included.
TEST_F(ChatBatch, ResetDropsTheWaitingLines)
{
    Line("CHAT_MSG 1 bob 0");
    QueueChat(1);
    lobby_->DrainQueue();
    ASSERT_TRUE(lobby_->ChatFeed().HasPending());
    lobby_->ResetLobby();
    EXPECT_EQ(ChatCount(), 0);
    Quiet();
    EXPECT_EQ(ChatCount(), 0);
    QueueChat(2);
    lobby_->DrainQueue();
    EXPECT_EQ(ChatText(), ShownText(2, 2)) << "the first line after the reset shows at once";
}

// A line of any length from the server shows its beginning; the ones behind it are whole.
TEST_F(ChatBatch, AnOverlongLineShowsItsBeginning)
{
    const std::string huge(100000, 'x');
    Queue("CHAT_MSG 1 bob " + huge);
    Queue("CHAT_MSG 1 bob short");
    lobby_->DrainQueue();
    Quiet();
    ASSERT_EQ(ChatCount(), 2);
    EXPECT_EQ(ChatLine(0), "[1] bob >>short");
    EXPECT_EQ(ChatLine(1), ("[1] bob >>" + huge).substr(0, TChatFeed::MaxLineLength));
}

// Batches taller than the view, with old lines leaving, leave the newest line in view.
TEST_F(ChatBatch, TheNewestLineStaysInView)
{
    lobby_->Show();
    for (int batch = 0; batch < 3; ++batch) {
        for (int i = 0; i < TChatFeed::Capacity; ++i)
            QueueChat(batch * TChatFeed::Capacity + i);
        lobby_->DrainQueue();
        Quiet();
        EXPECT_EQ(SendMessageA(lobby_->Chat()->Handle(), EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "batch " << batch;
    }
}

}
