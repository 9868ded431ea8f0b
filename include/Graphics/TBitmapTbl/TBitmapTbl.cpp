/*
 * Keeps a picture as a GDI bitmap selected into its own memory DC, with an optional monochrome
 * mask in a second DC. Each load or create path calls Clear first, then makes the DC and the
 * bitmap, selects the bitmap and records the bitmap it displaced. A failure on the way goes
 * through FailCreation, which empties the object before throwing. FreeMemoryDC puts the recorded
 * bitmap back before deleting, so no bitmap is deleted while selected. Width and height come from
 * m_Info; CreateMask and SetTransparent read them.
 */
#include "Graphics/TBitmapTbl/TBitmapTbl.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBitmapTbl/BmpCheck.h"
#include "vcl/MessageBox.h"

namespace {

const char* const kLoadMethod = "TBitmapTbl::LoadFromMemory:";
const char* const kCreateMethod = "TBitmapTbl::CreateBitmap:";

// The info header of BMP bytes that passed the check; a format error otherwise.
BITMAPINFOHEADER CheckBmpBytes(const unsigned char* bytes, unsigned size)
{
    // Turns the byte check's verdict into the matching exception; only Ok falls through to copy
    // the info header.
    switch (bmp::CheckBytes(bytes, size)) {
    case bmp::TCheck::NotBitmap:
        throw ENotBitmapFile(0, kLoadMethod);
    case bmp::TCheck::UnknownFormat:
        throw EUnknownFormat(0, kLoadMethod);
    case bmp::TCheck::Ok:
        break;
    }
    BITMAPINFOHEADER info;
    std::memcpy(&info, bytes + bmp::kFileHeaderSize, sizeof info);
    return info;
}

// Puts the DC's own bitmap back, deletes the DC and the bitmap, and forgets all three.
void FreeMemoryDC(HDC& dc, HBITMAP& bitmap, HGDIOBJ& saved)
{
    // The DC's original bitmap is selected back first, so the owned bitmap is no longer selected
    // when it is deleted below.
    if (dc) {
        if (saved)
            SelectObject(dc, saved);
        DeleteDC(dc);
    }
    if (bitmap)
        DeleteObject(bitmap);
    dc = nullptr;
    bitmap = nullptr;
    saved = nullptr;
}

}

TBitmapTbl::TBitmapTbl() = default;

TBitmapTbl::~TBitmapTbl()
{
    Clear();
}

void TBitmapTbl::Clear()
{
    // The mask is freed before the image; both go through the same release steps.
    m_Info = BITMAP{};
    DropMask();
    FreeMemoryDC(m_hdcBitmap, m_hBitmap, m_hSavedBitmap);
}

void TBitmapTbl::DropMask()
{
    FreeMemoryDC(m_hdcMask, m_hMask, m_hSavedMask);
    m_Transparent = false;
}

void TBitmapTbl::SelectImage()
{
    // The displaced bitmap is the DC's original one, kept so FreeMemoryDC can restore it.
    m_hSavedBitmap = SelectObject(m_hdcBitmap, m_hBitmap);
    ReadDescription();
}

void TBitmapTbl::FailCreation(const char* method)
{
    // The error is read before Clear, whose GDI calls could overwrite it.
    const int error = static_cast<int>(GetLastError());
    Clear();
    throw ECantCreateBitmap(error, method);
}

void TBitmapTbl::ReadDescription()
{
    // Zeroed first, so a failed GetObject leaves width and height at 0.
    m_Info = BITMAP{};
    GetObject(m_hBitmap, sizeof m_Info, &m_Info);
}

void TBitmapTbl::CreateBitmap(HDC compatible, int width, int height)
{
    Clear();
    m_hdcBitmap = CreateCompatibleDC(compatible);
    if (!m_hdcBitmap) {
        const int error = static_cast<int>(GetLastError());
        if (!compatible)
            throw ECantCreateBitmap(error, "TBitmapTbl::CreateBitmap: OWN_DC is NULL");
        // The handle value of the reference DC is appended to the method text as a decimal number.
        const std::string method = "TBitmapTbl::CreateBitmap: OWN_DC is't NULL" +
                                   std::to_string(reinterpret_cast<std::uintptr_t>(compatible));
        throw ECantCreateBitmap(error, method.c_str());
    }
    m_hBitmap = CreateCompatibleBitmap(compatible, width, height);
    if (!m_hBitmap)
        FailCreation(kCreateMethod);
    SelectImage();
}

BOOL TBitmapTbl::CreateMask(COLORREF colour)
{
    if (!m_hdcBitmap) {
        ShowMessageBox(nullptr, "CreateMask m_hdcBitmap==NULL", "", MB_OK);
        return FALSE;
    }
    const int width = GetWidth();
    const int height = GetHeight();
    // An existing mask is reused; only the first call creates one. A bitmap made compatible with a
    // fresh memory DC is monochrome.
    if (!m_hMask) {
        m_hdcMask = CreateCompatibleDC(nullptr);
        m_hMask = m_hdcMask ? CreateCompatibleBitmap(m_hdcMask, width, height) : nullptr;
        if (!m_hMask) {
            DropMask();
            return FALSE;
        }
        m_hSavedMask = SelectObject(m_hdcMask, m_hMask);
    }
    m_TransparentColor = colour;
    // In a colour-to-monochrome blit, pixels of the source DC's background colour turn to 1 and
    // all others to 0, which makes this colour the transparent one.
    SetBkColor(m_hdcBitmap, colour);
    const BOOL copied = ::BitBlt(m_hdcMask, 0, 0, width, height, m_hdcBitmap, 0, 0, SRCCOPY);
    m_Transparent = copied != FALSE;
    return copied;
}

void TBitmapTbl::LoadFromMemory(const void* bytes, unsigned size, HDC reference)
{
    // A null pointer returns before Clear, so the current picture stays.
    if (!bytes)
        return;
    Clear();
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    const BITMAPINFOHEADER info = CheckBmpBytes(data, size);

    m_hdcBitmap = CreateCompatibleDC(nullptr);
    if (!m_hdcBitmap)
        FailCreation(kLoadMethod);
    // The palette directly follows the info header, so the bytes from offset 14 serve as the
    // BITMAPINFO, and the pixel rows start at the checked offset.
    m_hBitmap = CreateDIBitmap(reference, &info, CBM_INIT, data + bmp::PixelOffset(data),
                               reinterpret_cast<const BITMAPINFO*>(data + bmp::kFileHeaderSize), DIB_RGB_COLORS);
    if (!m_hBitmap)
        FailCreation(kLoadMethod);
    m_hSavedBitmap = SelectObject(m_hdcBitmap, m_hBitmap);

    m_Info = BITMAP{};
    m_Info.bmWidth = info.biWidth;
    // The description is filled from the header rather than from GetObject; a negative, top-down
    // height is stored as its absolute value.
    m_Info.bmHeight = std::abs(static_cast<int>(info.biHeight));
    m_Info.bmPlanes = info.biPlanes;
    m_Info.bmBitsPixel = info.biBitCount;
    m_Info.bmWidthBytes = info.biBitCount / 8 * info.biWidth;
}

void TBitmapTbl::LoadFromFile(const str::IString& path)
{
    Clear();
    // A load failure throws with code 0, and the path goes into the exception's reason.
    HANDLE loaded = LoadImageA(nullptr, path.CStr(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!loaded)
        throw ECantLoadResource(0, "TBitmapTbl::LoadFromFile:", path.CStr());
    m_hBitmap = static_cast<HBITMAP>(loaded);
    m_hdcBitmap = CreateCompatibleDC(nullptr);
    if (!m_hdcBitmap)
        FailCreation("TBitmapTbl::LoadFromFile:");
    SelectImage();
}

void TBitmapTbl::AttachBitmap(HBITMAP bitmap)
{
    // Attaching the bitmap already held only refreshes the description and drops the mask.
    if (bitmap == m_hBitmap) {
        ReadDescription();
        DropMask();
        return;
    }
    if (!m_hdcBitmap)
        m_hdcBitmap = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(m_hdcBitmap, bitmap);
    // The first attach displaces the DC's original bitmap, which is kept; later attaches displace
    // the previously attached bitmap, which this object owns and deletes.
    if (m_hSavedBitmap)
        DeleteObject(previous);
    else
        m_hSavedBitmap = previous;
    m_hBitmap = bitmap;
    ReadDescription();
    DropMask();
}

void TBitmapTbl::CopyFromDC(HDC source, HDC compatible)
{
    // Clear runs before the source is read, so the source must be a DC this object does not own;
    // Assign skips self-copies for that reason.
    Clear();
    BITMAP sourceInfo{};
    // The size is taken from whichever bitmap is currently selected into the source DC.
    GetObject(GetCurrentObject(source, OBJ_BITMAP), sizeof sourceInfo, &sourceInfo);

    m_hdcBitmap = CreateCompatibleDC(compatible);
    if (!m_hdcBitmap)
        FailCreation("TBitmapTbl::CopyFromDC:");
    m_hBitmap = CreateCompatibleBitmap(compatible, sourceInfo.bmWidth, sourceInfo.bmHeight);
    if (!m_hBitmap)
        FailCreation("TBitmapTbl::CopyFromDC:");
    SelectImage();
    ::BitBlt(m_hdcBitmap, 0, 0, sourceInfo.bmWidth, sourceInfo.bmHeight, source, 0, 0, SRCCOPY);
}

void TBitmapTbl::CopyMaskOf(const TBitmapTbl& source)
{
    // The mask is rebuilt from this object's copied pixels with the source's transparent colour
    // rather than copying the mask's bits.
    if (source.m_Transparent)
        CreateMask(source.m_TransparentColor);
}

void TBitmapTbl::Assign(const TBitmapTbl& source)
{
    if (&source == this)
        return;
    // A source with neither a DC nor a bitmap copies nothing, so this picture stays; only the mask
    // step runs.
    if (source.m_hdcBitmap) {
        CopyFromDC(source.m_hdcBitmap, source.m_hdcBitmap);
    } else if (source.m_hBitmap) {
        // A source that has a bitmap but no DC gets its bitmap selected into a GdiScope memory DC,
        // so CopyFromDC can read it through a DC.
        GdiScope::TMemoryDC holder(m_hdcBitmap);
        holder.Select(source.m_hBitmap);
        CopyFromDC(holder.Get(), holder.Get());
    }
    CopyMaskOf(source);
}

void TBitmapTbl::AssignWithDC(const TBitmapTbl& source, HDC compatible)
{
    if (&source == this)
        return;
    CopyFromDC(source.m_hdcBitmap, compatible);
    CopyMaskOf(source);
}

void TBitmapTbl::SetTransparent(bool on)
{
    if (on == m_Transparent)
        return;
    // The bottom-left pixel is at y = height - 1; its colour becomes transparent.
    if (on)
        CreateMask(GetPixel(0, GetHeight() - 1));
    else
        DropMask();
}

void TBitmapTbl::LoadFromResource(WORD id, HDC compatible, HMODULE module)
{
    Clear();
    HBITMAP loaded = LoadBitmapA(module, MAKEINTRESOURCEA(id));
    // A resource that cannot be loaded is reported as EUnknownFormat with the system's last error.
    if (!loaded)
        throw EUnknownFormat(static_cast<int>(GetLastError()), kCreateMethod);
    m_hBitmap = loaded;
    m_hdcBitmap = CreateCompatibleDC(compatible);
    if (!m_hdcBitmap)
        FailCreation(kCreateMethod);
    SelectImage();
}
