#pragma once
#include "vcl/Classes.h"
#include <windows.h>
#include <memory>

// A colour: 0x00BBGGRR, or a system colour (0x80000000 | COLOR_xxx).
using TColor = int;
constexpr TColor clSystemColor = static_cast<TColor>(0x80000000);
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
constexpr TColor clScrollBar = clSystemColor | COLOR_SCROLLBAR, clBackground = clSystemColor | COLOR_BACKGROUND,
                 clActiveCaption = clSystemColor | COLOR_ACTIVECAPTION, clMenu = clSystemColor | COLOR_MENU,
                 clWindow = clSystemColor | COLOR_WINDOW, clWindowFrame = clSystemColor | COLOR_WINDOWFRAME,
                 clMenuText = clSystemColor | COLOR_MENUTEXT, clWindowText = clSystemColor | COLOR_WINDOWTEXT,
                 clCaptionText = clSystemColor | COLOR_CAPTIONTEXT, clHighlight = clSystemColor | COLOR_HIGHLIGHT,
                 clHighlightText = clSystemColor | COLOR_HIGHLIGHTTEXT, clBtnFace = clSystemColor | COLOR_BTNFACE,
                 clBtnShadow = clSystemColor | COLOR_BTNSHADOW, clGrayText = clSystemColor | COLOR_GRAYTEXT,
                 clBtnText = clSystemColor | COLOR_BTNTEXT, clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT,
                 cl3DDkShadow = clSystemColor | COLOR_3DDKSHADOW, cl3DLight = clSystemColor | COLOR_3DLIGHT,
                 clInfoText = clSystemColor | COLOR_INFOTEXT, clInfoBk = clSystemColor | COLOR_INFOBK;

// The RGB value of a colour, system colours looked up.
COLORREF ColorToRGB(TColor color);

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int; // TFontStyle flags

// A logical font; the GDI font is made on first use of Handle() and again after a change.
class TFont : public TObject {
public:
    TFont();
    ~TFont() override;

    AnsiString Name() const { return name_; }
    void SetName(const AnsiString& name);
    // Character height in pixels; negative: without the internal leading (as in LOGFONT).
    int Height() const { return height_; }
    void SetHeight(int height);
    // Size in points (at the screen's resolution).
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    BYTE Charset() const { return charset_; }
    void SetCharset(BYTE charset);
    // The angle of the text line in tenths of a degree, counter-clockwise (LOGFONT escapement).
    int Orientation() const { return orientation_; }
    void SetOrientation(int tenths);

    void Assign(const TFont& other);
    HFONT Handle();

    // Called after every change.
    TNotifyEvent OnChange;

private:
    void Changed();

    AnsiString name_;
    int height_;
    TFontStyles style_ = 0;
    TColor color_ = clWindowText;
    BYTE charset_ = RUSSIAN_CHARSET;
    int orientation_ = 0;
    HFONT handle_ = nullptr;
};

enum TPenStyle { psSolid = PS_SOLID, psDash = PS_DASH, psDot = PS_DOT, psDashDot = PS_DASHDOT, psClear = PS_NULL };
enum TBrushStyle { bsSolid, bsClear };
// How FloodFill finds its area: the pixels of the given colour, or all up to a border of it.
enum TFillStyle { fsSurface, fsBorder };

class TPen : public TObject {
public:
    ~TPen() override;
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    HPEN Handle();
private:
    void Reset();
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    HPEN handle_ = nullptr;
};

class TBrush : public TObject {
public:
    ~TBrush() override;
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    HBRUSH Handle();
private:
    void Reset();
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    HBRUSH handle_ = nullptr;
};

class TBitmap;

// Drawing on a device context it does not own. Pen, brush and font are selected when a
// drawing call needs them; what they replaced is put back when the canvas lets the DC go.
class TCanvas : public TObject {
public:
    TCanvas() = default;
    explicit TCanvas(HDC dc) { SetHandle(dc); }
    ~TCanvas() override;

    HDC Handle() const { return dc_; }
    // Takes another DC (nullptr: none), restoring the objects selected into the previous one.
    void SetHandle(HDC dc);

    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }
    TFont* Font() { return &font_; }

    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const TRect& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void Ellipse(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Fills with the brush from the point: the area of that colour, or up to a border of it.
    void FloodFill(int x, int y, TColor color, TFillStyle style);
    // Text in the font, its colour, and the brush as background (transparent with bsClear).
    void TextOut(int x, int y, const AnsiString& text);
    void TextRect(const TRect& rect, int x, int y, const AnsiString& text);
    // Text laid out in the rectangle with DrawText's format flags (DT_CENTER, DT_WORDBREAK, ...).
    void TextRect(TRect& rect, const AnsiString& text, UINT format);
    int TextWidth(const AnsiString& text);
    int TextHeight(const AnsiString& text);
    // The DC's text alignment (TA_ flags) for TextOut; returns the previous one.
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(dc_, align); }
    void Draw(int x, int y, TBitmap* bitmap);
    void StretchDraw(const TRect& rect, TBitmap* bitmap);
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

private:
    void UsePen();
    void UseBrush();
    void UseFont();
    void Restore();

    HDC dc_ = nullptr;
    TPen pen_;
    TBrush brush_;
    TFont font_;
    HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr, oldFont_ = nullptr;
};

// A device-dependent bitmap of the screen's format with a canvas over a memory DC.
class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    // Makes a new picture of that size, cleared to white.
    void SetSize(int width, int height);
    bool Empty() const { return bitmap_ == nullptr; }
    HBITMAP Handle() const { return bitmap_; }
    // Loads a BMP file; EOSError when it cannot be read.
    void LoadFromFile(const AnsiString& fileName);
    // Loads a BITMAP resource of the module; EOSError when it has none of that number.
    void LoadFromResourceID(HINSTANCE instance, int id);
    void Assign(const TBitmap& other);
    TCanvas* Canvas() { return &canvas_; }

private:
    void Attach(HBITMAP bitmap);

    int width_ = 0, height_ = 0;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    TCanvas canvas_;
};

// What TImage shows: a bitmap.
class TPicture : public TObject {
public:
    TBitmap* Bitmap() { return &bitmap_; }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    void LoadFromFile(const AnsiString& fileName) { bitmap_.LoadFromFile(fileName); }
private:
    TBitmap bitmap_;
};
