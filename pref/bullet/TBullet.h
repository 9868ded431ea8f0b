#pragma once
#include "SheetText.h"
#include "TAccount.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Graphics.h"

namespace BulletData {

// Seats of the sheet.
const int bsOur = 0;
const int bsLeft = 1;
const int bsRight = 2;
const int bsTop = 3;
// Layouts of TBullet::Draw: names in the margins and scores around the middle box, or scores in
// the margins and no names.
const int bmFull = 0;
const int bmCompact = 1;
// Where the running texts of a cell start.
const int cpTop = 0;
const int cpLeft = 1;
const int cpRight = 2;
const int cpOur = 3;

// Background, margins with pool band and middle box, entries, new entries.
const TColor kSheetColour = 0xE1FFFF;
const TColor kFillColour = 15330799;
const TColor kEntryColour = clBlue;
const TColor kNewEntryColour = clRed;

}

// One cell of the sheet: its rectangle in the target, the rotation of its texts in tenths of a
// degree (900 reads downward, -900 upward) and the code of where its texts start (cp...).
struct TBulletCell {
    TRect rect;
    int rotation = 0;
    int placement = 0;
};

// The text of an entry in a cell: ".12", on the right seat "12."; the pool-closed mark ">>", on
// the right seat "<<".
bcbAnsiString BulletEntryText(const BulletData::TAccountUnit& unit, bool rightSeat);

// The score sheet's painter: every seat's record drawn into a bitmap, in full or compact layout.
// TBulletThree and TBulletFour draw the sheets of three and four players.
class TBullet {
public:
    // The bitmap is not owned; every Draw replaces it.
    explicit TBullet(TBitmap* target);
    virtual ~TBullet() = default;
    TBullet(const TBullet&) = delete;
    TBullet& operator=(const TBullet&) = delete;

    // The record of a seat (0 our, 1 left, 2 right, 3 top), not owned; null for an empty seat.
    void SetAccount(int seat, const TAccountPlayer* account);
    void SetTitle(const bcbAnsiString& title) { title_ = title; }
    const bcbAnsiString& Title() const { return title_; }

protected:
    virtual void DrawGrid() = 0;
    // The record's entries of one kind in the seat's cell.
    virtual void DrawSector(int seat, int kind, const TAccount& record) = 0;
    virtual void DrawName(int seat, const bcbAnsiString& text) = 0;
    virtual void DrawScore(int seat, int value) = 0;

public:
    // The whole sheet into the bitmap in a layout (bmFull, bmCompact); nothing without a bitmap.
    virtual void Draw(TBitmap* bitmap, int mode) = 0;
    // false for a seat or kind that the sheet has not.
    virtual bool GetCellRect(int seat, int kind, TBulletCell& cell) = 0;

    int GetFontWidth() const { return 0; }
    // min(width, height) / 15 of the target past its viewport origin, at most 20; kept as the
    // character height of every font of the sheet.
    int GetFontHeight();
    int FontHeight() const { return fontHeight_; }
    // The sheet rectangle of the last Draw.
    TRect SheetRect() const { return TRect(left_, top_, right_, bottom_); }

protected:
    void ClearBackground();
    void DrawTitle();
    // Draw after the sheet rectangle: background, grid, title, then each seat of the order
    // left, right, our (and top when there are four).
    void DrawSeats(int mode, int seats);
    // DrawSector of both painters; a bottom origin lies that far below the cell.
    void DrawRunningTexts(int seat, int kind, const TAccount& record, int bottomShift);

    // The cell of a seat from its rectangle relative to the sheet's top left: moved onto the
    // sheet, with the seat's rotation and placement.
    void PlaceCell(int seat, const TRect& relative, TBulletCell& cell) const;
    POINT ViewportOrigin() const;
    int BitmapWidth() const { return target_->Width(); }
    int BitmapHeight() const { return target_->Height(); }
    int SheetWidth() const { return right_ - left_; }
    int SheetHeight() const { return bottom_ - top_; }

    void Line(int x1, int y1, int x2, int y2, int width);
    void Fill(const TRect& rect, TColor colour);
    void Frame(const TRect& rect);
    // A box with a black edge of two pixels, filled with the fill colour.
    void Box(const TRect& rect);
    void FloodFromPoint(int x, int y);
    void PutText(const bcbAnsiString& text, bool bold, int rotation, TColor colour, UINT align, int x, int y);
    SIZE TextSize(const bcbAnsiString& text, bool bold, int rotation);

    TBitmap* target_;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;

private:
    const TAccountPlayer* accounts_[4] = {};
    bcbAnsiString title_;
    int fontHeight_ = 0;
};
