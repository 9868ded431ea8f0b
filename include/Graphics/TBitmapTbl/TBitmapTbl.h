#pragma once
#include <windows.h>

#include "Graphics/TCanvasTbl/EGraphics.h"
#include "str/IString.h"

// A picture in memory: a device-dependent bitmap selected into its own memory DC, and an
// optional monochrome mask (1 where the image has the transparent colour) in a second one.
// Copied only through Assign and CopyFromDC.
class TBitmapTbl {
public:
    TBitmapTbl();
    ~TBitmapTbl();
    TBitmapTbl(const TBitmapTbl&) = delete;
    TBitmapTbl& operator=(const TBitmapTbl&) = delete;

    // Frees both DCs and both bitmaps; not transparent afterwards.
    void Clear();
    // A bitmap of the colour format of dc (null: the screen for the DC, no DC for the bitmap).
    void CreateBitmap(HDC compatible, int width, int height);
    // Builds the mask from the pixels of the colour; false when there is no image or it failed.
    BOOL CreateMask(COLORREF colour);
    // Builds the image from the bytes of a BMP file (uncompressed, 40-byte info header).
    void LoadFromMemory(const void* bytes, unsigned size, HDC reference);
    // Loads a bitmap file through the system's loader.
    void LoadFromFile(const str::IString& path);
    // Selects a bitmap made elsewhere into the image DC and owns it; drops the mask.
    void AttachBitmap(HBITMAP bitmap);
    // Copies the picture of the bitmap selected into source.
    void CopyFromDC(HDC source, HDC compatible);
    // Copies another bitmap, its mask included.
    void Assign(const TBitmapTbl& source);
    void AssignWithDC(const TBitmapTbl& source, HDC compatible);
    // On: mask of the colour of the bottom-left pixel; off: drops the mask.
    void SetTransparent(bool on);
    void LoadFromResource(WORD id, HDC compatible, HMODULE module);

    int GetWidth() const { return m_Info.bmWidth; }
    int GetHeight() const { return m_Info.bmHeight; }
    HDC GetBitmapDC() const { return m_hdcBitmap; }
    HDC GetMaskDC() const { return m_hdcMask; }
    HBITMAP GetBitmapHandle() const { return m_hBitmap; }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hdcBitmap, x, y); }
    COLORREF GetTransparentColor() const { return m_TransparentColor; }
    bool IsTransparent() const { return m_Transparent; }

private:
    void ReadDescription();
    // Selects the image bitmap into the image DC and reads its description.
    void SelectImage();
    // Empties the object and throws ECantCreateBitmap with the last error.
    [[noreturn]] void FailCreation(const char* method);
    void DropMask();
    void CopyMaskOf(const TBitmapTbl& source);

    COLORREF m_TransparentColor = 0;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hMask = nullptr;
    HGDIOBJ m_hSavedBitmap = nullptr;
    HGDIOBJ m_hSavedMask = nullptr;
    bool m_Transparent = false;
    BITMAP m_Info{};
    HDC m_hdcBitmap = nullptr;
    HDC m_hdcMask = nullptr;
};
