#include "TRatingPage.h"
#include "PageName.h"

void TRatingPage::GetName(char* buffer, int size)
{
    WritePageName(buffer, size, "BG");
}
