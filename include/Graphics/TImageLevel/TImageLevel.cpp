/*
 * Finds where a picture at a size level sits in a sheet laid out as one band per index, with
 * levels placed left to right. GetBitmapRect combines the band's top with GetLevelLeft and
 * GetLevelSize, then checks the result against the bitmap's size. GetLevelBySize scans upward
 * through the levels.
 */
#include "Graphics/TImageLevel/TImageLevel.h"

#include "Graphics/TBitmapTbl/TBitmapTbl.h"

void TImageLevel::SetGeometry(SIZE step, int baseWidth, int baseHeight)
{
    m_WidthStep = step.cx;
    m_HeightStep = step.cy;
    m_BaseWidth = baseWidth;
    m_BaseHeight = baseHeight;
}

void TImageLevel::GetBitmapRect(int index, int level, TRect* out) const
{
    const char* const method = "TImageLevel::GetBitmapRect()";
    if (!m_Bitmap)
        throw EInvalidStorager(method);
    if (index < 0)
        throw EInvalidIndex(0, method, "", index);
    if (level < 0 || level >= m_Count)
        level = 0;

    const int largest = m_Count > 0 ? m_Count - 1 : 0;
    // Each band is as tall as the largest level: with base height 16, step 4 and 3 levels, bands
    // are 24 high and index 2 starts at 48.
    out->top = index * (m_BaseHeight + largest * m_HeightStep);
    out->left = GetLevelLeft(level);
    // A level's right edge is the left edge of the next level.
    out->right = GetLevelLeft(level + 1);
    out->bottom = out->top + GetLevelSize(level).cy;
    if (out->top < 0 || out->bottom > m_Bitmap->GetHeight() || out->left < 0 || out->right > m_Bitmap->GetWidth())
        throw EOutOfRegion();
}

int TImageLevel::GetLevelBySize(SIZE size) const
{
    int level = 0;
    for (int next = 1; next < m_Count; ++next) {
        const SIZE cell = GetLevelSize(next);
        // The scan stops at the first level that is too wide or too tall, so no level after it is
        // tried.
        if (cell.cx > size.cx || cell.cy > size.cy)
            break;
        level = next;
    }
    return level;
}

int TImageLevel::GetLevelLeft(int level) const
{
    int left = 0;
    // The widths of all earlier levels add up: with base 16 and step 4, level 2 starts at 16 + 20
    // = 36.
    for (int i = 0; i < level; ++i)
        left += GetLevelSize(i).cx;
    return left;
}

SIZE TImageLevel::GetLevelSize(int level) const
{
    return SIZE{m_BaseWidth + level * m_WidthStep, m_BaseHeight + level * m_HeightStep};
}
