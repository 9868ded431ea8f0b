/*
 * Tests of the chat view, run through a fixture that hosts the view on its own form and makes the
 * form's window before any line is added. Each test adds lines and then checks the layout the view
 * keeps: every line is a label at the client width, the labels are stacked top to bottom, and the
 * view is scrolled so the newest line sits at its bottom. WindowChanges hooks the window-procedure
 * calls sent within the thread. While it lives, it counts the windows created and records the
 * windows moved or sized, so a test can show that an operation made no extra labels and left the
 * kept lines in place. Most tests are tables of cases run under SCOPED_TRACE. Each case gets a
 * fresh fixture.
 */
#include "TChat/TChat.h"
#include "vcl/Forms.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A chat view on a form of its own.
struct ChatOnForm {
    // The view's bounds match the form's client size, so its client width and height are the
    // numbers the layout checks compare against.
    ChatOnForm()
    {
        form.reset(new TForm(nullptr));
        form->SetClientSize(240, 120);
        // The view gets the form as its owner and is never deleted here, so it lives exactly as
        // long as the form that the unique_ptr holds.
        chat = new TChat(form.get());
        chat->SetParent(form.get());
        chat->SetBounds(0, 0, 240, 120);
        // Reading Handle forces the form's window to exist, so the view lays lines out against
        // real window sizes from the first line on.
        form->Handle();
    }
    std::string Text(int index) const { return chat->Line(index)->Caption().c_str(); }
    // The default background of 0 is the value the colour-mode cases pass to mean that the line
    // has no colour of its own.
    TLabel* Add(const char* text, TColor background = 0) { return chat->AddLine(text, taLeftJustify, false, background, clBlack); }

    std::unique_ptr<TForm> form;
    TChat* chat;
};

// The windows of the thread that are made, moved or sized while this lives.
class WindowChanges {
public:
    // The active slot must be set before the hook is installed, because Proc does nothing while
    // the slot is null.
    WindowChanges()
    {
        Active() = this;
        // A WH_CALLWNDPROC hook with a null module and this thread's id sees each message sent
        // within the thread before the target window procedure runs.
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, &Proc, nullptr, GetCurrentThreadId());
    }
    ~WindowChanges()
    {
        // The hook is removed before the slot is cleared, so no late call can reach an instance
        // that is being destroyed.
        UnhookWindowsHookEx(hook_);
        Active() = nullptr;
    }
    // Copying is disallowed because the static slot holds this object's address and the destructor
    // unhooks the handle it owns.
    WindowChanges(const WindowChanges&) = delete;
    WindowChanges& operator=(const WindowChanges&) = delete;

    bool Moved(HWND window) const { return moved_.count(window) != 0; }
    int Made() const { return made_; }

private:
    // A function-local static lets Proc, which gets no user data, reach the live instance; only
    // the newest instance is reachable.
    static WindowChanges*& Active()
    {
        static WindowChanges* active = nullptr;
        return active;
    }
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam)
    {
        // lParam points to a CWPSTRUCT only for HC_ACTION, so the pointer is read here but
        // dereferenced only after that check.
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && Active()) {
            // WM_CREATE counts every window created on the thread, so Made reports how many
            // windows the watched operation built.
            if (call->message == WM_CREATE)
                ++Active()->made_;
            else if (call->message == WM_WINDOWPOSCHANGED) {
                const auto* pos = reinterpret_cast<const WINDOWPOS*>(call->lParam);
                // A change is recorded unless both SWP_NOMOVE and SWP_NOSIZE are set. A show or
                // z-order change carrying both flags is ignored, while a resize carrying only
                // SWP_NOMOVE counts.
                if ((pos->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
                    Active()->moved_.insert(call->hwnd);
            }
        }
        // The message is passed on, so any other hooks in the chain still see it.
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook_;
    // A set, so a window moved several times is recorded once.
    std::set<HWND> moved_;
    int made_ = 0;
};

// The lines are stacked from the first at the top of the range to the newest at the bottom of
// the view, each at the client width, scrolled to the end.
void ExpectStackedToTheEnd(const ChatOnForm& view)
{
    // ASSERT_GT returns from this helper only; the calling test goes on.
    const int count = view.chat->LineCount();
    ASSERT_GT(count, 0);
    // LineTop is relative to the visible area, so adding the scroll position gives the place in
    // the scroll range. For example, a first line at -40 with the position at 40 sums to 0.
    EXPECT_EQ(view.chat->LineTop(0) + view.chat->VertScrollBar()->Position(), 0) << "the first line is at the top";
    for (int k = 1; k < count; ++k)
        EXPECT_EQ(view.chat->LineTop(k), view.chat->LineTop(k - 1) + view.chat->Line(k - 1)->Height()) << k;
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(view.chat->Line(k)->Width(), view.chat->ClientWidth()) << k;
    const int bottom = view.chat->LineTop(count - 1) + view.chat->Line(count - 1)->Height();
    const int total = bottom - view.chat->LineTop(0);
    // When the lines fit, total is below the client height and the view is not scrolled. Three
    // lines of 16 in a 120-pixel view give a bottom of 48 = min(120, 48). Once the lines overflow,
    // the bottom must equal the client height.
    EXPECT_EQ(bottom, std::min(view.chat->ClientHeight(), total)) << "the newest line is at the bottom of the view";
}

TEST(Chat, LineLimitDropsTheOldestBeforeTheNewLine)
{
    struct Case {
        const char* name;
        std::uint32_t limit;
        int added;
        int kept;
        const char* first;
    };
    // Lines are named "1" up to added, so the first kept line is added - kept + 1. For example,
    // limit 50 with 53 lines added keeps "4" to "53". Limit 0 still keeps the newest line, so
    // adding never empties the view.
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
        // The limit is set before any line is added, so every add is checked against it.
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
    // Mode 0 alternates cl3DLight and clYellow by line index. A given colour replaces its line's
    // alternate colour but still takes that line's place in the parity. Mode 1 shows a given
    // colour and falls back to cl3DLight for lines given 0.
    const std::vector<Case> cases = {
        {"mode 0 alternates from cl3DLight", 0, {0, 0, 0}, {cl3DLight, clYellow, cl3DLight}},
        {"mode 0 keeps a given colour, parity counts it", 0, {custom, 0, 0}, {custom, clYellow, cl3DLight}},
        {"mode 1 uses the line colour", 1, {0, custom, 0}, {cl3DLight, custom, cl3DLight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatOnForm view;
        // SetColorMode returns the mode it took, which these cases expect to be the one passed in.
        EXPECT_EQ(view.chat->SetColorMode(c.mode), c.mode);
        for (TColor colour : c.given)
            view.Add("line", colour);
        for (size_t i = 0; i < c.shown.size(); ++i)
            EXPECT_EQ(view.chat->Line(static_cast<int>(i))->Color(), c.shown[i]) << i;
    }
    ChatOnForm other;
    other.chat->SetColorMode(5);
    // In a mode outside the table, the label stays on its parent's colour even when a colour is
    // given.
    EXPECT_TRUE(other.Add("line", custom)->ParentColor()) << "another mode leaves the label's own colour";
}

TEST(Chat, LinesStackWordWrappedAtTheClientWidth)
{
    ChatOnForm view;
    // The heading is right-aligned, bold and red, and the later checks compare the text line
    // against it.
    TLabel* heading = view.chat->AddLine("alice [2004-01-02 12:00]", taRightJustify, true, 0, RGB(255, 0, 0));
    TLabel* text = view.Add("слово слово слово слово слово слово слово слово слово слово слово слово\nвторая строка");
    EXPECT_EQ(view.chat->LineTop(0), 0);
    EXPECT_EQ(view.chat->LineTop(1), heading->Height());
    EXPECT_EQ(heading->Width(), view.chat->ClientWidth());
    EXPECT_EQ(heading->Alignment(), taRightJustify);
    EXPECT_TRUE(heading->Font()->Style() & fsBold);
    EXPECT_FALSE(text->Font()->Style() & fsBold);
    EXPECT_EQ(heading->Font()->Color(), RGB(255, 0, 0));
    // The heading's height stands for one row. The long first paragraph plus the explicit second
    // line must reach roughly three rows.
    EXPECT_GT(text->Height(), 3 * heading->Height() - 2) << "the long line wraps";

    // A narrower view lays the lines out again: the text takes more rows.
    const int before = text->Height();
    view.chat->SetWidth(140);
    // Relayout is called after the width changes, so the new wrap comes from that call.
    view.chat->Relayout();
    EXPECT_GT(text->Height(), before);
    // The heading's height still sets where the second line starts in the scroll range after the
    // re-layout.
    EXPECT_EQ(view.chat->LineTop(1) + view.chat->VertScrollBar()->Position(), heading->Height());
}

TEST(Chat, AnOverlongTextShowsItsBeginning)
{
    ChatOnForm view;
    // This string is MaxTextLength + 4 characters long. Cutting it at MaxTextLength keeps the a's,
    // the space and the 'b', so the cut falls at the count and not at the word break.
    const std::string words = std::string(TChat::MaxTextLength - 2, 'a') + " bcdef";
    std::vector<TChatLine> batch(1);
    // The batch path through AddLines is checked too, with a text far longer than the limit.
    batch[0].Text = AnsiString(std::string(300000, 'x').c_str());
    view.Add(words.c_str());
    view.chat->AddLines(batch);
    ASSERT_EQ(view.chat->LineCount(), 2);
    EXPECT_EQ(view.Text(0), words.substr(0, TChat::MaxTextLength));
    EXPECT_EQ(view.Text(1), std::string(TChat::MaxTextLength, 'x'));
}

TEST(Chat, ManyLinesScrollToTheEnd)
{
    ChatOnForm view;
    for (int i = 0; i < 30; ++i)
        view.Add("line");
    TLabel* last = view.chat->Line(29);
    EXPECT_GT(view.chat->VertScrollBar()->Position(), 0);
    EXPECT_EQ(view.chat->LineTop(29) + last->Height(), view.chat->ClientHeight()) << "the newest line is at the bottom";
    // All 30 lines have the same height, so the range is their sum.
    EXPECT_EQ(view.chat->VertScrollBar()->Range(), 30 * last->Height());
    // The bar as the user works it: the lines move with the position.
    const int end = view.chat->VertScrollBar()->Position();
    struct Step {
        WORD code;
        int position;
    };
    // The steps run in order, each from the position the previous step left. SB_LINEDOWN moves 16,
    // SB_LINEUP at 0 stays at 0, SB_PAGEDOWN from the top moves one client height, and SB_LINEDOWN
    // at the end stays at the end.
    for (const Step& step : {Step{SB_TOP, 0}, Step{SB_LINEDOWN, 16}, Step{SB_LINEUP, 0}, Step{SB_LINEUP, 0},
                             Step{SB_PAGEDOWN, view.chat->ClientHeight()}, Step{SB_BOTTOM, end},
                             Step{SB_LINEDOWN, end}}) {
        SendMessageA(view.chat->Handle(), WM_VSCROLL, MAKEWPARAM(step.code, 0), 0);
        EXPECT_EQ(view.chat->VertScrollBar()->Position(), step.position) << step.code;
        // LineTop(0) equals the negated position, so the lines move with the bar.
        EXPECT_EQ(view.chat->LineTop(0), -step.position);
    }
    // Clear resets both the line count and the scroll position.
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
    // In these cases the second argument of RemoveLines picks the end: 0 removes from the start, 1
    // from the end, and 2 removes nothing. A count larger than the number of lines removes what
    // there is, and DeleteLine past the last index changes nothing.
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
    // Removing from the start leaves the kept lines where they were in the view, so the old third
    // line, now index 1, keeps its top.
    EXPECT_EQ(view.chat->LineTop(1), third) << "the lines that stay are not moved";
    view.chat->DeleteLine(0);
    // DeleteLine, unlike RemoveLines, closes the gap: the line after the deleted one moves up to
    // 0.
    EXPECT_EQ(view.chat->LineTop(0), 0) << "a deleted line's place is taken";
}

// A full view takes each new line at the end and drops the oldest: the lines stay in order,
// stacked from the first at the top of the range to the newest at the bottom of the view, and
// the lines kept are not laid out again. Long runs pass the strip's re-layout.
TEST(Chat, AFullViewKeepsTheLimitInOrder)
{
    const int limit = 20;
    // 21 and 22 go just past the limit; 100 and 1300 are long runs of drops.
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
            // For example, with 22 lines added, the kept texts run from "3" to "22".
            EXPECT_EQ(view.Text(k), std::to_string(added - limit + 1 + k));
            if (k > 0) {
                EXPECT_EQ(view.chat->LineTop(k), view.chat->LineTop(k - 1) + view.chat->Line(k - 1)->Height()) << k;
            }
            EXPECT_EQ(view.chat->Line(k)->Width(), view.chat->ClientWidth()) << k;
        }
        TLabel* last = view.chat->Line(limit - 1);
        EXPECT_EQ(view.chat->LineTop(limit - 1) + last->Height(), view.chat->ClientHeight()) << "the newest line is at the bottom";
        EXPECT_EQ(view.chat->VertScrollBar()->Range(), limit * last->Height());
        // Scrolling to the top must bring the first kept line to 0, so no empty space is left
        // above it.
        SendMessageA(view.chat->Handle(), WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        EXPECT_EQ(view.chat->LineTop(0), 0) << "scrolled to the top, the first line shows";
    }
}

// Records each right-click event's sender and point, in the order the events are raised.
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
    // A right-button-up on the label and one on the view each raise the event exactly once.
    SendMessageA(line->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(3, 4));
    SendMessageA(view.chat->Handle(), WM_RBUTTONUP, 0, MAKELPARAM(7, 90));
    ASSERT_EQ(clicks.senders.size(), 2u);
    // Both events report the view as sender, even the one that arrived at the label.
    EXPECT_EQ(clicks.senders[0], view.chat);
    EXPECT_EQ(clicks.senders[1], view.chat);
    // The label's click point comes through as sent, (3, 4), with no conversion to the view's
    // coordinates.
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
    // SetFont changes only the lines added after it; the earlier label keeps its font.
    view.chat->SetFont(&font);
    TLabel* after = view.Add("after");
    EXPECT_EQ(after->Font()->Height(), -20);
    EXPECT_NE(before->Font()->Height(), -20);
    // The earlier line keeps its own height, and the next line starts right below it.
    EXPECT_EQ(view.chat->LineTop(1), before->Height());
}

// A batch goes in as lines added one by one would, but only the lines that stay are made.
TEST(Chat, ABatchKeepsTheNewestLinesOfTheLimit)
{
    struct Case {
        const char* name;
        std::uint32_t limit;
        int before;  // lines "a1".. added one by one first
        int batch;   // lines "b1".. of the batch
        int kept;
        const char* first;
        const char* last;
        int made;  // label windows made for the batch
    };
    // Made counts the label windows created during AddLines alone, so only kept lines are built.
    // For example, limit 5 with 12 in the batch keeps b8 to b12 and makes 5. With 4 lines before
    // and 3 in the batch, 7 exceed 5, so a1 and a2 go.
    const std::vector<Case> cases = {
        {"into an empty view", 5, 0, 3, 3, "b1", "b3", 3},
        {"past the limit the oldest go", 5, 4, 3, 5, "a3", "b3", 3},
        {"longer than the limit: its newest lines", 5, 2, 12, 5, "b8", "b12", 5},
        {"no limit keeps every line", UINT32_MAX, 2, 3, 5, "a1", "b3", 3},
        {"limit 0 keeps the newest line alone", 0, 2, 3, 1, "b3", "b3", 1},
        {"an empty batch changes nothing", 5, 2, 0, 2, "a1", "a2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatOnForm view;
        view.chat->SetLineLimit(c.limit);
        for (int i = 1; i <= c.before; ++i)
            view.Add(("a" + std::to_string(i)).c_str());
        std::vector<TChatLine> batch;
        for (int i = 1; i <= c.batch; ++i)
            batch.push_back({("b" + std::to_string(i)).c_str(), taRightJustify, i % 2 != 0, clInfoBk, clOlive});
        // The hook is set just around AddLines, so the fixture's windows and the earlier adds are
        // not counted.
        WindowChanges changes;
        view.chat->AddLines(batch);
        EXPECT_EQ(changes.Made(), c.made);
        ASSERT_EQ(view.chat->LineCount(), c.kept);
        EXPECT_EQ(view.Text(0), c.first);
        EXPECT_EQ(view.Text(c.kept - 1), c.last);
        ExpectStackedToTheEnd(view);
        // With an empty batch, the last line is an earlier one with the fixture's look, so the
        // batch look is not checked.
        if (c.batch > 0) {
            TLabel* last = view.chat->Line(c.kept - 1);
            EXPECT_EQ(last->Alignment(), taRightJustify);
            EXPECT_EQ(last->Color(), clInfoBk);
            EXPECT_EQ(last->Font()->Color(), clOlive);
            EXPECT_EQ((last->Font()->Style() & fsBold) != 0, c.batch % 2 != 0);
        }
    }
}

// A full view takes new lines, one or a batch, at its end and drops the oldest at its top: no
// window of a line that stays is moved or sized, and the view keeps exactly its limit.
TEST(Chat, LinesIntoAFullViewMoveNoLineThatStays)
{
    const int limit = 20;
    // Batch 0 adds one line through Add; the other values add that many lines through AddLines.
    for (int batch : {0, 1, 3}) {
        SCOPED_TRACE(batch);
        ChatOnForm view;
        // The form is shown so the labels have real windows whose moves the hook can see.
        view.form->Show();
        view.chat->SetLineLimit(limit);
        // 30 lines with limit 20, so the view is full and has already dropped lines before the
        // watch begins.
        for (int i = 1; i <= limit + 10; ++i)
            view.Add(std::to_string(i).c_str());
        std::vector<HWND> windows;
        for (int k = 0; k < view.chat->LineCount(); ++k)
            windows.push_back(view.chat->Line(k)->Handle());
        WindowChanges changes;
        const int added = batch == 0 ? 1 : batch;
        if (batch == 0)
            view.Add("new");
        else
            view.chat->AddLines(std::vector<TChatLine>(batch, TChatLine{"new", taLeftJustify, false, 0, clBlack}));
        ASSERT_EQ(view.chat->LineCount(), limit);
        for (int k = 0; k < limit - added; ++k) {
            // The kept labels keep their windows. With a batch of 3, 17 lines stay, and line k is
            // the window that was at index 3 + k, the last 17 recorded.
            EXPECT_EQ(view.chat->Line(k)->Handle(), windows[windows.size() - (limit - added) + k]) << k;
            EXPECT_FALSE(changes.Moved(view.chat->Line(k)->Handle())) << "line " << k << " was moved";
        }
        // The newest old line, "30", sits just before the new lines.
        EXPECT_EQ(view.Text(limit - added - 1), std::to_string(limit + 10));
        EXPECT_EQ(view.Text(limit - 1), "new");
        ExpectStackedToTheEnd(view);
    }
}

}
