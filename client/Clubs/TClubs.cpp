/*
 * Passes TRepaint::Deferred to the scroller base and clears the page when it is destroyed.
 */
#include "Clubs/TClubs.h"

TClubs::TClubs() : TWinScroller(TRepaint::Deferred) {}

TClubs::~TClubs()
{
    Clear();
}
