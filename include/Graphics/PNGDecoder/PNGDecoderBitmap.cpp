// The part of the decoder that makes the Windows bitmap.
#include "Graphics/PNGDecoder/PNGDecoder.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include <windows.h>

namespace {

// A DC of the display device, deleted at the end of the scope.
class TDisplayDC {
public:
    TDisplayDC() : dc_(CreateDCA("DISPLAY", nullptr, nullptr, nullptr)) {}
    ~TDisplayDC()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    TDisplayDC(const TDisplayDC&) = delete;
    TDisplayDC& operator=(const TDisplayDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

}

// DecodeToImage has already reset the decoder before CreateBitmap runs, so a bitmap failure still
// leaves the decoder ready for another decode.
void PNGDecoder::DecodeFromMemory(const void* bytes, unsigned count, TBitmapTbl* target)
{
    png::TImage image;
    DecodeToImage(bytes, count, image);
    CreateBitmap(image, target);
}

void PNGDecoder::CreateBitmap(const png::TImage& image, TBitmapTbl* target)
{
    TDisplayDC display;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = LONG(image.width);
    // A negative height makes a top-down DIB, which matches TImage's order with its top row first.
    info.bmiHeader.biHeight = -LONG(image.height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    HBITMAP bitmap = nullptr;
    // Without a display DC, bitmap stays null and the same exception is thrown.
    if (display.Get())
        bitmap = CreateDIBitmap(display.Get(), &info.bmiHeader, CBM_INIT, image.pixels.data(), &info,
                                DIB_RGB_COLORS);
    if (!bitmap)
        throw png::EBase("Can't create bitmap");
    target->AttachBitmap(bitmap);
    if (image.transparent)
        target->CreateMask(RGB(image.red & 0xFF, image.green & 0xFF, image.blue & 0xFF));
}
