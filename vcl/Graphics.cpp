/*
 * GDI drawing objects. Fonts, pens and brushes build their handles from their settings on the
 * first Handle() call and delete them on any change. The canvas selects them into its DC just
 * before each drawing call and remembers the DC's original objects, putting them back when its DC
 * changes or it is destroyed. The bitmap owns a memory DC with its bitmap selected and a canvas
 * over it.
 */
#include "vcl/Graphics.h"
#include <algorithm>

COLORREF ColorToRGB(TColor color)
{
    // A system colour has the flag bit set and the GetSysColor index in its low byte; other values
    // keep only their low 24 RGB bits.
    if (color & clSystemColor)
        return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color) & 0xFFFFFF;
}

namespace {
int ScreenDpi()
{
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    // 96 when the screen DPI cannot be read.
    return dpi > 0 ? dpi : 96;
}

template <class H>
void DeleteHandle(H& handle)
{
    // Clears the handle as well, so repeated calls do nothing.
    if (handle)
        DeleteObject(handle);
    handle = nullptr;
}
}

// ---- TFont

TFont::TFont() : name_("MS Sans Serif"), height_(-11) {}

TFont::~TFont() { DeleteHandle(handle_); }

void TFont::Changed()
{
    // The next Handle() builds a new font from the settings.
    DeleteHandle(handle_);
    OnChange(this);
}

void TFont::SetName(const AnsiString& name)
{
    // Setting the current value rebuilds nothing and fires no OnChange.
    if (name != name_) { name_ = name; Changed(); }
}

void TFont::SetHeight(int height)
{
    if (height != height_) { height_ = height; Changed(); }
}

// Height -11 at 96 DPI: MulDiv(-11, 72, 96) rounds -8.25 to -8, so 8 points.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenDpi()); }

// 10 points at 96 DPI give height -13 (13.33 rounded).
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenDpi(), 72)); }

void TFont::SetStyle(TFontStyles style)
{
    if (style != style_) { style_ = style; Changed(); }
}

void TFont::SetColor(TColor color)
{
    if (color != color_) { color_ = color; Changed(); }
}

void TFont::SetCharset(BYTE charset)
{
    if (charset != charset_) { charset_ = charset; Changed(); }
}

void TFont::SetOrientation(int tenths)
{
    if (tenths != orientation_) { orientation_ = tenths; Changed(); }
}

void TFont::Assign(const TFont& other)
{
    if (&other == this)
        return;
    name_ = other.name_;
    height_ = other.height_;
    style_ = other.style_;
    color_ = other.color_;
    charset_ = other.charset_;
    orientation_ = other.orientation_;
    // Fires one change even when nothing differed.
    Changed();
}

HFONT TFont::Handle()
{
    if (!handle_)
    {
        LOGFONTA lf{};
        lf.lfHeight = height_;
        // Both in tenths of a degree, so baseline and glyphs rotate together.
        lf.lfEscapement = orientation_;
        lf.lfOrientation = orientation_;
        lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style_ & fsItalic) != 0;
        lf.lfUnderline = (style_ & fsUnderline) != 0;
        lf.lfStrikeOut = (style_ & fsStrikeOut) != 0;
        lf.lfCharSet = charset_;
        lf.lfQuality = DEFAULT_QUALITY;
        lstrcpynA(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
        handle_ = CreateFontIndirectA(&lf);
    }
    return handle_;
}

// ---- TPen, TBrush

TPen::~TPen() { Reset(); }
void TPen::Reset() { DeleteHandle(handle_); }
void TPen::SetColor(TColor color) { if (color != color_) { color_ = color; Reset(); } }
void TPen::SetWidth(int width) { if (width != width_) { width_ = width; Reset(); } }
void TPen::SetStyle(TPenStyle style) { if (style != style_) { style_ = style; Reset(); } }

HPEN TPen::Handle()
{
    if (!handle_)
        handle_ = CreatePen(style_, width_, ColorToRGB(color_));
    return handle_;
}

TBrush::~TBrush() { Reset(); }
void TBrush::Reset() { DeleteHandle(handle_); }
void TBrush::SetColor(TColor color) { if (color != color_) { color_ = color; Reset(); } }
void TBrush::SetStyle(TBrushStyle style) { if (style != style_) { style_ = style; Reset(); } }

HBRUSH TBrush::Handle()
{
    if (!handle_)
        handle_ = style_ == bsClear ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(ColorToRGB(color_));
    return handle_;
}

// ---- TCanvas

TCanvas::~TCanvas() { Restore(); }

void TCanvas::Restore()
{
    if (!dc_)
        return;
    if (oldPen_) SelectObject(dc_, oldPen_);
    if (oldBrush_) SelectObject(dc_, oldBrush_);
    if (oldFont_) SelectObject(dc_, oldFont_);
    oldPen_ = oldBrush_ = oldFont_ = nullptr;
}

void TCanvas::SetHandle(HDC dc)
{
    Restore();
    dc_ = dc;
}

// Each Use* first puts the original object back, so that a pen, brush or font changed since
// it was selected can be deleted, then selects the current one.
void TCanvas::UsePen()
{
    if (oldPen_) SelectObject(dc_, oldPen_);
    HGDIOBJ previous = SelectObject(dc_, pen_.Handle());
    // Only the first selection keeps its previous object, the DC's original.
    if (!oldPen_) oldPen_ = previous;
}

void TCanvas::UseBrush()
{
    if (oldBrush_) SelectObject(dc_, oldBrush_);
    HGDIOBJ previous = SelectObject(dc_, brush_.Handle());
    if (!oldBrush_) oldBrush_ = previous;
}

void TCanvas::UseFont()
{
    if (oldFont_) SelectObject(dc_, oldFont_);
    HGDIOBJ previous = SelectObject(dc_, font_.Handle());
    if (!oldFont_) oldFont_ = previous;
    SetTextColor(dc_, ColorToRGB(font_.Color()));
    // A clear brush leaves the text background transparent; otherwise the brush colour fills
    // behind the glyphs.
    if (brush_.Style() == bsClear)
        SetBkMode(dc_, TRANSPARENT);
    else
    {
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, ColorToRGB(brush_.Color()));
    }
}

void TCanvas::FillRect(const TRect& rect)
{
    // The brush handle is used without selecting it; a clear brush fills nothing.
    if (brush_.Style() != bsClear)
        ::FillRect(dc_, &rect, brush_.Handle());
}

// The frame is one pixel wide and drawn with the brush, not the pen.
void TCanvas::FrameRect(const TRect& rect)
{
    ::FrameRect(dc_, &rect, brush_.Handle());
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    UsePen();
    UseBrush();
    ::Rectangle(dc_, left, top, right, bottom);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    UsePen();
    UseBrush();
    ::Ellipse(dc_, left, top, right, bottom);
}

// Only moves the current position; no pen is selected.
void TCanvas::MoveTo(int x, int y) { MoveToEx(dc_, x, y, nullptr); }

void TCanvas::LineTo(int x, int y)
{
    UsePen();
    ::LineTo(dc_, x, y);
}

void TCanvas::FloodFill(int x, int y, TColor color, TFillStyle style)
{
    UseBrush();
    // fsSurface fills the area of that colour; otherwise the fill stops at a border of that
    // colour.
    ExtFloodFill(dc_, x, y, ColorToRGB(color), style == fsSurface ? FLOODFILLSURFACE : FLOODFILLBORDER);
}

void TCanvas::TextOut(int x, int y, const AnsiString& text)
{
    UseFont();
    ::TextOutA(dc_, x, y, text.c_str(), text.Length());
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const AnsiString& text)
{
    UseFont();
    // Clips to rect, and with a non-clear brush fills it with the background colour first.
    const UINT options = ETO_CLIPPED | (brush_.Style() == bsClear ? 0 : ETO_OPAQUE);
    ExtTextOutA(dc_, x, y, options, &rect, text.c_str(), text.Length(), nullptr);
}

void TCanvas::TextRect(TRect& rect, const AnsiString& text, UINT format)
{
    UseFont();
    DrawTextA(dc_, text.c_str(), text.Length(), &rect, format);
}

int TCanvas::TextWidth(const AnsiString& text)
{
    UseFont();
    SIZE size{};
    GetTextExtentPoint32A(dc_, text.c_str(), text.Length(), &size);
    return size.cx;
}

int TCanvas::TextHeight(const AnsiString& text)
{
    UseFont();
    SIZE size{};
    // Empty text is measured as "W", so it still reports a line height.
    GetTextExtentPoint32A(dc_, text.IsEmpty() ? "W" : text.c_str(), std::max(1, text.Length()), &size);
    return size.cy;
}

void TCanvas::Draw(int x, int y, TBitmap* bitmap)
{
    // Copies at the bitmap's own size; a null or empty bitmap draws nothing.
    if (bitmap && !bitmap->Empty())
        BitBlt(dc_, x, y, bitmap->Width(), bitmap->Height(), bitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TCanvas::StretchDraw(const TRect& rect, TBitmap* bitmap)
{
    if (!bitmap || bitmap->Empty())
        return;
    SetStretchBltMode(dc_, COLORONCOLOR);
    StretchBlt(dc_, rect.left, rect.top, rect.Width(), rect.Height(), bitmap->Canvas()->Handle(), 0, 0,
               bitmap->Width(), bitmap->Height(), SRCCOPY);
}

TColor TCanvas::Pixel(int x, int y) const { return static_cast<TColor>(GetPixel(dc_, x, y)); }

void TCanvas::SetPixel(int x, int y, TColor color) { ::SetPixel(dc_, x, y, ColorToRGB(color)); }

// ---- TBitmap

TBitmap::TBitmap()
{
    // A memory DC compatible with the screen; Attach selects the bitmap into it.
    dc_ = CreateCompatibleDC(nullptr);
    canvas_.SetHandle(dc_);
}

TBitmap::~TBitmap()
{
    canvas_.SetHandle(nullptr);
    Attach(nullptr);
    DeleteDC(dc_);
}

void TBitmap::Attach(HBITMAP bitmap)
{
    // The canvas lets go first and the DC gets its original bitmap back before the old one is
    // deleted; nullptr leaves an empty 0x0 bitmap.
    canvas_.SetHandle(nullptr);
    if (oldBitmap_)
        SelectObject(dc_, oldBitmap_);
    oldBitmap_ = nullptr;
    DeleteHandle(bitmap_);
    bitmap_ = bitmap;
    width_ = height_ = 0;
    if (bitmap_)
    {
        BITMAP info{};
        GetObjectA(bitmap_, sizeof info, &info);
        width_ = info.bmWidth;
        height_ = info.bmHeight;
        oldBitmap_ = SelectObject(dc_, bitmap_);
    }
    canvas_.SetHandle(dc_);
}

void TBitmap::SetSize(int width, int height)
{
    // A non-positive size empties the bitmap.
    if (width <= 0 || height <= 0)
    {
        Attach(nullptr);
        return;
    }
    HDC screen = GetDC(nullptr);
    // Made compatible with the screen, since a fresh memory DC would give a monochrome bitmap.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    if (!bitmap)
        throw EOutOfMemory();
    Attach(bitmap);
    // A new bitmap starts white.
    RECT all{0, 0, width, height};
    ::FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void TBitmap::LoadFromFile(const AnsiString& fileName)
{
    HANDLE image = LoadImageA(nullptr, fileName.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    if (!image)
        RaiseLastOSError(("Cannot load bitmap \"" + fileName + "\"").c_str());
    Attach(static_cast<HBITMAP>(image));
}

void TBitmap::LoadFromResourceID(HINSTANCE instance, int id)
{
    HANDLE image = LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!image)
        RaiseLastOSError(("Cannot load bitmap resource " + IntToStr(id)).c_str());
    Attach(static_cast<HBITMAP>(image));
}

void TBitmap::Assign(const TBitmap& other)
{
    if (&other == this)
        return;
    if (other.Empty())
    {
        Attach(nullptr);
        return;
    }
    // A same-size bitmap of its own receives the pixels, so the two share no handle.
    SetSize(other.width_, other.height_);
    BitBlt(dc_, 0, 0, width_, height_, other.dc_, 0, 0, SRCCOPY);
}
