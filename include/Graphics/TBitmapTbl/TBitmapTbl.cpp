#include "Graphics/TBitmapTbl/TBitmapTbl.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Graphics/GdiScope/GdiScope.h"
#include "vcl/MessageBox.h"

namespace {

const char* const kLoadMethod = "TBitmapTbl::LoadFromMemory:";
const char* const kCreateMethod = "TBitmapTbl::CreateBitmap:";

const unsigned kFileHeaderSize = 14;
const unsigned kInfoHeaderSize = 40;
const unsigned kMinimumFileSize = 58;

std::uint32_t ReadU32(const unsigned char* at)
{
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Checks the headers, palette and pixel rows of a BMP file against the bytes that are there,
// so that no bitmap is ever made from a read past the end. Returns the info header.
BITMAPINFOHEADER CheckBmpBytes(const unsigned char* bytes, unsigned size)
{
    if (size < kMinimumFileSize)
        throw EUnknownFormat(0, kLoadMethod);
    if (bytes[0] != 'B' || bytes[1] != 'M')
        throw ENotBitmapFile(0, kLoadMethod);

    BITMAPINFOHEADER info;
    std::memcpy(&info, bytes + kFileHeaderSize, sizeof info);
    if (info.biSize != kInfoHeaderSize || info.biCompression != BI_RGB)
        throw EUnknownFormat(0, kLoadMethod);

    const int bits = info.biBitCount;
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (info.biWidth <= 0 || info.biHeight == 0 || info.biPlanes != 1 || !knownDepth)
        throw EUnknownFormat(0, kLoadMethod);

    std::uint64_t paletteEntries = info.biClrUsed;
    if (bits <= 8) {
        const std::uint64_t maxEntries = std::uint64_t(1) << bits;
        if (paletteEntries > maxEntries)
            throw EUnknownFormat(0, kLoadMethod);
        if (paletteEntries == 0)
            paletteEntries = maxEntries;
    }
    const std::uint64_t headersEnd = kFileHeaderSize + kInfoHeaderSize;
    if (headersEnd + paletteEntries * sizeof(RGBQUAD) > size)
        throw EUnknownFormat(0, kLoadMethod);

    const std::uint64_t offset = ReadU32(bytes + 10);
    const std::uint64_t rowBytes = (std::uint64_t(info.biWidth) * bits + 31) / 32 * 4;
    const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(info.biHeight)));
    if (offset < headersEnd || offset > size || rowBytes * rows > size - offset)
        throw EUnknownFormat(0, kLoadMethod);
    return info;
}

// Puts the DC's own bitmap back, deletes the DC and the bitmap, and forgets all three.
void FreeMemoryDC(HDC& dc, HBITMAP& bitmap, HGDIOBJ& saved)
{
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
    m_hSavedBitmap = SelectObject(m_hdcBitmap, m_hBitmap);
    ReadDescription();
}

void TBitmapTbl::FailCreation(const char* method)
{
    const int error = static_cast<int>(GetLastError());
    Clear();
    throw ECantCreateBitmap(error, method);
}

void TBitmapTbl::ReadDescription()
{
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
    SetBkColor(m_hdcBitmap, colour);
    const BOOL copied = ::BitBlt(m_hdcMask, 0, 0, width, height, m_hdcBitmap, 0, 0, SRCCOPY);
    m_Transparent = copied != FALSE;
    return copied;
}

void TBitmapTbl::LoadFromMemory(const void* bytes, unsigned size, HDC reference)
{
    if (!bytes)
        return;
    Clear();
    const unsigned char* data = static_cast<const unsigned char*>(bytes);
    const BITMAPINFOHEADER info = CheckBmpBytes(data, size);

    m_hdcBitmap = CreateCompatibleDC(nullptr);
    if (!m_hdcBitmap)
        FailCreation(kLoadMethod);
    m_hBitmap = CreateDIBitmap(reference, &info, CBM_INIT, data + ReadU32(data + 10),
                               reinterpret_cast<const BITMAPINFO*>(data + kFileHeaderSize), DIB_RGB_COLORS);
    if (!m_hBitmap)
        FailCreation(kLoadMethod);
    m_hSavedBitmap = SelectObject(m_hdcBitmap, m_hBitmap);

    m_Info = BITMAP{};
    m_Info.bmWidth = info.biWidth;
    m_Info.bmHeight = std::abs(static_cast<int>(info.biHeight));
    m_Info.bmPlanes = info.biPlanes;
    m_Info.bmBitsPixel = info.biBitCount;
    m_Info.bmWidthBytes = info.biBitCount / 8 * info.biWidth;
}

void TBitmapTbl::LoadFromFile(const str::IString& path)
{
    Clear();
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
    if (bitmap == m_hBitmap) {
        ReadDescription();
        DropMask();
        return;
    }
    if (!m_hdcBitmap)
        m_hdcBitmap = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(m_hdcBitmap, bitmap);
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
    Clear();
    BITMAP sourceInfo{};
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
    if (source.m_Transparent)
        CreateMask(source.m_TransparentColor);
}

void TBitmapTbl::Assign(const TBitmapTbl& source)
{
    if (&source == this)
        return;
    if (source.m_hdcBitmap) {
        CopyFromDC(source.m_hdcBitmap, source.m_hdcBitmap);
    } else if (source.m_hBitmap) {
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
    if (on)
        CreateMask(GetPixel(0, GetHeight() - 1));
    else
        DropMask();
}

void TBitmapTbl::LoadFromResource(WORD id, HDC compatible, HMODULE module)
{
    Clear();
    HBITMAP loaded = LoadBitmapA(module, MAKEINTRESOURCEA(id));
    if (!loaded)
        throw EUnknownFormat(static_cast<int>(GetLastError()), kCreateMethod);
    m_hBitmap = loaded;
    m_hdcBitmap = CreateCompatibleDC(compatible);
    if (!m_hdcBitmap)
        FailCreation(kCreateMethod);
    SelectImage();
}
