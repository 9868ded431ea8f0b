#include "TProfilePage.h"

// The profile page's own view of its host interface, looked at from the tests.
extern "C" IUserCtrl* _ProbeUserCtrl(TClientInterface* page)
{
    auto* profile = dynamic_cast<TProfilePage*>(page);
    return profile ? profile->UserCtrl() : nullptr;
}
