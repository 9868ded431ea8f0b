/*
 * Runs TFontDialog against the system dialog, answered by DialogAnswerer: OK makes Execute return
 * true with a font the system chose, and Cancel returns false and leaves that font's name and
 * height as they were.
 */
#include "support/Boxes.h"
#include "vcl/FontDialog.h"
#include <gtest/gtest.h>

namespace {

TEST(FontDialog, ConfirmedDialogGivesAFontAndCancelledOneKeepsIt)
{
    TFontDialog dialog(nullptr);
    dialog.Font()->SetName("Times New Roman");
    dialog.Font()->SetHeight(-13);
    dialog.Font()->SetStyle(fsBold);
    {
        // This answerer ends with its block, so only the second one answers the cancelled dialog.
        testenv::DialogAnswerer answerer(GetCurrentProcessId(), IDOK);
        EXPECT_TRUE(dialog.Execute());
    }
    // The system chooses among the fonts it has; the chosen one is taken whole.
    EXPECT_FALSE(dialog.Font()->Name().IsEmpty());
    const AnsiString chosen = dialog.Font()->Name();
    const int height = dialog.Font()->Height();

    testenv::DialogAnswerer answerer(GetCurrentProcessId(), IDCANCEL);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Font()->Name(), chosen);
    EXPECT_EQ(dialog.Font()->Height(), height);
}

}
