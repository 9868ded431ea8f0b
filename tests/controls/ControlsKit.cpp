/*
 * Builds a skin file from generated pictures and loads it through the library's skin cache. Every
 * colour is distinct, so a pixel read from the screen tells which skin piece was drawn. Also holds
 * the helpers the control tests share: a host form, mouse messages, pointer moves, paint settling,
 * and pixel reads that map client, window and screen coordinates onto each other. The Await
 * helpers retry a pixel read until it matches or time runs out, because the screen lags behind the
 * painting.
 */
#include "ControlsKit.h"

#include "support/UserInput.h"
#include "support/SkinFiles.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

namespace ctltest {
namespace {

using skinfiles::TPicture;

// Pixels go row by row, three bytes each in R, G, B order; an 8 × 8 picture gives 192 bytes.
TPicture Paint(unsigned width, unsigned height, const std::function<COLORREF(int x, int y)>& colour)
{
    TPicture picture;
    picture.width = width;
    picture.height = height;
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const COLORREF c = colour(int(x), int(y));
            picture.rgb.insert(picture.rgb.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    return picture;
}

// A strip of equal cells side by side, row by row, each cell one colour.
TPicture Cells(int cellWidth, int cellHeight, int columns, int rows,
               const std::function<COLORREF(int column, int row)>& colour)
{
    // A pixel's cell is x / cellWidth and y / cellHeight; with 16-pixel cells, x = 35 is in column
    // 2.
    return Paint(cellWidth * columns, cellHeight * rows,
                 [&](int x, int y) { return colour(x / cellWidth, y / cellHeight); });
}

}

TSkinKit::TSkinKit()
{
    using W = skinfiles::TGfuWriter;
    W writer;
    writer.Title("Тестовый скин").Description("generated pictures of the controls");
    // The {-1} argument is passed the same way for every item.
    auto add = [&](TItem id, const char* name, bool png, const TPicture& picture) {
        writer.Item(id, name, png ? W::Png : W::Bmp, {-1},
                    png ? skinfiles::MakePng(picture) : skinfiles::MakeBmp(picture));
    };
    add(BorderStrip, "border", false, Cells(4, 4, 8, 1, [](int c, int) { return Colour::BorderPiece[c]; }));
    add(Tile, "tile", true, Paint(8, 8, [](int x, int) { return x < 4 ? Colour::TileLeft : Colour::TileRight; }));
    add(ButtonStrip, "button", false, Cells(80, 24, 1, 3, [](int, int r) { return Colour::ButtonLook[r]; }));
    // The round strip is 80 × 72: three 24-pixel rows, with magenta in the first 10 columns, which
    // CreateMask later makes transparent.
    add(RoundStrip, "round button", true, Paint(80, 72, [](int x, int y) {
            return x < 10 ? Colour::Transparent : Colour::ButtonLook[y / 24];
        }));
    add(ScrollStrip, "scroll bar", true, Cells(16, 16, 7, 1, [](int c, int) { return Colour::ScrollCell[c]; }));
    add(HeaderStrip, "header", false, Cells(8, 18, 3, 1, [](int c, int) { return Colour::HeaderCell[c]; }));
    add(CaptionStrip, "caption", true, Cells(8, 20, 3, 1, [](int c, int) { return Colour::CaptionCell[c]; }));
    add(SeparatorStrip, "separator", false, Cells(8, 2, 3, 1, [](int, int) { return Colour::Separator; }));
    add(ButtonBar, "button bar", true, Cells(8, 24, 3, 3, [](int, int r) { return Colour::ButtonLook[r]; }));

    char temp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, temp);
    // The process id and a per-process serial number keep kits from writing over each other's
    // file.
    static int serial = 0;
    path = std::string(temp) + "zarvo-controls-" + std::to_string(::GetCurrentProcessId()) + "-"
           + std::to_string(++serial) + ".gfu";
    writer.Write(path);
    skin = std::make_unique<TCustomSkin<TSkinItem>>();
    skin->SetCurrentSkinName(path.c_str());
    HDC screen = ::GetDC(nullptr);
    // Pictures can be read only after the resources are cached, so every Picture call comes after
    // this line.
    skin->CacheResources(screen, 0, 0);
    ::ReleaseDC(nullptr, screen);
    // The mask treats Colour::Transparent pixels of the round strip as see-through.
    Picture(RoundStrip)->CreateMask(Colour::Transparent);

    border.Bitmap = Picture(BorderStrip);
    border.PieceWidth = 4;
    border.PieceHeight = 4;
    border.Sides = TBorder::SideLeft | TBorder::SideRight | TBorder::SideTop | TBorder::SideBottom;
    thinBorder.Color = RGB(0, 0, 0);
    thinBorder.PieceWidth = 2;
    thinBorder.PieceHeight = 2;
    thinBorder.Sides = border.Sides;

    background.SetBitmap(Picture(Tile), 0);
    editBackground.SetBitmap(nullptr, Colour::EditBack);
    // Each image is set up with the cell size its item was generated with, for example 16 × 16 for
    // the scroll strip.
    scrollImage.SetImage(Picture(ScrollStrip), 0, 16, 16, 0);
    headerImage.SetImage(Picture(HeaderStrip), 0, 18, 8, 0);
    captionImage.SetImage(Picture(CaptionStrip), 0, 20, 8, 0);
    separatorImage.SetImage(Picture(SeparatorStrip), 0, 2, 8, 0);
    buttonImage.SetImage(Picture(ButtonBar), 0, 24, 8, 0);
}

TSkinKit::~TSkinKit()
{
    // The skin is released before its file is deleted.
    skin.reset();
    ::DeleteFileA(path.c_str());
}

TBitmapTbl* TSkinKit::Picture(TItem item)
{
    // A missing bitmap fails the test but is still returned, so callers may get null.
    TBitmapTbl* bitmap = skin->GetByID(item)->GetBitmap();
    EXPECT_NE(bitmap, nullptr) << "skin item " << item;
    return bitmap;
}

TButtonSkin TSkinKit::ButtonSkin(bool transparent)
{
    TButtonSkin skin;
    skin.Strip = Picture(transparent ? RoundStrip : ButtonStrip);
    skin.CellWidth = 80;
    skin.CellHeight = 24;
    skin.TextColor = RGB(255, 255, 255);
    skin.ShadowColor = RGB(0, 0, 0);
    skin.DisabledTextColor = RGB(160, 160, 160);
    skin.DisabledShadowColor = RGB(60, 60, 60);
    skin.Shadow = true;
    return skin;
}

THostForm::THostForm(int width, int height) : form_(new TForm(nullptr))
{
    form_->SetCaption("Элементы управления");
    form_->SetBounds(20, 20, width, height);
    form_->Show();
    Settle(form_->Handle());
}

THostForm::~THostForm()
{
    delete form_;
}

LRESULT SendMouse(HWND wnd, UINT msg, int x, int y, WPARAM keys)
{
    return ::SendMessageA(wnd, msg, keys, MAKELPARAM(x, y));
}

LRESULT SendNcMouse(HWND wnd, UINT msg, int x, int y, WPARAM hitTest)
{
    RECT window;
    ::GetWindowRect(wnd, &window);
    // Window coordinates are made into screen coordinates by adding the window's top-left corner.
    return ::SendMessageA(wnd, msg, hitTest, MAKELPARAM(window.left + x, window.top + y));
}

void MovePointer(HWND wnd, int x, int y)
{
    POINT p{x, y};
    ::ClientToScreen(wnd, &p);
    userinput::PointerTo(p);
}

void Settle(HWND wnd)
{
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Redraw, let the queued messages run, and redraw again, so paints posted by the first pass
    // also happen.
    testenv::Pump(60);
    ::RedrawWindow(wnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

COLORREF ScreenPixel(HWND wnd, int x, int y)
{
    const testenv::Capture capture = testenv::CaptureWindow(wnd);
    // Points outside the captured window give CLR_INVALID rather than a pixel.
    if (x < 0 || y < 0 || x >= capture.width || y >= capture.height)
        return CLR_INVALID;
    return capture.At(x, y);
}

COLORREF ClientPixel(HWND wnd, int x, int y)
{
    // The client origin within the window skips the frame and caption.
    const RECT client = ClientInWindow(wnd);
    return ScreenPixel(wnd, client.left + x, client.top + y);
}

COLORREF ScreenPixelAwait(HWND wnd, int x, int y, COLORREF expected)
{
    COLORREF seen = CLR_INVALID;
    // The last colour read is returned even when it never matched, so the test's message shows
    // what was on screen.
    testenv::WaitFor([&] { return (seen = ScreenPixel(wnd, x, y)) == expected; }, 2000);
    return seen;
}

COLORREF ClientPixelAwait(HWND wnd, int x, int y, COLORREF expected)
{
    COLORREF seen = CLR_INVALID;
    testenv::WaitFor([&] { return (seen = ClientPixel(wnd, x, y)) == expected; }, 2000);
    return seen;
}

int CountClientPixels(HWND wnd, const RECT& area, const std::function<bool(COLORREF)>& accept)
{
    const testenv::Capture capture = testenv::CaptureWindow(wnd);
    const RECT client = ClientInWindow(wnd);
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const int wx = client.left + x;
            const int wy = client.top + y;
            // Pixels that fall outside the capture are not counted.
            if (wx >= 0 && wy >= 0 && wx < capture.width && wy < capture.height && accept(capture.At(wx, wy)))
                ++count;
        }
    return count;
}

int CountClientPixelsAwait(HWND wnd, const RECT& area, const std::function<bool(COLORREF)>& accept, int atLeast)
{
    int seen = 0;
    testenv::WaitFor([&] { return (seen = CountClientPixels(wnd, area, accept)) >= atLeast; }, 2000);
    return seen;
}

void Shot(HWND wnd, const std::string& name)
{
    EXPECT_FALSE(testenv::SaveScreenshot(wnd, name).empty()) << name;
}

RECT PlaceInParent(HWND wnd)
{
    RECT r;
    ::GetWindowRect(wnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(wnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

RECT ClientInWindow(HWND wnd)
{
    RECT window, client;
    ::GetWindowRect(wnd, &window);
    ::GetClientRect(wnd, &client);
    ::MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // With a 3-pixel frame and a 22-pixel caption, the client left edge is 3 and its top edge is
    // 25.
    return RECT{client.left - window.left, client.top - window.top, client.right - window.left,
                client.bottom - window.top};
}

}
