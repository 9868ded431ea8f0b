/*
 * Builds the test skin and the helpers the table tests compare against: colour patterns, a white
 * GDI reference bitmap, point sets taken from captures, measuring fonts, and a form that shows a
 * copy of a skin bitmap. TableSkinFolder::SetUp appends patterned strip, state and bubble pictures
 * to records of the standard look, writes them as the skin "Test" and opens a TPictureCard on it.
 * Tests draw through that card into a TImageForm. They then compare Points of its capture with the
 * Points of a TReference drawn by plain GDI, so both sides reduce to sets of coordinates.
 */
#include "TableTestKit.h"

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "support/TestEnv.h"

namespace tablekit {

uint32_t StripColour(int kind, int x, int y)
{
    // The pattern is 0xRRGGBB. For example StripColour(1, 13, 2) gives 65 % 64 = 1, so 0x41, then
    // 0x80 + 6 = 0x86, then 0xC0, which makes 0x4186C0. The two kinds differ only in the low byte.
    return uint32_t(0x40 + (x * 5) % 0x40) << 16 | uint32_t(0x80 + (y * 3) % 0x40) << 8 | uint32_t(kind ? 0xC0 : 0xA0);
}

uint32_t StateInside(int frame)
{
    // For frame 2, (0x20 + 0x08) << 8 = 0x2800, ORed into 0x20C000, gives 0x20E800.
    return 0x20C000u | uint32_t(0x10 * frame + 0x08) << 8;
}

uint32_t BubbleColour(int x, int y)
{
    return uint32_t(0xA0 + (x * 3) % 0x40) << 16 | uint32_t(0xC0 + (y * 5) % 0x30) << 8 | 0x60u;
}

// The negative height makes the DIB top-down, so bits_[y * width + x] is row y counted from the
// top. Each 32-bit pixel reads as 0x00RRGGBB.
TReference::TReference(int width, int height) : width_(width), height_(height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bits_ = static_cast<const uint32_t*>(bits);
    // saved_ keeps the DC's original bitmap so the destructor can select it back before deleting
    // the DIB.
    saved_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    // Starting white means untouched pixels match neither black nor the extra-text grey.
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

TReference::~TReference()
{
    SelectObject(dc_, saved_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

COLORREF TReference::At(int x, int y) const
{
    // GDI may batch drawing calls, so they are flushed before the DIB memory is read directly.
    GdiFlush();
    const uint32_t p = bits_[y * width_ + x];
    return RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF);
}

TPoints TReference::Points(COLORREF colour, const RECT& within) const
{
    TPoints points;
    // Negative starts are clamped to 0 and ends to the bitmap size, so a rectangle reaching past
    // the bitmap reads only pixels inside it.
    for (int y = std::max(0, int(within.top)); y < within.bottom && y < height_; ++y)
        for (int x = std::max(0, int(within.left)); x < within.right && x < width_; ++x)
            if (At(x, y) == colour)
                points.insert({x, y});
    return points;
}

TPoints Points(const testenv::Capture& shot, COLORREF colour, const RECT& within)
{
    TPoints points;
    for (int y = std::max(0, int(within.top)); y < within.bottom && y < shot.height; ++y)
        for (int x = std::max(0, int(within.left)); x < within.right && x < shot.width; ++x)
            if (shot.At(x, y) == colour)
                points.insert({x, y});
    return points;
}

TTestFont::TTestFont(const char* face, int height, int escapement, int weight)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    // Orientation is set equal to escapement, so the characters turn along with the baseline.
    lf.lfOrientation = escapement;
    lf.lfWeight = weight;
    lf.lfCharSet = RUSSIAN_CHARSET;
    // lstrcpynA copies at most LF_FACESIZE - 1 characters and always terminates the face name.
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    font_ = CreateFontIndirectA(&lf);
}

SIZE TTestFont::Extent(const wchar_t* text) const
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{0, 0};
    // If the measurement fails, the size stays 0,0.
    GetTextExtentPoint32W(dc, text, int(wcslen(text)), &size);
    SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

TImageForm::TImageForm(TBitmapTbl& picture)
{
    Application->Initialize();
    form_ = new TForm(nullptr);
    form_->SetBorderStyle(bsNone);
    // The borderless form and its image are both exactly the picture's size at 0,0, so image
    // coordinates equal bitmap coordinates.
    form_->SetBounds(0, 0, picture.GetWidth(), picture.GetHeight());
    image_ = new TImage(form_);
    image_->SetParent(form_);
    image_->SetBounds(0, 0, picture.GetWidth(), picture.GetHeight());
    TBitmap* bitmap = image_->Picture()->Bitmap();
    bitmap->SetSize(picture.GetWidth(), picture.GetHeight());
    // The skin bitmap is copied into the image's own bitmap, so drawing on the form never touches
    // the picture card's bitmap.
    BitBlt(bitmap->Canvas()->Handle(), 0, 0, picture.GetWidth(), picture.GetHeight(), picture.GetBitmapDC(), 0, 0,
           SRCCOPY);
    form_->Show();
    // HWND_TOPMOST keeps other windows from overlapping the form, without moving or resizing it.
    SetWindowPos(form_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

TImageForm::~TImageForm()
{
    // The image is owned by the form, so deleting the form deletes the image too.
    delete form_;
}

testenv::Capture TImageForm::Shot(const std::string& screenshot)
{
    image_->Repaint();
    // Pumping messages for 150 ms lets the repaint finish before the screenshot is saved and the
    // window captured.
    testenv::Pump(150);
    testenv::SaveScreenshot(image_->Handle(), screenshot);
    return testenv::CaptureWindow(image_->Handle());
}

void TableSkinFolder::SetUp()
{
    // The base SetUp runs first; these records and AddSkin rely on what it prepares.
    PrefSkinFolder::SetUp();
    using skinfiles::MakeBmp;
    using skinfiles::MakePicture;
    prefskin::Bytes data;
    for (int id : {0, 1, 6, 10}) {
        const prefskin::Bytes record = prefskin::ElementRecord(standard_, id);
        data.insert(data.end(), record.begin(), record.end());
    }
    auto add = [&data](const char* name, const std::vector<int16_t>& args, const skinfiles::TPicture& picture) {
        const prefskin::Bytes record = prefskin::SkinRecord(name, args, MakeBmp(picture));
        data.insert(data.end(), record.begin(), record.end());
    };
    // The eight arguments are the text rectangle and then the state rectangle, the same values the
    // strip tests set.
    add("STRIP_HORIZONTAL", {30, 5, 195, 25, 5, 5, 25, 25},
        MakePicture(200, 30, [](unsigned x, unsigned y) { return StripColour(1, int(x), int(y)); }));
    add("STRIP_VERTICAL", {5, 30, 25, 195, 5, 5, 25, 25},
        MakePicture(30, 200, [](unsigned x, unsigned y) { return StripColour(0, int(x), int(y)); }));
    // The state picture holds nine 16-pixel frames side by side. At x = 21, fx = 5 and the frame
    // is 1, so its inner colour is StateInside(1); the 3-pixel border of each frame is the key
    // colour.
    add("STATE", {kStateSize, kStateSize}, MakePicture(kStateSize * 9, kStateSize, [](unsigned x, unsigned y) {
            const unsigned fx = x % kStateSize;
            if (fx < 3 || fx >= kStateSize - 3 || y < 3 || y >= kStateSize - 3)
                return kStateKey;
            return StateInside(int(x / kStateSize));
        }));
    add("SPEECH_DOWN_LEFT", {8, 6, 112, 48},
        MakePicture(120, 60, [](unsigned x, unsigned y) { return BubbleColour(int(x), int(y)); }));
    AddSkin("test.dat", data);
    // The card opens the skin named "Test" from the catalogue the base fixture wrote.
    pictures_ = std::make_unique<TPictureCard>(catalogue_.c_str(), "Test");
}

}
