#include "TChat/TChat.h"
#include "vcl/Forms.h"
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A chat view on a form of its own.
struct ChatOnForm {
    ChatOnForm()
    {
        form.reset(new TForm(nullptr));
        form->SetClientSize(240, 120);
        chat = new TChat(form.get());
        chat->SetParent(form.get());
        chat->SetBounds(0, 0, 240, 120);
        form->Handle();
    }
    std::string Text(int index) const { return chat->Line(index)->Caption().c_str(); }
    TLabel* Add(const char* text, TColor background = 0) { return chat->AddLine(text, taLeftJustify, false, background, clBlack); }

    std::unique_ptr<TForm> form;
    TChat* chat;
};

TEST(Chat, LineLimitDropsTheOldestBeforeTheNewLine)
{
    struct Case {
        const char* name;
        std::uint32_t limit;
        int added;
        int kept;
        const char* first;
    };
    const std::vector<Case> cases = {
        {"no limit keeps every line", UINT32_MAX, 60, 60, "1"},
        {"limit 2: the fourth line drops the first two", 2, 4, 2, "3"},
        {"limit 2: the third line drops the first", 2, 3, 2, "2"},
        {"limit 2: two lines stay whole", 2, 2, 2, "1"},
        {"limit 50 holds 50 lines", 50, 53, 50, "4"},
        {"limit 0 keeps the newest line alone", 0, 3, 1, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatOnForm view;
        view.chat->SetLineLimit(c.limit);
        for (int i = 1; i <= c.added; ++i)
            view.Add(std::to_string(i).c_str());
        ASSERT_EQ(view.chat->LineCount(), c.kept);
        EXPECT_EQ(view.Text(0), c.first);
        EXPECT_EQ(view.chat->LineTop(0) + view.chat->VertScrollBar()->Position(), 0) << "the first line is at the top";
    }
}

TEST(Chat, BackgroundsFollowTheColourMode)
{
    struct Case {
        const char* name;
        int mode;
        std::vector<TColor> given;
        std::vector<TColor> shown;
    };
    const TColor custom = RGB(181, 199, 222);
    const std::vector<Case> cases = {
        {"mode 0 alternates from cl3DLight", 0, {0, 0, 0}, {cl3DLight, clYellow, cl3DLight}},
        {"mode 0 keeps a given colour, parity counts it", 0, {custom, 0, 0}, {custom, clYellow, cl3DLight}},
        {"mode 1 uses the line colour", 1, {0, custom, 0}, {cl3DLight, custom, cl3DLight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatOnForm view;
        EXPECT_EQ(view.chat->SetColorMode(c.mode), c.mode);
        for (TColor colour : c.given)
            view.Add("line", colour);
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(view.chat->Line(static_cast<int>(i))->Color(), c.shown[i]) << i;
    }
    ChatOnForm other;
    other.chat->SetColorMode(5);
    EXPECT_TRUE(other.Add("line", custom)->ParentColor()) << "another mode leaves the label's own colour";
}

TEST(Chat, LinesStackWordWrappedAtTheClientWidth)
{
    ChatOnForm view;
    TLabel* heading = view.chat->AddLine("alice [2004-01-02 12:00]", taRightJustify, true, 0, RGB(255, 0, 0));
    TLabel* text = view.Add("слово слово слово слово слово слово слово слово слово слово слово слово\nвторая строка");
    EXPECT_EQ(view.chat->LineTop(0), 0);
    EXPECT_EQ(view.chat->LineTop(1), heading->Height());
    EXPECT_EQ(heading->Width(), view.chat->ClientWidth());
    EXPECT_EQ(heading->Alignment(), taRightJustify);
    EXPECT_TRUE(heading->Font()->Style() & fsBold);
    EXPECT_FALSE(text->Font()->Style() & fsBold);
    EXPECT_EQ(heading->Font()->Color(), RGB(255, 0, 0));
    EXPECT_GT(text->Height(), 3 * heading->Height() - 2) << "the long line wraps";

    // A narrower view lays the lines out again: the text takes more rows.
    const int before = text->Height();
    view.chat->SetWidth(140);
    view.chat->Relayout();
    EXPECT_GT(text->Height(), before);
    EXPECT_EQ(view.chat->LineTop(1) + view.chat->VertScrollBar()->Position(), heading->Height());
}

TEST(Chat, ManyLinesScrollToTheEnd)
{
    ChatOnForm view;
    for (int i = 0; i < 30; ++i)
        view.Add("line");
    TLabel* last = view.chat->Line(29);
    EXPECT_GT(view.chat->VertScrollBar()->Position(), 0);
    EXPECT_EQ(view.chat->LineTop(29) + last->Height(), view.chat->ClientHeight()) << "the newest line is at the bottom";
    EXPECT_EQ(view.chat->VertScrollBar()->Range(), 30 * last->Height());
    // The bar as the user works it: the lines move with the position.
    const int end = view.chat->VertScrollBar()->Position();
    struct Step {
        WORD code;
        int position;
    };
    for (const Step& step : {Step{SB_TOP, 0}, Step{SB_LINEDOWN, 16}, Step{SB_LINEUP, 0}, Step{SB_LINEUP, 0},
                             Step{SB_PAGEDOWN, view.chat->ClientHeight()}, Step{SB_BOTTOM, end},
                             Step{SB_LINEDOWN, end}}) {
        SendMessageA(view.chat->Handle(), WM_VSCROLL, MAKEWPARAM(step.code, 0), 0);
        EXPECT_EQ(view.chat->VertScrollBar()->Position(), step.position) << step.code;
        EXPECT_EQ(view.chat->LineTop(0), -step.position);
    }
    view.chat->Clear();
    EXPECT_EQ(view.chat->LineCount(), 0);
    EXPECT_EQ(view.chat->VertScrollBar()->Position(), 0);
}

TEST(Chat, RemovingLines)
{
    struct Case {
        const char* name;
        int lines;
        std::function<void(TChat*)> remove;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {"two from the end of one line", 1, [](TChat* c) { c->RemoveLines(2, 1); }, {}},
        {"one from the start", 3, [](TChat* c) { c->RemoveLines(1, 0); }, {"2", "3"}},
        {"two from the end", 3, [](TChat* c) { c->RemoveLines(2, 1); }, {"1"}},
        {"another direction does nothing", 3, [](TChat* c) { c->RemoveLines(2, 2); }, {"1", "2", "3"}},
        {"the middle line", 3, [](TChat* c) { c->DeleteLine(1); }, {"1", "3"}},
        {"a line that is not there", 3, [](TChat* c) { c->DeleteLine(3); }, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatOnForm view;
        for (int i = 1; i <= c.lines; ++i)
            view.Add(std::to_string(i).c_str());
        c.remove(view.chat);
        std::vector<std::string> left;
        for (int i = 0; i < view.chat->LineCount(); ++i)
            left.push_back(view.Text(i));
        EXPECT_EQ(left, c.left);
    }
    ChatOnForm view;
    view.Add("1");
    view.Add("2");
    view.Add("3");
    const int third = view.chat->LineTop(2);
    view.chat->RemoveLines(1, 0);
    EXPECT_EQ(view.chat->LineTop(1), third) << "the lines that stay are not moved";
    view.chat->DeleteLine(0);
    EXPECT_EQ(view.chat->LineTop(0), 0) << "a deleted line's place is taken";
}

// A full view takes each new line at the end and drops the oldest: the lines stay in order,
// stacked from the first at the top of the range to the newest at the bottom of the view, and
// the lines kept are not laid out again. Long runs pass the strip's re-layout.
TEST(Chat, AFullViewKeepsTheLimitInOrder)
{
    const int limit = 20;
    for (int added : {21, 22, 100, 1300}) {
        SCOPED_TRACE(added);
        ChatOnForm view;
        view.chat->SetLineLimit(limit);
        for (int i = 1; i <= added; ++i) {
            if (i == added) {
                // The kept lines' windows do not move on their strip for the newest line.
                std::vector<int> before;
                for (int k = 1; k < limit; ++k)
                    before.push_back(view.chat->Line(k)->Top());
                view.Add(std::to_string(i).c_str());
                for (int k = 0; k + 1 < limit; ++k)
                    EXPECT_EQ(view.chat->Line(k)->Top(), before[k]) << "line " << k << " was moved";
                break;
            }
            view.Add(std::to_string(i).c_str());
        }
        ASSERT_EQ(view.chat->LineCount(), limit);
        const int position = view.chat->VertScrollBar()->Position();
        EXPECT_EQ(view.chat->LineTop(0) + position, 0) << "the first line is at the top of the range";
        for (int k = 0; k < limit; ++k) {
            EXPECT_EQ(view.Text(k), std::to_string(added - limit + 1 + k));
            if (k > 0) {
                EXPECT_EQ(view.chat->LineTop(k), view.chat->LineTop(k - 1) + view.chat->Line(k - 1)->Height()) << k;
            }
            EXPECT_EQ(view.chat->Line(k)->Width(), view.chat->ClientWidth()) << k;
        }
        TLabel* last = view.chat->Line(limit - 1);
        EXPECT_EQ(view.chat->LineTop(limit - 1) + last->Height(), view.chat->ClientHeight()) << "the newest line is at the bottom";
        EXPECT_EQ(view.chat->VertScrollBar()->Range(), limit * last->Height());
        SendMessageA(view.chat->Handle(), WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        EXPECT_EQ(view.chat->LineTop(0), 0) << "scrolled to the top, the first line shows";
    }
}

struct Clicks {
    void RightClick(TObject* sender, TMouseButton, TShiftState, int x, int y)
    {
        senders.push_back(sender);
        points.push_back(POINT{x, y});
    }
    std::vector<TObject*> senders;
    std::vector<POINT> points;
};

TEST(Chat, RightClickOnALineOrTheViewRaisesTheEventOnce)
{
    ChatOnForm view;
    TLabel* line = view.Add("a line");
    Clicks clicks;
    view.chat->OnRightClick = TMouseEvent(&clicks, &Clicks::RightClick);

    // The line takes the mouse itself.
    view.form->Show();
    RECT r{};
    GetWindowRect(line->Handle(), &r);
    EXPECT_EQ(SendMessageA(line->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + 2, r.top + 2)), HTCLIENT);

    SendMessageA(line->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    EXPECT_TRUE(clicks.senders.empty()) << "a left click raises nothing";
    SendMessageA(line->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
    SendMessageA(view.chat->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(7, 90));
    ASSERT_EQ(clicks.senders.size(), 2u);
    EXPECT_EQ(clicks.senders[0], view.chat);
    EXPECT_EQ(clicks.senders[1], view.chat);
    EXPECT_EQ(clicks.points[0].x, 3);
    EXPECT_EQ(clicks.points[0].y, 4);
    EXPECT_EQ(clicks.points[1].y, 90);
}

TEST(Chat, FontOfLaterLines)
{
    ChatOnForm view;
    TLabel* before = view.Add("before");
    TFont font;
    font.SetName("Times New Roman");
    font.SetHeight(-20);
    view.chat->SetFont(&font);
    TLabel* after = view.Add("after");
    EXPECT_EQ(after->Font()->Height(), -20);
    EXPECT_NE(before->Font()->Height(), -20);
    EXPECT_EQ(view.chat->LineTop(1), before->Height());
}

}
