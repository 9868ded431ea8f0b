/*
 * Checks ShowMessageBox two ways. Under testenv::ScopedBoxAnswer the call returns the preset
 * answer and records caption, text and flags. Under testenv::DialogAnswerer a real modal box of
 * this process is answered, and its caption and text are read back.
 */
#include "support/Boxes.h"
#include "vcl/MessageBox.h"
#include <gtest/gtest.h>

namespace {

TEST(MessageBoxes, ReplacedFunctionRecordsAndAnswers)
{
    testenv::ScopedBoxAnswer answer(IDCANCEL);
    EXPECT_EQ(ShowMessageBox(nullptr, "Неверное имя или пароль", "Ошибка", MB_OKCANCEL | MB_ICONERROR), IDCANCEL);
    auto boxes = answer.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Ошибка");
    EXPECT_EQ(boxes[0].text, "Неверное имя или пароль");
    EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_OKCANCEL | MB_ICONERROR));
}

TEST(MessageBoxes, RealModalBoxIsAnsweredByCaption)
{
    testenv::DialogAnswerer answerer(GetCurrentProcessId(), IDNO);
    EXPECT_EQ(ShowMessageBox(nullptr, "Выйти из программы?", "Вопрос", MB_YESNO), IDNO);
    auto boxes = answerer.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Вопрос");
    // Only containment is required, since the text read back from the real box may carry more than
    // the message.
    EXPECT_NE(boxes[0].text.find("Выйти из программы?"), std::string::npos) << boxes[0].text;
}

}
