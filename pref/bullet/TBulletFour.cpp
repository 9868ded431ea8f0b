/*
 * Lays out the four-player sheet inside margins of one fourteenth of the bitmap on each side. Draw
 * sets target_, mode_ and the sheet rectangle, then hands over to DrawSeats. DrawSeats calls back
 * DrawGrid, GetCellRect through DrawSector, DrawName and DrawScore, and all of these read the
 * values the last Draw set.
 */
#include "TBulletFour.h"

#include <algorithm>

using namespace BulletData;

void TBulletFour::Draw(TBitmap* bitmap, int mode)
{
    if (!bitmap)
        return;
    target_ = bitmap;
    mode_ = mode;
    const int bw = BitmapWidth(), bh = BitmapHeight();
    // Example: a 280x280 bitmap gives margins of 20, so the sheet spans 20 to 260 on both axes.
    left_ = bw / 14;
    top_ = bh / 14;
    right_ = bw - bw / 14;
    bottom_ = bh - bh / 14;
    DrawSeats(mode, 4);
}

int TBulletFour::MiddleBoxHeight() const
{
    // Example: a 240x240 sheet gives (240 + 240) / 15 = 32, capped to 30.
    return std::min((SheetWidth() + SheetHeight()) / 15, 30);
}

int TBulletFour::MiddleBoxWidth() const
{
    return std::min(std::min(SheetWidth(), SheetHeight()) / 4, 100);
}

void TBulletFour::DrawGrid()
{
    const int bw = BitmapWidth(), bh = BitmapHeight();
    const int L = left_, T = top_, R = right_, B = bottom_, W = SheetWidth(), H = SheetHeight();
    // The four margin strips get the fill colour, while the sheet area keeps the background from
    // ClearBackground.
    Fill(TRect(0, 0, bw, T), kFillColour);
    Fill(TRect(0, B, bw, bh), kFillColour);
    Fill(TRect(0, 0, L, bh), kFillColour);
    Fill(TRect(R, 0, bw, bh), kFillColour);
    Line(L, T, R, T, 1);
    Line(R, T, R, B, 1);
    Line(R, B, L, B, 1);
    Line(L, B, L, T, 1);
    Frame(TRect(L + W / 5, T + H / 5, R - W / 5, B - H / 5));
    Frame(TRect(L + W / 10, T + H / 10, R - W / 10, B - H / 10));
    // The seed lies just inside the outer frame and outside the inner one, so the flood fills only
    // the band between the two black frames.
    FloodFromPoint(L + W / 10 + 2, T + H / 10 + 2);
    // The diagonals are drawn after the flood so they do not split the band into separate regions.
    Line(L, T, R, B, 2);
    Line(R, T, L, B, 2);
    const int bh2 = MiddleBoxHeight(), bw2 = MiddleBoxWidth();
    Box(TRect(L + W / 2 - bw2 / 2, T + H / 2 - bh2 / 2, L + W / 2 + bw2 / 2, T + H / 2 + bh2 / 2));
    // Ticks at one third and two thirds of each side cut the outer band into three whist cells per
    // seat, matching the first three kinds in GetCellRect.
    Line(L, T + H / 3, L + W / 10, T + H / 3, 1);
    Line(L, B - H / 3, L + W / 10, B - H / 3, 1);
    Line(L + W / 3, T, L + W / 3, T + H / 10, 1);
    Line(R - W / 3, T, R - W / 3, T + H / 10, 1);
    Line(R - W / 10, T + H / 3, R, T + H / 3, 1);
    Line(R - W / 10, B - H / 3, R, B - H / 3, 1);
    Line(L + W / 3, B - H / 10, L + W / 3, B, 1);
    Line(R - W / 3, B - H / 10, R - W / 3, B, 1);
    Frame(TRect(0, 0, bw, bh));
}

bool TBulletFour::GetCellRect(int seat, int kind, TBulletCell& cell)
{
    if (seat < bsOur || seat > bsTop || kind < akWhistsLeft || kind > akPool)
        return false;
    const int W = SheetWidth(), H = SheetHeight();
    // l and m are the inner edges of the mountain cells. Example: W = 240 gives l = 2 * 48 - 24 =
    // 72.
    const int l = 2 * (W / 5) - W / 10, m = 2 * (H / 5) - H / 10;
    // By seat, then kind 1 to 5.
    const TRect cells[4][5] = {
        {TRect(W / 10, H - H / 10, W / 3, H), TRect(W - W / 3, H - H / 10, W - W / 10, H),
         TRect(W / 3, H - H / 10, W - W / 3, H), TRect(l, H - m, W - l, H - H / 5),
         TRect(W / 5, H - H / 5, W - W / 5, H - H / 10)},
        {TRect(0, H / 10, W / 10, H / 3), TRect(0, H - H / 3, W / 10, H - H / 10), TRect(0, H / 3, W / 10, H - H / 3),
         TRect(W / 5, m, l, H - m), TRect(W / 10, H / 5, W / 5, H - H / 5)},
        {TRect(W - W / 10, H - H / 3, W, H - H / 10), TRect(W - W / 10, H / 10, W, H / 3),
         TRect(W - W / 10, H / 3, W, H - H / 3), TRect(W - l, m, W - W / 5, H - m),
         TRect(W - W / 5, H / 5, W - W / 10, H - H / 5)},
        {TRect(W - W / 3, 1, W - W / 10, H / 10), TRect(W / 10, 1, W / 3, H / 10), TRect(W / 3, 1, W - W / 3, H / 10),
         TRect(l, H / 5, W - l, m), TRect(W / 5, H / 10, W - W / 5, H / 5)},
    };
    PlaceCell(seat, cells[seat][kind - 1], cell);
    return true;
}

void TBulletFour::DrawSector(int seat, int kind, const TAccount& record)
{
    DrawRunningTexts(seat, kind, record, 0);
}

void TBulletFour::DrawName(int seat, const bcbAnsiString& text)
{
    const int L = left_, T = top_, R = right_, B = bottom_, W = SheetWidth(), H = SheetHeight();
    switch (seat) {
    case bsOur: {
        const int th = TextSize(text, true, 0).cy;
        // B + T / 2 centres the name in the bottom margin, whose height equals T.
        PutText(text, true, 0, clBlack, TA_CENTER | TA_TOP, L + W / 2, B + T / 2 - th / 2);
        break;
    }
    case bsLeft: {
        const SIZE size = TextSize(text, true, 900);
        // For turned text, cx is the length and cy the thickness, so on screen they swap roles
        // when the name is centred in the left margin.
        PutText(text, true, 900, clBlack, TA_LEFT | TA_BOTTOM, L / 2 - size.cy / 2, T + H / 2 - size.cx / 2);
        break;
    }
    case bsRight: {
        const SIZE size = TextSize(text, true, -900);
        // R + L / 2 centres the name in the right margin, whose width equals L.
        PutText(text, true, -900, clBlack, TA_RIGHT | TA_TOP, R + L / 2 - size.cy / 2, T + H / 2 - size.cx / 2);
        break;
    }
    case bsTop: {
        const int th = TextSize(text, true, 0).cy;
        PutText(text, true, 0, clBlack, TA_CENTER | TA_TOP, L + W / 2, T / 2 - th / 2 + 1);
        break;
    }
    default:
        break;
    }
}

void TBulletFour::DrawScore(int seat, int value)
{
    const int L = left_, T = top_, R = right_, B = bottom_, W = SheetWidth(), H = SheetHeight();
    const bcbAnsiString text(value);
    const int th = TextSize(text, false, 0).cy;
    const bool full = mode_ == bmFull;
    const int bh2 = MiddleBoxHeight(), hw = MiddleBoxWidth() / 2;
    switch (seat) {
    case bsOur:
        // In full layout the scores sit just outside the middle box; in compact layout they go
        // into the margins where the names would be.
        PutText(text, false, 0, kEntryColour, TA_CENTER | TA_TOP, L + W / 2, full ? T + H / 2 + bh2 / 2 + 2 : B + T / 2 - th / 2);
        break;
    case bsTop:
        if (full)
            PutText(text, false, 0, kEntryColour, TA_CENTER | TA_BOTTOM, L + W / 2, T + H / 2 - bh2 / 2 - 2);
        else
            PutText(text, false, 0, kEntryColour, TA_CENTER | TA_TOP, L + W / 2, T / 2 - th / 2 + 1);
        break;
    case bsLeft:
        if (full)
            PutText(text, false, 900, kEntryColour, TA_CENTER | TA_TOP, L + W / 2 - hw - 1, T + H / 2);
        else
            PutText(text, false, 900, kEntryColour, TA_CENTER | TA_BOTTOM, L / 2 - th / 2, T + H / 2);
        break;
    case bsRight:
        PutText(text, false, -900, kEntryColour, TA_CENTER | TA_TOP, full ? L + W / 2 + hw + 1 : R + L / 2 - th / 2, T + H / 2);
        break;
    default:
        break;
    }
}
