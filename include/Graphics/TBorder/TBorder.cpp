/*
 * Draws a rectangular frame in one of three ways. The two-tone mode draws a grey outer frame and a
 * white inner frame. Without a strip bitmap it draws a single frame in Color. Otherwise it cuts
 * the strip into eight equal pieces, each PieceWidth wide, and draws through a TBackground only
 * the pieces whose side bits appear in Sides.
 */
#include "Graphics/TBorder/TBorder.h"

#include "Graphics/GdiScope/GdiScope.h"
#include "Graphics/TBackground/TBackground.h"

void TBorder::Draw(HDC dc, int x, int y, int width, int height)
{
    if (!dc)
        return;
    if (Mode == ModeTwoTone) {
        GdiScope::FrameSolid(dc, RECT{x, y, x + width, y + height}, RGB(128, 128, 128));
        GdiScope::FrameSolid(dc, RECT{x + 1, y + 1, x + width - 1, y + height - 1}, RGB(255, 255, 255));
        return;
    }
    if (!Bitmap) {
        GdiScope::FrameSolid(dc, RECT{x, y, x + width, y + height}, Color);
        return;
    }

    const int pw = PieceWidth;
    const int ph = PieceHeight;
    struct Piece {
        int sides;
        int x, y, width, height;
    };
    // Entry n matches the strip piece starting at n * pw. For width 100 and pw 10, the top piece
    // starts at x + 10 and spans 80 pixels.
    const Piece pieces[8] = {
        {SideTop | SideLeft, x, y, pw, ph},
        {SideTop, x + pw, y, width - 2 * pw, ph},
        {SideTop | SideRight, x + width - pw, y, pw, ph},
        {SideRight, x + width - pw, y + ph, pw, height - 2 * ph},
        {SideBottom | SideRight, x + width - pw, y + height - ph, pw, ph},
        {SideBottom, x + pw, y + height - ph, width - 2 * pw, ph},
        {SideBottom | SideLeft, x, y + height - ph, pw, ph},
        {SideLeft, x, y + ph, pw, height - 2 * ph},
    };
    TBackground background;
    background.SetBitmap(Bitmap, Color);
    for (int n = 0; n < 8; ++n) {
        const Piece& piece = pieces[n];
        // A corner carries two side bits, so it is drawn when either of its sides is enabled.
        if (!(Sides & piece.sides))
            continue;
        background.SetSourceRect(n * pw, 0, pw, ph);
        background.Draw(dc, piece.x, piece.y, piece.width, piece.height);
    }
}
