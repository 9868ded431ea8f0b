#include "TRatingPage.h"

// The rating page as its own module sees it, looked at from the tests.
extern "C" const TRatingPage* _ProbeRatingPage(TClientInterface* page)
{
    return dynamic_cast<const TRatingPage*>(page);
}
