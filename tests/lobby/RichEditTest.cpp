#include "vcl/Forms.h"
#include "vcl/RichEdit.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace {

// A read-only rich edit with a scroll bar, as the lobby's chat, of the given width.
class RichEditFixture : public ::testing::Test {
protected:
    TRichEdit* MakeEdit(int width)
    {
        auto* edit = new TRichEdit(&form_);
        edit->SetParent(&form_);
        edit->SetReadOnly(true);
        edit->SetVerticalScrollBar(true);
        edit->SetBounds(0, 0, width, 100);
        return edit;
    }
    TForm form_{nullptr};
};

TEST_F(RichEditFixture, LinesGoOnTopOrAtTheEndAndReadBack)
{
    TRichEdit* edit = MakeEdit(200);
    EXPECT_EQ(edit->Lines()->Count(), 0);
    edit->Lines()->Insert(0, "second");
    edit->Lines()->Insert(0, "first: привет");
    edit->Lines()->Add("third");
    ASSERT_EQ(edit->Lines()->Count(), 3);
    EXPECT_EQ((*edit->Lines())[0], "first: привет");
    EXPECT_EQ((*edit->Lines())[1], "second");
    EXPECT_EQ((*edit->Lines())[2], "third");
    EXPECT_EQ(edit->Lines()->Text(), "first: привет\r\nsecond\r\nthird\r\n");
    EXPECT_THROW(edit->Lines()->Insert(5, "x"), ERangeError);
    EXPECT_THROW(edit->Lines()->Insert(-1, "x"), ERangeError);
    EXPECT_THROW((*edit->Lines())[3], ERangeError);
    EXPECT_THROW((*edit->Lines())[-1], ERangeError);
    EXPECT_TRUE(GetWindowLongA(edit->Handle(), GWL_STYLE) & ES_READONLY);

    edit->Clear();
    EXPECT_EQ(edit->Lines()->Count(), 0);
    EXPECT_EQ(edit->Lines()->Text(), "");
}

// Lines wider than the control wrap onto several rows and still count and read as one line.
TEST_F(RichEditFixture, WrappedLinesStayWhole)
{
    TRichEdit* edit = MakeEdit(90);
    const std::string longLine = "[1] bob >>Всем привет, кто за стол? Играем до утра, ставки по маленькой";
    const std::string longer = longLine + ", а потом ещё одна партия и ещё одна, пока не рассветёт";
    edit->Lines()->Insert(0, longLine.c_str());
    edit->Lines()->Insert(0, "коротко");
    edit->Lines()->Add(longer.c_str());
    edit->Lines()->Insert(2, "между");
    ASSERT_GT(SendMessageA(edit->Handle(), EM_GETLINECOUNT, 0, 0), 6) << "the long lines wrap";
    ASSERT_EQ(edit->Lines()->Count(), 4);
    EXPECT_EQ((*edit->Lines())[0], "коротко");
    EXPECT_EQ((*edit->Lines())[1], longLine.c_str());
    EXPECT_EQ((*edit->Lines())[2], "между");
    EXPECT_EQ((*edit->Lines())[3], longer.c_str());
    EXPECT_EQ(edit->Lines()->Text(), ("коротко\r\n" + longLine + "\r\nмежду\r\n" + longer + "\r\n").c_str());
}

// Text put in by other means may end without a line end: that last line counts, and a line
// added after it starts a line of its own.
TEST_F(RichEditFixture, LastLineWithoutLineEnd)
{
    TRichEdit* edit = MakeEdit(200);
    SetWindowTextA(edit->Handle(), "one\rtwo");
    ASSERT_EQ(edit->Lines()->Count(), 2);
    EXPECT_EQ((*edit->Lines())[1], "two");
    edit->Lines()->Add("three");
    edit->Lines()->Insert(0, "zero");
    EXPECT_EQ(edit->Lines()->Count(), 4);
    EXPECT_EQ(edit->Lines()->Text(), "zero\r\none\r\ntwo\r\nthree\r\n");
}

// Truncate keeps the first lines, whatever their rows, empty lines and an open last line.
TEST_F(RichEditFixture, TruncateKeepsTheFirstLines)
{
    const std::string wide = "[1] bob >>Всем привет, кто за стол? Играем до утра, ставки по маленькой";
    struct Case {
        const char* text; // put in as the window text
        int keep;
        std::string expected;
    };
    const Case cases[] = {
        {"a\rb\rc\rd\r", 2, "a\r\nb\r\n"},
        {"a\rb\rc\rd", 3, "a\r\nb\r\nc\r\n"},
        {"a\rb\rc\rd", 1, "a\r\n"},
        {"\r\rc\r\r", 3, "\r\n\r\nc\r\n"},
        {"\r\rc\r\r", 1, "\r\n"},
        {"a\rb\r", 2, "a\r\nb\r\n"},
        {"a\rb\r", 5, "a\r\nb\r\n"},
        {"a\rb\r", 0, ""},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        TRichEdit* edit = MakeEdit(200);
        SetWindowTextA(edit->Handle(), c.text);
        edit->Lines()->Truncate(c.keep);
        EXPECT_EQ(edit->Lines()->Text(), c.expected.c_str()) << c.text << " keep " << c.keep;
    }

    // More lines go than the control is given at once, from texts with and without a last line end.
    for (const bool open : {false, true}) {
        for (const int keep : {-3, 0, 1, TRichEditLines::TruncatePiece, 99, 100}) {
            std::string text, expected;
            for (int i = 0; i < 100; ++i) {
                text += "line " + std::to_string(i) + (open && i == 99 ? "" : "\r");
                if (i < keep)
                    expected += "line " + std::to_string(i) + "\r\n";
            }
            TRichEdit* edit = MakeEdit(200);
            SetWindowTextA(edit->Handle(), text.c_str());
            edit->Lines()->Truncate(keep);
            EXPECT_EQ(edit->Lines()->Count(), std::max(keep, 0)) << "keep " << keep << (open ? ", open" : "");
            EXPECT_EQ(edit->Lines()->Text(), expected.c_str()) << "keep " << keep << (open ? ", open" : "");
        }
    }

    TRichEdit* edit = MakeEdit(90);
    for (int i = 0; i < 6; ++i)
        edit->Lines()->Insert(0, (std::to_string(i) + wide).c_str());
    edit->Lines()->Truncate(4);
    ASSERT_EQ(edit->Lines()->Count(), 4);
    EXPECT_EQ((*edit->Lines())[0], ("5" + wide).c_str());
    EXPECT_EQ((*edit->Lines())[3], ("2" + wide).c_str());
    edit->Lines()->Insert(0, "top");
    EXPECT_EQ((*edit->Lines())[4], ("2" + wide).c_str()) << "the control takes lines after a cut";
}

// A zero byte in a line (a server line may carry one) ends that line's text, not the lines after it.
TEST_F(RichEditFixture, AZeroByteEndsItsLineOnly)
{
    TRichEdit* edit = MakeEdit(200);
    edit->Lines()->InsertLines(0, {AnsiString("one\0hidden", 10), "two"});
    EXPECT_EQ(std::string(edit->Lines()->Text().c_str()), "one\r\ntwo\r\n");
}

}
