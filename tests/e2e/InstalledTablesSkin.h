#pragma once
#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TCustomSkin/TCustomSkin/TCustomSkin.h"
#include "support/TestEnv.h"
#include <windows.h>
#include <cstdint>

// A pixel (0xRRGGBB) of a picture of the tables browser's skin that the build draws into the
// program folder, read as the browser reads it.
inline uint32_t InstalledTablesPixel(uint16_t id, int x, int y)
{
    TCustomSkin<TSkinItem> skin;
    skin.SetCurrentSkinName((testenv::BinDir() + "BG\\default.gfu").c_str());
    GdiScope::TWindowDC screen(nullptr);
    TSkinItem item;
    skin.LoadItemByID(id, &item, screen.Get());
    const COLORREF c = item.GetBitmap()->GetPixel(x, y);
    return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}
