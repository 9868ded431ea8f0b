#pragma once
#include <windows.h>

#include <vector>

#include "Graphics/TAnimateTbl/TAnimateTbl.h"

// Animations stepped together from one timer; each is deleted when it is over. All share the
// time of the last step: an animation steps when that long ago is at least its interval.
class TAnimators {
public:
    TAnimators() = default;
    ~TAnimators();
    TAnimators(const TAnimators&) = delete;
    TAnimators& operator=(const TAnimators&) = delete;

    // The list owns the animation from now on.
    bool Add(TAnimateTbl* animation);
    // Steps and draws the animations that are due; allIdle: none is running.
    void Tick(bool& allIdle);
    // Hides the animation and takes it off the list; false when it is not there.
    bool Remove(TAnimateTbl* animation, bool deleteIt);
    void Clear(bool deleteThem);
    void WindowRepainted(bool flag, const TRect& rect);

private:
    std::vector<TAnimateTbl*> m_Items;
    DWORD m_LastStep = 0;
};
