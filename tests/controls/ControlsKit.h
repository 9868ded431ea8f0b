#pragma once
#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "Graphics/TBackground/TBackground.h"
#include "Graphics/TBorder/TBorder.h"
#include "Graphics/TCustomSkin/TCustomSkin/TCustomSkin.h"
#include "Graphics/TImageDup/TImageDup.h"
#include "TButtonTbl/TButtonSkin.h"
#include "support/Screenshot.h"
#include "vcl/Forms.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ctltest {

// Colours of the generated skin, one a piece, so that pixels tell which piece was drawn.
namespace Colour {
const COLORREF BorderPiece[8] = {RGB(128, 0, 0), RGB(200, 0, 0), RGB(128, 0, 64), RGB(0, 0, 200),
                                 RGB(0, 64, 128), RGB(0, 200, 0),  RGB(64, 128, 0), RGB(200, 200, 0)};
const COLORREF TileLeft = RGB(40, 60, 90);
const COLORREF TileRight = RGB(60, 90, 130);
const COLORREF ButtonLook[3] = {RGB(90, 110, 150), RGB(30, 40, 70), RGB(150, 180, 230)};
const COLORREF Transparent = RGB(255, 0, 255);
const COLORREF ScrollCell[7] = {RGB(10, 10, 250), RGB(10, 10, 120), RGB(250, 10, 10), RGB(120, 10, 10),
                                RGB(10, 250, 10), RGB(10, 120, 10), RGB(200, 200, 200)};
const COLORREF HeaderCell[3] = {RGB(100, 30, 30), RGB(150, 60, 60), RGB(100, 30, 100)};
const COLORREF CaptionCell[3] = {RGB(20, 80, 20), RGB(40, 120, 40), RGB(20, 80, 80)};
const COLORREF Separator = RGB(230, 230, 120);
const COLORREF EditBack = RGB(250, 240, 200);
}

// A skin written as a GFU file of generated BMP and PNG pictures and read through the skin
// cache: the pieces every control of the library is drawn from.
struct TSkinKit {
    TSkinKit();
    ~TSkinKit();

    enum TItem {
        BorderStrip = 1, // 8 pieces of 4 x 4
        Tile,            // 8 x 8, left half and right half
        ButtonStrip,     // 80 x 24 cells, rows normal, pressed, hot
        RoundStrip,      // like ButtonStrip, its first 10 columns transparent
        ScrollStrip,     // 7 cells of 16 x 16
        HeaderStrip,     // 3 cells of 8 x 18
        CaptionStrip,    // 3 cells of 8 x 20
        SeparatorStrip,  // 3 cells of 8 x 2
        ButtonBar,       // 3 cells of 8 x 24 in 3 rows
    };
    TBitmapTbl* Picture(TItem item);

    std::unique_ptr<TCustomSkin<TSkinItem>> skin;
    std::string path;

    TBorder border;
    TBorder thinBorder; // 2 x 2 plain frame, all sides
    TBackground background;
    TBackground editBackground;
    TImageDup scrollImage;
    TImageDup headerImage;
    TImageDup captionImage;
    TImageDup separatorImage;
    TImageDup buttonImage;

    TButtonSkin ButtonSkin(bool transparent = false);
};

// A top-level form shown at a fixed place of the screen, the parent of the controls under test.
class THostForm {
public:
    THostForm(int width = 420, int height = 320);
    ~THostForm();
    TForm* Form() const { return form_; }
    HWND Handle() const { return form_->Handle(); }

private:
    TForm* form_;
};

// Sends a mouse message with client coordinates as a real one would come.
LRESULT SendMouse(HWND wnd, UINT msg, int x, int y, WPARAM keys = 0);
// Sends a non-client mouse message at a point given in window coordinates.
LRESULT SendNcMouse(HWND wnd, UINT msg, int x, int y, WPARAM hitTest = HTCAPTION);
// Moves the real pointer to client coordinates of the window, and waits until the window's thread
// has taken the move.
void MovePointer(HWND wnd, int x, int y);
// Lets every pending paint happen.
void Settle(HWND wnd);

// Pixel of the window as shown on screen, at window coordinates.
COLORREF ScreenPixel(HWND wnd, int x, int y);
// Pixel at client coordinates.
COLORREF ClientPixel(HWND wnd, int x, int y);
// The pixel once it shows the expected colour, or what it shows after a while: the screen
// follows the painting with a delay.
COLORREF ScreenPixelAwait(HWND wnd, int x, int y, COLORREF expected);
COLORREF ClientPixelAwait(HWND wnd, int x, int y, COLORREF expected);
// Pixels inside a rectangle of the client area (client coordinates), as shown on screen, that
// the test accepts.
int CountClientPixels(HWND wnd, const RECT& area, const std::function<bool(COLORREF)>& accept);
// Waits, running the message loop, until at least that many pixels of the rectangle pass the test;
// the count seen last.
int CountClientPixelsAwait(HWND wnd, const RECT& area, const std::function<bool(COLORREF)>& accept, int atLeast);
// Saves a screenshot of the window under the name; fails the test when none was written.
void Shot(HWND wnd, const std::string& name);

// Window rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND wnd);
// Client rectangle in window coordinates (where the frame ends).
RECT ClientInWindow(HWND wnd);

}
