/*
 * Lays out the three-player sheet, with bands of one fourteenth above and below for names and
 * scores. Draw sets target_, mode_ and the rectangle, then hands over to DrawSeats. DrawSeats
 * calls back DrawGrid, GetCellRect through DrawSector, DrawName and DrawScore, and these read only
 * what the last Draw set.
 */
#include "TBulletThree.h"

#include <algorithm>

using namespace BulletData;

void TBulletThree::Draw(TBitmap* bitmap, int mode)
{
    if (!bitmap)
        return;
    target_ = bitmap;
    mode_ = mode;
    const int bw = BitmapWidth(), bh = BitmapHeight();
    // Example: a 300x336 bitmap with origin (0,0) gives a sheet from (0,24) to (300,312).
    const POINT origin = ViewportOrigin();
    left_ = origin.x;
    top_ = bh / 14 + origin.y;
    right_ = bw - origin.x;
    bottom_ = bh - bh / 14 - origin.y;
    DrawSeats(mode, 3);
}

int TBulletThree::MiddleBoxHalfHeight() const
{
    return std::min((SheetHeight() + SheetWidth()) / 35, 15);
}

void TBulletThree::DrawGrid()
{
    const int bw = BitmapWidth(), bh = BitmapHeight();
    const int L = left_, T = top_, R = right_, B = bottom_, W = SheetWidth(), H = SheetHeight();
    Line(L, T, R, T, 1);
    Line(R, T, R, B, 1);
    Line(R, B - 1, L, B - 1, 1);
    Line(L, B, L, T, 2);
    // The vertical half-line and the two lines from the centre to the bottom corners split the
    // sheet into the left, right and our sectors.
    Line(L + W / 2, T, L + W / 2, T + H / 2, 2);
    Line(L + W / 2, T + H / 2, L, B, 2);
    Line(L + W / 2, T + H / 2, R, B, 2);
    // Two nested U shapes at one sixth and one quarter: the band between them holds kind 5 of
    // GetCellRect, and the area inside the inner U holds kind 4.
    Line(L + W / 6, T, L + W / 6, B - H / 6, 1);
    Line(L + W / 6, B - H / 6, R - W / 6, B - H / 6, 1);
    Line(R - W / 6, B - H / 6, R - W / 6, T, 1);
    Line(L + W / 4, T, L + W / 4, B - H / 4, 1);
    Line(L + W / 4, B - H / 4, R - W / 4, B - H / 4, 1);
    Line(R - W / 4, B - H / 4, R - W / 4, T, 1);
    // Ticks at half height and half width split each outer margin into two whist cells.
    Line(L, T + H / 2, L + W / 6, T + H / 2, 1);
    Line(L + W / 2, B - H / 6, L + W / 2, B, 1);
    Line(R - W / 6, T + H / 2, R, T + H / 2, 1);
    // The diagonals cut the band between the U shapes into three parts, so each part needs its own
    // seed.
    FloodFromPoint(L + W / 6 + 2, T + 2);
    FloodFromPoint(L + W / 4 + 2, B - H / 6 - 1);
    FloodFromPoint(R - W / 6 - 2, T + 2);
    // Fills the bottom band and both halves of the top band, then draws the divider between the
    // left and right name areas.
    Fill(TRect(L, B, R, bh), kFillColour);
    Fill(TRect(L, 0, L + W / 2, T), kFillColour);
    Fill(TRect(R - W / 2, 0, R, T), kFillColour);
    Line(L + W / 2, 0, L + W / 2, T, 2);
    const int hb = MiddleBoxHalfHeight(), bw2 = std::min(std::min(W, H) / 4, 100);
    Box(TRect(L + W / 2 - bw2 / 2, T + H / 2 - hb, L + W / 2 + bw2 / 2, T + H / 2 + hb));
    Frame(TRect(0, 0, bw, bh));
}

bool TBulletThree::GetCellRect(int seat, int kind, TBulletCell& cell)
{
    // Only the seats our, left and right are accepted, and akWhistsOpposite is refused; its empty
    // column keeps kind - 1 as the index.
    if (seat < bsOur || seat > bsRight || kind < akWhistsLeft || kind > akPool || kind == akWhistsOpposite)
        return false;
    const int W = SheetWidth(), H = SheetHeight();
    // By seat, then kind 1, 2, (no 3), 4, 5.
    const TRect cells[3][5] = {
        {TRect(W / 12, H - H / 12, W / 2, H - 1), TRect(W / 2, H - H / 12, W - W / 12, H - 1), TRect(),
         TRect(W / 3, H - H / 3, W - W / 3, H - H / 4), TRect(W / 4, H - H / 4, W - W / 4, H - H / 6)},
        {TRect(0, 0, W / 6, H / 2), TRect(0, H / 2, W / 6, H - H / 6), TRect(), TRect(W / 4, 0, W / 3, H - H / 3),
         TRect(W / 6, 0, W / 4, H - H / 4)},
        {TRect(W - W / 6, H / 2, W - 1, H - H / 6), TRect(W - W / 6, 0, W - 1, H / 2), TRect(),
         TRect(W - W / 3, 0, W - W / 4, H - H / 3), TRect(W - W / 4, 0, W - W / 6, H - H / 4)},
    };
    PlaceCell(seat, cells[seat][kind - 1], cell);
    return true;
}

void TBulletThree::DrawSector(int seat, int kind, const TAccount& record)
{
    DrawRunningTexts(seat, kind, record, 1);
}

void TBulletThree::DrawName(int seat, const bcbAnsiString& text)
{
    const int L = left_, T = top_, R = right_, B = bottom_, W = SheetWidth();
    const int th = TextSize(text, false, 0).cy;
    switch (seat) {
    case bsOur:
        // Names are drawn in the regular face: ours is centred in the bottom band, and left and
        // right over the two halves of the top band.
        PutText(text, false, 0, clBlack, TA_CENTER | TA_TOP, L + W / 2 - 1, B + T / 2 - th / 2 - 1);
        break;
    case bsLeft:
        PutText(text, false, 0, clBlack, TA_CENTER | TA_TOP, L + W / 4, T / 2 - th / 2);
        break;
    case bsRight:
        PutText(text, false, 0, clBlack, TA_CENTER | TA_TOP, R - W / 4, T / 2 - th / 2);
        break;
    default:
        break;
    }
}

void TBulletThree::DrawScore(int seat, int value)
{
    const int L = left_, T = top_, R = right_, B = bottom_, W = SheetWidth(), H = SheetHeight();
    const bcbAnsiString text(value);
    const int th = TextSize(text, false, 0).cy;
    const int hb = MiddleBoxHalfHeight();
    const bool full = mode_ == bmFull;
    switch (seat) {
    case bsOur:
        // In full layout our score sits just under the middle box, and the side scores sit just
        // above it on either side of the centre.
        PutText(text, false, 0, kEntryColour, TA_CENTER | TA_TOP, L + W / 2, full ? T + H / 2 + hb : B + T / 2 - th / 2 - 1);
        break;
    case bsLeft:
        if (full)
            PutText(text, false, 0, kEntryColour, TA_RIGHT | TA_BOTTOM, L + W / 2 - 2, T + H / 2 - hb);
        else
            PutText(text, false, 0, kEntryColour, TA_CENTER | TA_TOP, L + W / 4, T / 2 - th / 2);
        break;
    case bsRight:
        if (full)
            PutText(text, false, 0, kEntryColour, TA_LEFT | TA_BOTTOM, L + W / 2 + 2, T + H / 2 - hb);
        else
            PutText(text, false, 0, kEntryColour, TA_CENTER | TA_TOP, R - W / 4, T / 2 - th / 2);
        break;
    default:
        break;
    }
}
