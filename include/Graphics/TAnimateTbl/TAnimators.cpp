/*
 * Owns a list of animations and steps them from timer ticks. Whether an animation is due is judged
 * from one shared time, m_LastStep, which changes only when at least one animation stepped. Tick
 * deletes and erases finished animations; Remove hides an animation before taking it off the list,
 * and Clear does not hide.
 */
#include "Graphics/TAnimateTbl/TAnimators.h"

#include <mmsystem.h>

#include <algorithm>

TAnimators::~TAnimators()
{
    Clear(true);
}

bool TAnimators::Add(TAnimateTbl* animation)
{
    m_Items.push_back(animation);
    return true;
}

void TAnimators::Tick(bool& allIdle)
{
    const DWORD now = timeGetTime();
    allIdle = true;
    bool stepped = false;
    // i moves on only when the current item stays, because erase shifts the next item into slot i.
    for (size_t i = 0; i < m_Items.size();) {
        TAnimateTbl* animation = m_Items[i];
        const DWORD interval = animation->GetInterval();
        // An interval of 0 keeps the animation from stepping and does not clear allIdle.
        if (interval == 0) {
            ++i;
            continue;
        }
        // DWORD subtraction stays correct when timeGetTime wraps around.
        if (now - m_LastStep < interval) {
            allIdle = false;
            ++i;
            continue;
        }
        stepped = true;
        if (animation->Step()) {
            animation->Draw();
            allIdle = false;
            ++i;
        } else {
            delete animation;
            m_Items.erase(m_Items.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (stepped)
        m_LastStep = now;
}

bool TAnimators::Remove(TAnimateTbl* animation, bool deleteIt)
{
    auto found = std::find(m_Items.begin(), m_Items.end(), animation);
    if (found == m_Items.end())
        return false;
    animation->Hide();
    if (deleteIt)
        delete animation;
    m_Items.erase(found);
    return true;
}

void TAnimators::Clear(bool deleteThem)
{
    if (deleteThem)
        for (TAnimateTbl* animation : m_Items)
            delete animation;
    m_Items.clear();
}

void TAnimators::WindowRepainted(bool flag, const TRect& rect)
{
    for (TAnimateTbl* animation : m_Items)
        animation->WindowRepainted(flag, rect);
}
