#pragma once
#include <windows.h>

#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Types.h"

class TBitmapTbl;

// Thrown by value when an image has no bitmap: names the method.
class EInvalidStorager {
public:
    explicit EInvalidStorager(const bcbAnsiString& method) : m_Method(method) {}
    const bcbAnsiString& GetMethod() const { return m_Method; }

private:
    bcbAnsiString m_Method;
};

// Locates pictures in a sheet (not owned): one band of rows per picture index, as high as the
// largest level; inside a band the levels stand left to right, level n being
// (base width + n * width step) by (base height + n * height step).
class TImageLevel {
public:
    explicit TImageLevel(TBitmapTbl* bitmap) : m_Bitmap(bitmap) {}

    void SetGeometry(SIZE step, int baseWidth, int baseHeight);
    void SetCount(int levels) { m_Count = levels; }
    // The cell of the picture at the level; a level out of range is taken as level 0.
    void GetBitmapRect(int index, int level, TRect* out) const;
    // The largest level whose cell fits into the size; 0 when level 1 does not fit.
    int GetLevelBySize(SIZE size) const;
    int GetLevelLeft(int level) const;
    SIZE GetLevelSize(int level) const;
    TBitmapTbl* GetBitmap() const { return m_Bitmap; }

private:
    int m_Count = 0;
    int m_BaseWidth = 0;
    int m_BaseHeight = 0;
    int m_WidthStep = 0;
    int m_HeightStep = 0;
    TBitmapTbl* m_Bitmap;
};
