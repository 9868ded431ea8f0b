/*
 * Tests the lobby's queue of incoming lines. Lines that arrive while a message box is up wait
 * until it closes and keep their order. A line whose wake-up message could not be posted is
 * handled together with the next one. A line that fails is reported in a box while the lines after
 * it go on. Closing the lobby drops what is still queued. ModalBoxes swaps in its own message box
 * function for its lifetime and acts like a modal loop by running a callback and a pump while each
 * box is up.
 */
#include "LobbyFixture.h"
#include "support/PostFailure.h"
#include "vcl/MessageBox.h"
#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Message boxes as the system shows them: each runs a message loop while it is up, in which the
// window's posted messages are handled.
class ModalBoxes {
public:
    // current_ is set before Show is installed because Show reads it; being one static, it allows
    // only one ModalBoxes alive at a time.
    explicit ModalBoxes(std::function<void(const std::string&)> whileUp) : whileUp_(std::move(whileUp))
    {
        current_ = this;
        previous_ = SetMessageBoxFunc(&ModalBoxes::Show);
    }
    // Restores the box function that was in place before, so later tests get the normal boxes
    // again.
    ~ModalBoxes()
    {
        SetMessageBoxFunc(previous_);
        current_ = nullptr;
    }
    // "up <text>" and "down <text>" in the order in which the boxes came and went.
    std::vector<std::string> events;
    // The most boxes up at once; 1 means no box was opened from inside another box's loop.
    int deepest = 0;

private:
    static int Show(HWND, const char* text, const char*, UINT)
    {
        ModalBoxes& self = *current_;
        self.deepest = std::max(self.deepest, ++self.depth_);
        self.events.push_back(std::string("up ") + text);
        self.whileUp_(text);
        // This pump is where posted messages get handled, so a line queued by whileUp_ would open
        // a nested box here if the queue did not hold it back.
        testenv::Pump(50);
        self.events.push_back(std::string("down ") + text);
        --self.depth_;
        return IDOK;
    }

    static ModalBoxes* current_;
    std::function<void(const std::string&)> whileUp_;
    TMessageBoxFunc previous_ = nullptr;
    int depth_ = 0;
};
ModalBoxes* ModalBoxes::current_ = nullptr;

using LobbyQueue = LobbyFixture;

TEST_F(LobbyQueue, LinesArrivingWhileABoxIsUpWaitForItAndComeInOrder)
{
    std::vector<int> chatWhenUp;
    ModalBoxes boxes([&](const std::string& text) {
        chatWhenUp.push_back(ChatCount());
        if (text.find("'a'") != std::string::npos) {
            Line("CHAT_MSG 1 bob one");
            Line("M_ERROR 57:b");
            Line("CHAT_MSG 1 bob two");
        }
    });
    Line("M_ERROR 57:a");
    testenv::Pump(50);
    const std::string a = "Пользователь 'a' не найден";
    const std::string b = "Пользователь 'b' не найден";
    EXPECT_EQ(boxes.events, (std::vector<std::string>{"up " + a, "down " + a, "up " + b, "down " + b}));
    EXPECT_EQ(boxes.deepest, 1);
    // 0 because no line has been handled while 'a' is up; 1 because "one" came in before the error
    // for 'b', while "two" waited for b's box to close.
    EXPECT_EQ(chatWhenUp, (std::vector<int>{0, 1}));
    ASSERT_EQ(ChatCount(), 2);
    EXPECT_EQ(ChatLine(0), "[1] bob >>two");

    // The messages that found the drain busy leave the queue able to wake the window.
    Line("CHAT_MSG 1 bob three");
    // Shows that a line arriving after the busy period is handled straight away.
    ASSERT_EQ(ChatCount(), 3);
    EXPECT_EQ(ChatLine(0), "[1] bob >>three");
}

// While full is true, posting WM_LOBBY_INPUT fails, so "one" stays queued with nothing to wake the
// window; the post for "two" then drains both in order, the newest chat line on top.
TEST_F(LobbyQueue, ALineWhoseMessageCouldNotBePostedIsHandledWithTheNext)
{
    bool full = true;
    testenv::ScopedPostFailure post(GetModuleHandleA(nullptr),
                                    [&](HWND, UINT message) { return full && message == WM_LOBBY_INPUT; });
    Line("CHAT_MSG 1 bob one");
    testenv::Pump(50);
    EXPECT_EQ(post.Failed(), 1);
    EXPECT_EQ(ChatCount(), 0);

    full = false;
    Line("CHAT_MSG 1 bob two");
    testenv::Pump(50);
    ASSERT_EQ(ChatCount(), 2);
    EXPECT_EQ(ChatLine(0), "[1] bob >>two");
    EXPECT_EQ(ChatLine(1), "[1] bob >>one");
}

TEST_F(LobbyQueue, ALineThatFailsIsReportedWithItsBeginningAndTheNextLinesGoOn)
{
    testenv::ScopedBoxAnswer boxes;
    const std::string huge(100000, '7');
    Line("M_ERROR x" + huge + ":a");
    Line("CHAT_MSG 1 bob after");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Ошибка");
    // The text is bounded even though the failing line is over 100,000 characters; it starts with
    // the quoted beginning of that line.
    EXPECT_LE(boxes.Boxes()[0].text.size(), 515u);
    EXPECT_EQ(boxes.Boxes()[0].text.compare(0, 5, "'x777"), 0) << boxes.Boxes()[0].text.substr(0, 600);
    ASSERT_EQ(ChatCount(), 1);
    EXPECT_EQ(ChatLine(0), "[1] bob >>after");
}

TEST_F(LobbyQueue, ALogOutDropsTheLinesOfTheSessionStillQueued)
{
    Line("UPD_USER bob R P PREF");
    TMessageQueItem item;
    item.Text = "UPD_USER carol R P CHESS";
    item.Word = "UPD_USER";
    lobby_->QueueLine(item);
    lobby_->Close();
    testenv::Pump(50);
    // Zero means the close cleared bob, who was already handled, and carol's queued line was never
    // applied.
    EXPECT_EQ(lobby_->UserLists().AllPlayers.Count(), 0);
}

}
