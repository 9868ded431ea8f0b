#include "TChat/TPacedChat.h"
#include "lobby/StoppedClock.h"
#include "support/TestEnv.h"
#include "vcl/Forms.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// A chat view of six lines on a form whose timer paces the lines, on a clock that stands still
// unless the test moves it.
class PacedChat : public ::testing::Test {
protected:
    void SetUp() override
    {
        form_.reset(new TForm(nullptr));
        form_->SetClientSize(240, 120);
        chat_ = new TChat(form_.get());
        chat_->SetParent(form_.get());
        chat_->SetBounds(0, 0, 240, 120);
        chat_->SetLineLimit(6);
        paced_.reset(new TPacedChat(form_->Handle(), chat_));
        clock_.Advance(TPacedRefresh::Interval);
    }
    void TearDown() override
    {
        paced_.reset();
        form_.reset();
    }

    // A message of a heading and a text: "h<n>", "t<n>".
    void Message(int n)
    {
        paced_->Add({{("h" + std::to_string(n)).c_str(), taRightJustify, true, cl3DLight, clOlive},
                     {("t" + std::to_string(n)).c_str(), taLeftJustify, false, clInfoBk, clBlack}});
    }
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < chat_->LineCount(); ++i)
            texts.push_back(chat_->Line(i)->Caption().c_str());
        return texts;
    }
    // The interval is over: what waits is shown by the timer's task.
    void IntervalOver()
    {
        clock_.Advance(TPacedRefresh::Interval);
        EXPECT_TRUE(testenv::WaitFor([this] { return !paced_->HasPending(); }, 10000));
    }

    StoppedClock clock_;
    std::unique_ptr<TForm> form_;
    TChat* chat_ = nullptr;
    std::unique_ptr<TPacedChat> paced_;
};

using Texts = std::vector<std::string>;

// The first message after a quiet spell goes in at once; those that follow within the interval
// wait, and only the newest the view keeps go in together when it is over.
TEST_F(PacedChat, MessagesWithinTheIntervalGoInTogetherWhenItIsOver)
{
    Message(1);
    EXPECT_EQ(Shown(), (Texts{"h1", "t1"}));
    EXPECT_FALSE(paced_->HasPending());
    for (int n = 2; n <= 10; ++n)
        Message(n);
    testenv::Pump(50);
    EXPECT_EQ(Shown(), (Texts{"h1", "t1"})) << "the clock stands: the lines wait";
    EXPECT_TRUE(paced_->HasPending());
    IntervalOver();
    EXPECT_EQ(Shown(), (Texts{"h8", "t8", "h9", "t9", "h10", "t10"}));
    EXPECT_EQ(chat_->Line(4)->Font()->Color(), clOlive);
    EXPECT_EQ(chat_->Line(5)->Color(), clInfoBk);

    // The interval runs from the last change: the next message waits for it.
    Message(11);
    EXPECT_EQ(Shown().back(), "t10");
    IntervalOver();
    EXPECT_EQ(Shown().back(), "t11");
}

// Flush shows what waits at once, so that a line of the view's own comes after it; Clear
// forgets what waits.
TEST_F(PacedChat, FlushShowsWhatWaitsAndClearForgetsIt)
{
    Message(1);
    Message(2);
    paced_->Flush();
    chat_->AddLine("own", taCenter, true, 0, clBlack);
    EXPECT_EQ(Shown(), (Texts{"h1", "t1", "h2", "t2", "own"}));
    EXPECT_FALSE(paced_->HasPending());

    Message(3);
    paced_->Clear();
    EXPECT_FALSE(paced_->HasPending());
    clock_.Advance(TPacedRefresh::Interval);
    testenv::Pump(TPacedRefresh::Interval + 50);
    EXPECT_EQ(Shown().back(), "own");
}

}
