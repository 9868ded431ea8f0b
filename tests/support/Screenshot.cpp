/*
 * Turns what GDI draws, or what the screen shows, into a Capture of 32-bit pixels, and can save
 * one as a PNG. DrawnPixels does the work: it paints into a top-down DIB section and copies its
 * bytes. CaptureWindow paints by copying from the screen, and CaptureClient cuts the client area
 * out of that copy. The PNG file is built by hand from uncompressed zlib blocks.
 */
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace testenv {
namespace {

uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0)
{
    // CRC-32 with the reflected polynomial 0xEDB88320, inverted before and after; crc carries a
    // running value over, 0 to start.
    crc = ~crc;
    while (n--) {
        crc ^= *p++;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    // The CRC covers type and data but not the length before them, hence start is taken after the
    // length.
    Put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks: no compression needed for test pictures.
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> z{0x78, 0x01};
    size_t pos = 0;
    do {
        // A stored block holds at most 65535 bytes: 70000 bytes become blocks of 65535 and 4465,
        // only the last marked final.
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        // LEN and its one's complement NLEN, both low byte first as deflate stores them.
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // The Adler-32 of the uncompressed bytes ends the stream, big-endian.
    Put32(z, (b << 16) | a);
    return z;
}

bool WritePng(const std::string& path, const Capture& cap)
{
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(cap.height) * (cap.width * 3 + 1));
    for (int y = 0; y < cap.height; ++y) {
        // Each row starts with filter type 0 (none), then red, green, blue per pixel.
        raw.push_back(0);
        for (int x = 0; x < cap.width; ++x) {
            COLORREF c = cap.At(x, y);
            raw.push_back(GetRValue(c));
            raw.push_back(GetGValue(c));
            raw.push_back(GetBValue(c));
        }
    }
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(cap.width));
    Put32(ihdr, static_cast<uint32_t>(cap.height));
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace all 0.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", ZlibStored(raw));
    Chunk(png, "IEND", {});
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // True only if the file opened and the write succeeded.
    return static_cast<bool>(f);
}

}

COLORREF Capture::At(int x, int y) const
{
    // A pixel string of any other size, as after a failed capture, also gives CLR_INVALID.
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.size() != size_t(width) * size_t(height) * 4)
        return CLR_INVALID;
    const auto* p = reinterpret_cast<const uint8_t*>(pixels.data()) + (static_cast<size_t>(y) * width + x) * 4;
    // The DIB holds blue, green, red and an unused byte per pixel.
    return RGB(p[2], p[1], p[0]);
}

Capture DrawnPixels(int width, int height, const std::function<void(HDC)>& paint)
{
    Capture cap;
    if (width <= 0 || height <= 0)
        return cap;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    // A negative height makes the rows top-down, so row 0 is the top, as At reads it.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp) {
        HGDIOBJ old = SelectObject(mem, bmp);
        paint(mem);
        // GDI may batch drawing; the flush makes sure it has reached the bits before they are
        // copied.
        GdiFlush();
        cap.width = width;
        cap.height = height;
        // Copied while the bitmap still exists, since the bits go with DeleteObject.
        cap.pixels.assign(static_cast<const char*>(bits), static_cast<size_t>(width) * height * 4);
        SelectObject(mem, old);
        DeleteObject(bmp);
    }
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return cap;
}

Capture CaptureWindow(HWND wnd)
{
    RECT r{};
    if (wnd) {
        if (!GetWindowRect(wnd, &r))
            return Capture();
    } else
        r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The copy comes from the screen, so anything covering the window there is captured too.
    return DrawnPixels(r.right - r.left, r.bottom - r.top, [&](HDC dc) {
        HDC screen = GetDC(nullptr);
        BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

Capture CaptureClient(HWND wnd)
{
    const Capture whole = CaptureWindow(wnd);
    RECT window{}, client{};
    GetWindowRect(wnd, &window);
    GetClientRect(wnd, &client);
    POINT origin{0, 0};
    ClientToScreen(wnd, &origin);
    // The client origin's offset from the window's top-left corner, that is, the border and
    // caption.
    const int dx = origin.x - window.left;
    const int dy = origin.y - window.top;
    Capture inner;
    // A client area that does not fit inside the captured window gives an empty capture.
    if (whole.pixels.empty() || dx < 0 || dy < 0 || dx + client.right > whole.width || dy + client.bottom > whole.height)
        return inner;
    inner.width = client.right;
    inner.height = client.bottom;
    for (int y = 0; y < inner.height; ++y)
        inner.pixels += whole.pixels.substr((static_cast<size_t>(y + dy) * whole.width + dx) * 4,
                                            static_cast<size_t>(inner.width) * 4);
    return inner;
}

int CountColour(const Capture& capture, const RECT& area, COLORREF colour)
{
    int count = 0;
    // The rectangle is clipped to the capture; right and bottom are exclusive.
    for (int y = std::max(0, static_cast<int>(area.top)); y < area.bottom && y < capture.height; ++y)
        for (int x = std::max(0, static_cast<int>(area.left)); x < area.right && x < capture.width; ++x)
            count += capture.At(x, y) == colour ? 1 : 0;
    return count;
}

std::string SaveScreenshot(HWND wnd, const std::string& name)
{
    Capture cap = CaptureWindow(wnd);
    if (cap.pixels.empty())
        return std::string();
    // A name without a backslash goes to the screenshot folder; one with a backslash is used as
    // the path.
    std::string path = name.find('\\') == std::string::npos ? ScreenshotDir() + name : name;
    return WritePng(path, cap) ? path : std::string();
}

}
