/*
 * Draws each entry of Pictures into a fresh 16 x 16 bitmap and adds it, in table order, to an
 * image list, so an entry's position is its image index. Every bitmap is first filled with Key,
 * then gets one shape outlined in dark grey and filled with the entry's colour. AddMasked is given
 * Key so that the background is left out of the picture.
 */
#include "Lobby/LobbyImages.h"
#include "vcl/ImgList.h"
#include <windows.h>

namespace {

// Background of every picture and the mask colour handed to AddMasked, so no shape may be drawn in
// it.
const COLORREF Key = RGB(255, 0, 255);

// One picture: a disc of a colour, or a frame with a bar for the panel glyphs.
enum TShape { shDisc, shSquare, shFrameTop, shFrameFull, shArrowUp, shArrowDown, shCross };

struct TPictureDef {
    TShape Shape;
    COLORREF Colour;
};

// Order matters: FillLobbyImages adds these one by one, so entry n becomes image n of the list.
const TPictureDef Pictures[] = {
    {shDisc, RGB(160, 160, 160)}, // 0 deferred game: nobody back
    {shDisc, RGB(0, 160, 0)},     // 1 deferred game: somebody back
    {shSquare, RGB(0, 128, 0)},   // 2 player back
    {shSquare, RGB(200, 120, 0)}, // 3 player awaited
    {shDisc, RGB(0, 0, 160)},     // 4
    {shDisc, RGB(0, 0, 160)},     // 5
    {shDisc, RGB(0, 0, 160)},     // 6
    {shDisc, RGB(0, 0, 160)},     // 7
    {shDisc, RGB(0, 0, 160)},     // 8
    {shArrowUp, RGB(0, 0, 0)},    // 9 sorted up
    {shArrowDown, RGB(0, 0, 0)},  // 10 sorted down
    {shDisc, RGB(230, 190, 0)},   // 11 a list is arriving
    {shDisc, RGB(0, 190, 0)},     // 12 connected
    {shDisc, RGB(200, 0, 0)},     // 13 not connected
    {shSquare, RGB(40, 90, 160)}, // 14 a player
    {shSquare, RGB(170, 170, 170)}, // 15 a player marked away
    {shFrameTop, RGB(0, 0, 0)},   // 16 maximise
    {shFrameFull, RGB(0, 0, 0)},  // 17 restore
    {shCross, RGB(0, 0, 0)},      // 18 hide
};

// Each GDI object made here is deselected, by putting the old pen and brush back, before it is
// deleted.
void DrawPicture(HDC dc, const TPictureDef& def)
{
    RECT all{0, 0, 16, 16};
    HBRUSH key = ::CreateSolidBrush(Key);
    ::FillRect(dc, &all, key);
    ::DeleteObject(key);
    HBRUSH brush = ::CreateSolidBrush(def.Colour);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(64, 64, 64));
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    switch (def.Shape) {
    case shDisc:
        ::Ellipse(dc, 3, 3, 13, 13);
        break;
    case shSquare:
        ::Rectangle(dc, 4, 4, 12, 12);
        break;
    // A hollow frame first, through the null brush, then the brush again for the solid bar across
    // its top rows.
    case shFrameTop:
        ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, 3, 3, 13, 13);
        ::SelectObject(dc, brush);
        ::Rectangle(dc, 3, 3, 13, 6);
        break;
    case shArrowUp: {
        const POINT up[] = {{8, 4}, {12, 11}, {4, 11}};
        ::Polygon(dc, up, 3);
        break;
    }
    case shArrowDown: {
        const POINT down[] = {{4, 5}, {12, 5}, {8, 12}};
        ::Polygon(dc, down, 3);
        break;
    }
    case shCross:
        // Two passes one pixel apart make both strokes two pixels wide; they use the grey pen, not
        // the entry's colour.
        for (int d = 0; d < 2; ++d) {
            ::MoveToEx(dc, 4 + d, 4, nullptr);
            ::LineTo(dc, 12 + d, 12);
            ::MoveToEx(dc, 11 + d, 4, nullptr);
            ::LineTo(dc, 3 + d, 12);
        }
        break;
    case shFrameFull:
        ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, 3, 6, 11, 13);
        ::Rectangle(dc, 5, 3, 13, 10);
        break;
    }
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

}

void FillLobbyImages(TCustomImageList* images)
{
    images->SetSize(16, 16);
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    for (const TPictureDef& def : Pictures) {
        // Compatible with the screen, not with dc, whose default bitmap is monochrome.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        DrawPicture(dc, def);
        ::SelectObject(dc, old);
        images->AddMasked(bitmap, Key);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
}
