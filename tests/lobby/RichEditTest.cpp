#include "vcl/Forms.h"
#include "vcl/RichEdit.h"
#include <gtest/gtest.h>

namespace {

TEST(RichEdit, LinesGoOnTopOrAtTheEndAndReadBack)
{
    TForm form(nullptr);
    auto* edit = new TRichEdit(&form);
    edit->SetParent(&form);
    edit->SetReadOnly(true);
    edit->SetVerticalScrollBar(true);
    edit->SetBounds(0, 0, 200, 100);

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
    EXPECT_TRUE(GetWindowLongA(edit->Handle(), GWL_STYLE) & ES_READONLY);

    edit->Clear();
    EXPECT_EQ(edit->Lines()->Count(), 0);
}

}
