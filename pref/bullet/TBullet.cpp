/*
 * Holds the painting shared by both sheet layouts: the seat records, the font height taken from
 * the bitmap, the pen and brush helpers, and the fitting of a record's entries into a cell. Each
 * subclass Draw sets target_ and the sheet rectangle and then runs DrawSeats. DrawSeats fixes the
 * font height first, because every later text reads fontHeight_, then draws background, grid,
 * title and seats through the virtual hooks.
 */
#include "TBullet.h"

#include <algorithm>
#include <vector>

using namespace BulletData;

namespace {

const int kMaxFontHeight = 20;
const char kEmptySeatName[] = "<...>";

}

bcbAnsiString BulletEntryText(const TAccountUnit& unit, bool rightSeat)
{
    // A closed pool unit shows an arrow mark instead of its value, and the mark is mirrored on the
    // right seat.
    if (unit.kind == akPool && unit.value == kPoolClosed)
        return rightSeat ? "<<" : ">>";
    const bcbAnsiString number(unit.value);
    // Example: value 12 gives ".12" normally and "12." on the right seat.
    return rightSeat ? number + "." : bcbAnsiString(".") + number;
}

TBullet::TBullet(TBitmap* target) : target_(target) {}

void TBullet::SetAccount(int seat, const TAccountPlayer* account)
{
    // Seats outside 0 to 3 are ignored, so accounts_ is never indexed out of range.
    if (seat >= bsOur && seat <= bsTop)
        accounts_[seat] = account;
}

void TBullet::PlaceCell(int seat, const TRect& relative, TBulletCell& cell) const
{
    static const int rotations[4] = {0, 900, -900, 0};
    static const int placements[4] = {cpOur, cpLeft, cpRight, cpTop};
    cell.rect = TRect(relative.left + left_, relative.top + top_, relative.right + left_, relative.bottom + top_);
    cell.rotation = rotations[seat];
    cell.placement = placements[seat];
}

POINT TBullet::ViewportOrigin() const
{
    POINT origin{};
    GetViewportOrgEx(target_->Canvas()->Handle(), &origin);
    return origin;
}

int TBullet::GetFontHeight()
{
    if (!target_)
        return fontHeight_ = 0;
    const POINT origin = ViewportOrigin();
    // Example: a 300x336 bitmap with origin (0,0) gives side 300 and 300 / 15 = 20; any wider
    // bitmap is still capped at 20.
    const int side = std::min(BitmapWidth() - static_cast<int>(origin.x), BitmapHeight() - static_cast<int>(origin.y));
    fontHeight_ = std::min(side / 15, kMaxFontHeight);
    return fontHeight_;
}

void TBullet::Line(int x1, int y1, int x2, int y2, int width)
{
    TCanvas* canvas = target_->Canvas();
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(width);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
}

void TBullet::Fill(const TRect& rect, TColor colour)
{
    TCanvas* canvas = target_->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(colour);
    canvas->FillRect(rect);
}

void TBullet::Frame(const TRect& rect)
{
    TCanvas* canvas = target_->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBlack);
    canvas->FrameRect(rect);
}

void TBullet::Box(const TRect& rect)
{
    TCanvas* canvas = target_->Canvas();
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetWidth(2);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(kFillColour);
    canvas->Rectangle(rect);
}

void TBullet::FloodFromPoint(int x, int y)
{
    TCanvas* canvas = target_->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(kFillColour);
    // Fills outward until black pixels, so the region must already be closed by black lines.
    canvas->FloodFill(x, y, clBlack, fsBorder);
}

void TBullet::PutText(const bcbAnsiString& text, bool bold, int rotation, TColor colour, UINT align, int x, int y)
{
    // A new font is built on each call from the cached fontHeight_, so GetFontHeight must have run
    // first.
    const TSheetFont font(fontHeight_, bold, rotation);
    PutSheetText(target_->Canvas()->Handle(), font, ColorToRGB(colour), align, x, y, text);
}

SIZE TBullet::TextSize(const bcbAnsiString& text, bool bold, int rotation)
{
    const TSheetFont font(fontHeight_, bold, rotation);
    return SheetTextSize(target_->Canvas()->Handle(), font, text);
}

void TBullet::ClearBackground()
{
    Fill(TRect(0, 0, BitmapWidth(), BitmapHeight()), kSheetColour);
}

void TBullet::DrawTitle()
{
    const int th = TextSize(title_, true, 0).cy;
    PutText(title_, true, 0, clBlack, TA_CENTER | TA_TOP, left_ + SheetWidth() / 2, top_ + SheetHeight() / 2 - th / 2 - 1);
}

void TBullet::DrawSeats(int mode, int seats)
{
    GetFontHeight();
    ClearBackground();
    DrawGrid();
    DrawTitle();
    // Seats are visited in the order left, right, our, top; with three seats the loop stops before
    // top.
    static const int order[] = {bsLeft, bsRight, bsOur, bsTop};
    static const int kinds[] = {akPool, akMountain, akWhistsLeft, akWhistsRight, akWhistsOpposite};
    for (int i = 0; i < seats && i < 4; ++i) {
        const int seat = order[i];
        const TAccountPlayer* account = accounts_[seat];
        if (!account) {
            if (mode == bmFull)
                DrawName(seat, kEmptySeatName);
            continue;
        }
        if (mode == bmFull)
            DrawName(seat, account->GetPlayerName());
        DrawScore(seat, account->GetScore());
        // Four seats draw all five kinds, while three seats draw only the first four of kinds[],
        // leaving out akWhistsOpposite.
        for (int k = 0; k < (seats == 4 ? 5 : 4); ++k)
            DrawSector(seat, kinds[k], *account);
    }
}

void TBullet::DrawRunningTexts(int seat, int kind, const TAccount& record, int bottomShift)
{
    TBulletCell cell;
    if (!GetCellRect(seat, kind, cell))
        return;
    const TSheetFont regular(fontHeight_, false, cell.rotation);
    const TSheetFont bold(fontHeight_, true, cell.rotation);
    const TRect& r = cell.rect;
    POINT origin{r.left, r.top};
    UINT align = TA_LEFT | TA_BOTTOM;
    int length = r.Height();
    bool alongY = true;
    switch (cell.placement) {
    case cpOur:
        origin = {r.left, r.bottom + bottomShift};
        length = r.Width();
        alongY = false;
        break;
    case cpLeft:
        break;
    case cpRight:
        origin = {r.right, r.top};
        align = TA_RIGHT | TA_BOTTOM;
        break;
    default:
        align = TA_LEFT | TA_TOP;
        length = r.Width();
        alongY = false;
        break;
    }
    HDC dc = target_->Canvas()->Handle();
    const bool rightSeat = seat == bsRight;
    // The newest entries that fit, measured in the regular face.
    std::vector<const TAccountUnit*> kept;
    const std::vector<TAccountUnit>& entries = record.Entries();
    // Walks back from the newest entry and subtracts each width from the remaining length; the
    // first entry that does not fit ends the walk, so older entries are dropped even when they are
    // shorter. Example: length 100 with widths 30, 40 and 50, newest first, keeps two entries and
    // then stops because 50 > 30.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->kind != kind)
            continue;
        const int width = SheetTextSize(dc, regular, BulletEntryText(*it, rightSeat)).cx;
        if (width > length)
            break;
        length -= width;
        kept.push_back(&*it);
    }
    int offset = 0;
    // Draws the kept entries oldest first, so the newest ends up at the far end. New entries use
    // the bold face and kNewEntryColour, and each advance is measured in the face actually used.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        const TAccountUnit& unit = **it;
        const TSheetFont& font = unit.isNew ? bold : regular;
        const bcbAnsiString text = BulletEntryText(unit, rightSeat);
        const COLORREF colour = ColorToRGB(unit.isNew ? kNewEntryColour : kEntryColour);
        // Clipped to the cell because bold widths can exceed the regular widths that were used for
        // fitting.
        PutSheetText(dc, font, colour, align, origin.x + (alongY ? 0 : offset), origin.y + (alongY ? offset : 0), text, &r);
        offset += SheetTextSize(dc, font, text).cx;
    }
}
