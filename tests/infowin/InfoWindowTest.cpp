#include "InfoWindowKit.h"
#include "PanelDisp/TPanelDisp.h"
#include "TChat/TChat.h"
#include "support/Boxes.h"
#include "support/PostedSteps.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

// Captions are collected in the page control's order, which is the tab order the user sees.
std::vector<std::string> TabCaptions(TPageControl* pages)
{
    std::vector<std::string> captions;
    for (int i = 0; i < pages->PageCount(); ++i)
        captions.push_back(pages->Pages(i)->Caption().c_str());
    return captions;
}

TEST(InfoWindow, TabsOfTheGeneralPageTheResponsesAndEachGameType)
{
    OpenWindow open;
    // Adding the same key again with another caption leaves the first tab as it was.
    open.window->AddPage("IWA", "Другая", -1, "", nullptr);
    open.window->AddPage("BG", "Нарды", -1, "", nullptr);
    // The responses tab sits second, though it was never added through AddPage.
    EXPECT_EQ(TabCaptions(open.window->PageControl1), (std::vector<std::string>{"Общая", "Отзывы", "Игра А", "Нарды"}));
    // PageCount reports three while the control has four tabs, so the responses tab is not
    // counted.
    EXPECT_EQ(open.window->PageCount(), 3);
    EXPECT_EQ(open.window->PageControl1->ActivePage(), open.Tab("__INFO"));
    EXPECT_EQ(open.window->FindSheet("BG")->ModulePath(), ProgramFolder() + "BG\\ratingpane.dll");
    // The key lookup is case-sensitive.
    EXPECT_EQ(open.window->FindSheet("bg"), nullptr);
    EXPECT_TRUE(IsWindowVisible(open.window->CloseButton()));
    char text[32] = {};
    GetWindowTextA(open.window->CloseButton(), text, sizeof text);
    EXPECT_STREQ(text, "Закрыть");
    EXPECT_EQ(open.window->ClientWidth(), 321);
    EXPECT_EQ(open.window->ClientHeight(), 384);

    // Neither of these pages was loaded, so both go whichever flag is passed.
    open.window->RemovePage("BG", true);
    open.window->RemovePage("IWA", false);
    EXPECT_EQ(TabCaptions(open.window->PageControl1), (std::vector<std::string>{"Общая", "Отзывы"}));
}

// A game type's word as long as a server line: its tab shows the word's beginning and its page
// opens; the window then goes without making windows for the pages it never showed.
TEST(InfoWindow, AGameTypeAsLongAsALineHasATabThatOpens)
{
    testenv::ScopedBoxAnswer boxes; // its module is missing
    OpenWindow open;
    // A word of 100 KiB. The tab caption keeps its first 255 characters.
    const std::string word(100 * 1024, 'W');
    open.window->AddPage(word.c_str(), word.c_str(), -1, "", nullptr);
    open.window->AddPage("BG", "Нарды", -1, "", nullptr);
    TTabSheet* tab = open.Tab(word.c_str());
    const std::string caption = tab->Caption().c_str();
    EXPECT_EQ(caption.size(), 255u);
    EXPECT_EQ(word.compare(0, caption.size(), caption), 0);
    // The tab's window is made and shown even though loading its page fails.
    open.ChooseTab(tab);
    EXPECT_TRUE(tab->HandleAllocated());
    EXPECT_TRUE(IsWindowVisible(tab->Handle()));

    open.ChooseTab(open.Tab("IWA"));
    // BG was never chosen, so its tab never got a window.
    EXPECT_FALSE(open.Tab("BG")->HandleAllocated());
    // The hook is a lambda with no capture, so it can convert to a hook procedure; its count
    // therefore lives in a static, reset before use.
    static int created;
    created = 0;
    // Counting HCBT_CREATEWND while the window is deleted shows that destruction creates no
    // window, not even for the tabs never shown.
    const HHOOK hook = SetWindowsHookExA(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            created += code == HCBT_CREATEWND;
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    delete open.window;
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(created, 0);
}

TEST(InfoWindow, PagesLoadWhenShownAndAreToldThePlayer)
{
    // The logs are opened before the window, so the modules stay loaded after the window frees
    // them.
    PageLog general("__INFO");
    PageLog rating("IWA");
    OpenWindow open;
    // The general page is active on open, so its module loads straight away.
    EXPECT_TRUE(general.Has("_GetInterface alice;SetWindow;SetWindow;SetSender;Create;Show;SetHostInterface null;"))
        << general.Text();
    EXPECT_FALSE(rating.Has("_GetInterface")) << "a rating page loads when its tab is shown";

    // Passing true sends the about-player command to the loaded pages; passing false, as further
    // down, sends none.
    open.window->SetPlayer("bob", true);
    EXPECT_EQ(open.window->Caption(), "Информация об игроке 'bob'");
    EXPECT_TRUE(general.Has("ProcessCommand __ABOUT_PLAYER bob;"));
    // SendToPage answers 0 when the page's module is not loaded.
    EXPECT_EQ(open.window->SendToPage("PL RATING 5", "IWA"), 0) << "no module yet";

    open.ChooseTab(open.Tab("IWA"));
    EXPECT_TRUE(rating.Has("_GetInterface alice;"));
    EXPECT_TRUE(rating.Has("ProcessCommand __ABOUT_PLAYER bob;"));
    open.window->SetPlayer("carol", false);
    EXPECT_FALSE(rating.Has("__ABOUT_PLAYER carol")) << "no request";

    struct Case {
        const char* line;
        const char* key;
        int answer;
        const char* reaches; // the log that gets the line, or none
    };
    // A line is delivered, with answer 1, only when the key names a loaded page in the exact case.
    // An unknown key or a different case answers 0 and reaches no log.
    const std::vector<Case> cases = {
        {"PLAYER_INFO_EX carol 1", "IWA", 1, "IWA"},
        {"UPD_USER_INFO_FLD EMAIL Y a@b.c", "__INFO", 1, "__INFO"},
        {"PL RATING 5", "NOPE", 0, nullptr},
        {"PL RATING 6", "iwa", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(open.window->SendToPage(c.line, c.key), c.answer);
        const std::string entry = std::string("ProcessCommand ") + c.line + ";";
        // Each line must reach exactly the log of its key and not the other one.
        EXPECT_EQ(rating.Has(entry), c.reaches && std::string(c.reaches) == "IWA");
        EXPECT_EQ(general.Has(entry), c.reaches && std::string(c.reaches) == "__INFO");
    }

    // The pages send through the lobby, each command as a line of its own.
    open.window->SendToPage("TABLE_CMD ECHO", "IWA");
    EXPECT_EQ(open.lobby.Sent, (std::vector<std::string>{"ECHO", "ECHO"}));

    // A loaded page's tab stays when its club goes.
    open.window->RemovePage("IWA", true);
    EXPECT_NE(open.window->FindSheet("IWA"), nullptr);
}

TEST(InfoWindow, AMissingOrUnsafeRatingModuleIsReportedAndNothingLoads)
{
    // The module is found beside the program wherever the current folder is.
    char current[MAX_PATH] = {};
    // The current folder is saved, moved to the drive root so a relative load would miss, and
    // restored after the cases.
    GetCurrentDirectoryA(MAX_PATH, current);
    SetCurrentDirectoryA("C:\\");
    struct Case {
        std::string key;
        bool loads;
    };
    // Only a plain key naming a folder beside the program loads. An absolute path, a parent
    // reference with either separator, and the empty key all fail like a missing module.
    const std::vector<Case> cases = {
        {"IWA", true},
        {"NOSUCHGAME", false},
        {(ProgramFolder() + "IWA").c_str(), false},
        {"..\\tests\\IWA", false},
        {"IWA\\..\\IWA", false},
        {"IWA/../IWA", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh capture per case, so each case counts only its own boxes.
        testenv::ScopedBoxAnswer boxes;
        OpenWindow open;
        open.window->SetPlayer("bob", false);
        open.window->AddPage(c.key.c_str(), "Игра", -1, "", nullptr);
        open.ChooseTab(open.Tab(c.key.c_str()));
        TPanelDisp* panel = open.window->FindSheet(c.key.c_str())->Panel();
        EXPECT_EQ(panel->IsLoaded(), c.loads);
        const auto seen = boxes.Boxes();
        if (c.loads) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "Can'load info page");
        EXPECT_EQ(seen[0].caption, "Got exception");
        // Tried again at the next change to the tab.
        open.ChooseTab(open.window->tsResponses);
        open.ChooseTab(open.Tab(c.key.c_str()));
        EXPECT_EQ(boxes.Boxes().size(), 2u);
    }
    SetCurrentDirectoryA(current);
}

// The responses tab shown, for the player bob.
struct ResponsesShown : OpenWindow {
    ResponsesShown()
    {
        // The player is set before the tab is shown, because the fetch sent on showing the tab
        // names that player.
        window->SetPlayer("bob", false);
        ChooseTab(window->tsResponses);
        view = window->ResponsesView();
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < view->LineCount(); ++i)
            lines.push_back(view->Line(i)->Caption().c_str());
        return lines;
    }
    TChat* view;
};

TEST(InfoWindow, ResponsesTabFetchesTheListOncePerList)
{
    ResponsesShown shown;
    ASSERT_NE(shown.view, nullptr);
    EXPECT_TRUE(shown.window->Panel3->Visible());
    shown.ChooseTab(shown.Tab("__INFO"));
    shown.ChooseTab(shown.window->tsResponses);
    // Showing the tab again does not fetch again.
    EXPECT_EQ(shown.lobby.Sent, std::vector<std::string>{"FETCH_USER_RESPONCES bob"});
    // Clearing the list makes the next showing of the tab fetch once more.
    shown.window->ClearResponses();
    shown.ChooseTab(shown.Tab("__INFO"));
    shown.ChooseTab(shown.window->tsResponses);
    EXPECT_EQ(shown.lobby.Sent, (std::vector<std::string>{"FETCH_USER_RESPONCES bob", "FETCH_USER_RESPONCES bob"}));
}

TEST(InfoWindow, ResponsesShowHeadingsAndTextsAndAnUpdateReplacesTheAuthorsOwn)
{
    const TColor heading = RGB(181, 199, 222), text = RGB(214, 223, 255);
    struct Case {
        const char* name;
        std::vector<const char*> responses;
        std::vector<std::string> lines;
    };
    // Each response line gives a heading of author and bracketed stamp, then its text with #
    // turned into a line break. Responses about another player are dropped. A U response removes
    // that author's earlier heading and text wherever they are, and appends its own. A line with
    // too few words gives a blank stamp and an empty text.
    const std::vector<Case> cases = {
        {"a heading and its text, # a line break",
         {"alice bob 2004-01-02 12:00 N - хорошо#играет"},
         {"alice [2004-01-02 12:00]", "хорошо\r\nиграет"}},
        {"a response about another nick is dropped",
         {"alice carol 2004-01-02 12:00 N - мимо", "dave bob 2004-01-03 10:00 N - да"},
         {"dave [2004-01-03 10:00]", "да"}},
        {"an update replaces the author's own, not the last one",
         {"alice bob 2004-01-02 12:00 N - первый", "carol bob 2004-01-03 13:00 N - второй",
          "alice bob 2004-01-04 14:00 U UPD новый"},
         {"carol [2004-01-03 13:00]", "второй", "alice [2004-01-04 14:00]", "новый"}},
        {"an update of an author with no response removes nothing",
         {"carol bob 2004-01-03 13:00 N - второй", "alice bob 2004-01-04 14:00 U UPD новый"},
         {"carol [2004-01-03 13:00]", "второй", "alice [2004-01-04 14:00]", "новый"}},
        {"a text that looks like the author's heading is no heading",
         {"carol bob 2004-01-03 13:00 N - alice [x]", "alice bob 2004-01-04 14:00 U UPD новый"},
         {"carol [2004-01-03 13:00]", "alice [x]", "alice [2004-01-04 14:00]", "новый"}},
        {"a line of too few words", {"alice bob"}, {"alice [ ]", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResponsesShown shown;
        for (const char* response : c.responses)
            shown.window->AddResponse(response);
        EXPECT_EQ(shown.Lines(), c.lines);
    }

    ResponsesShown shown;
    shown.window->AddResponse("alice bob 2004-01-02 12:00 N - новый");
    shown.window->AddResponse("carol bob 2004-01-02 12:00 U - изменённый");
    struct Look {
        int line;
        TAlignment alignment;
        bool bold;
        TColor background;
        TColor color;
    };
    // Headings are right-aligned and bold on the heading background, and texts are left-aligned in
    // black on the text background. The two headings here differ in text colour.
    for (const Look& l : {Look{0, taRightJustify, true, heading, RGB(103, 131, 167)},
                          Look{1, taLeftJustify, false, text, clBlack},
                          Look{2, taRightJustify, true, heading, RGB(255, 0, 0)}}) {
        SCOPED_TRACE(l.line);
        TLabel* label = shown.view->Line(l.line);
        EXPECT_EQ(label->Alignment(), l.alignment);
        EXPECT_EQ((label->Font()->Style() & fsBold) != 0, l.bold);
        EXPECT_EQ(label->Color(), l.background);
        EXPECT_EQ(label->Font()->Color(), l.color);
    }
    // The 4 lines already there plus 60 more run past the view's limit, which holds exactly 50.
    for (int i = 0; i < 30; ++i)
        shown.window->AddResponse("dave bob 2004-01-02 12:00 N - ещё");
    EXPECT_EQ(shown.view->LineCount(), 50) << "the view keeps its limit exactly";
    shown.window->ClearResponses();
    EXPECT_EQ(shown.view->LineCount(), 0);
}

// Keys typed into an edit control, as the keyboard delivers their characters.
void Type(TMemo* memo, const std::string& text)
{
    // The cast to unsigned char stops bytes above 127 from being sign-extended into WPARAM.
    for (char c : text)
        SendMessageA(memo->Handle(), WM_CHAR, static_cast<unsigned char>(c), 0);
}

void EraseAll(TMemo* memo)
{
    // Select all, then a backspace deletes the selection as a keypress would.
    SendMessageA(memo->Handle(), EM_SETSEL, 0, -1);
    Type(memo, "\b");
}

TEST(InfoWindow, TheMemoCountsDownAndSendsItsLinesAsOne)
{
    ResponsesShown shown;
    TMemo* memo = shown.window->lResponceMemo;
    EXPECT_EQ(shown.window->lCapacity->Caption(), "150");
    EXPECT_FALSE(shown.window->Button2->Enabled());
    Type(memo, std::string(160, 'a'));
    // Of the 160 characters typed, the memo keeps 150, and the counter reaches 0.
    EXPECT_EQ(memo->Text().Length(), 150);
    EXPECT_EQ(shown.window->lCapacity->Caption(), "0");
    EraseAll(memo);
    EXPECT_EQ(shown.window->lCapacity->Caption(), "150");
    EXPECT_FALSE(shown.window->Button2->Enabled());

    Type(memo, "line1\rline2");
    // The typed "\r" becomes a CR LF pair in the memo: 5 + 2 + 5 = 12 characters, and 150 - 12 =
    // 138.
    EXPECT_EQ(shown.window->lCapacity->Caption(), "138");
    ASSERT_TRUE(shown.window->Button2->Enabled());
    shown.window->Button2->Click();
    // The memo's line break goes out as #, and the command names the shown player.
    EXPECT_EQ(shown.lobby.Sent.back(), "UPD_USER_RESPONCE bob line1#line2");
    EXPECT_EQ(memo->Text(), "");
    EXPECT_EQ(shown.window->lCapacity->Caption(), "150");
    EXPECT_FALSE(shown.window->Button2->Enabled());
}

TEST(InfoWindow, CloseFreesTheWindowAndItsModules)
{
    PageLog rating("IWA");
    OpenWindow open;
    open.ChooseTab(open.Tab("IWA"));
    HWND window = open.window->Handle();
    SendMessageA(open.window->CloseButton(), BM_CLICK, 0, 0);
    // The lobby is told of the close once, before the window is actually freed.
    EXPECT_EQ(open.lobby.Closed, std::vector<TfrmInfo*>{open.window});
    // Processing messages lets the deferred free run.
    Application->ProcessMessages();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(rating.Has("Hide;_ReleaseInterface;~TTestPage;"));
    // The window was the lobby's only component, so an owner holding no components shows the
    // window was freed.
    EXPECT_EQ(open.lobby.ComponentCount(), 0);
}

TEST(InfoWindow, CloseUnderAPageBoxFreesTheWindowOnceTheBoxIsAnswered)
{
    PageLog rating("IWA");
    OpenWindow open;
    open.ChooseTab(open.Tab("IWA"));
    HWND window = open.window->Handle();
    // The steps run in posting order inside the message loops. The page's box opens its own modal
    // loop, and the close runs nested inside it.
    testenv::PostedSteps steps;
    steps.Post([&] { open.window->SendToPage("TABLE_CMD BOX", "IWA"); });
    steps.Post([&] {
        SendMessageA(open.window->CloseButton(), BM_CLICK, 0, 0);
        EXPECT_FALSE(rating.Has("_ReleaseInterface")) << "the page's code is on the stack";
    });
    steps.Post([&] { EXPECT_TRUE(IsWindow(window)) << "freed only when the box is answered"; });
    // Answering the page's box ends its modal loop, after which the deferred free can release the
    // module.
    steps.Post(testenv::AnswerBox("IWA box"));
    steps.Run();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(rating.Has("BoxClosed;Hide;_ReleaseInterface;~TTestPage;")) << rating.Text();
}

}
