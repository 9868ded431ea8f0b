#pragma once
// Score sheets drawn for the pixel checks: seated records with names, the sheet shown in a real
// window, and the boxes of text ink found in what the window shows.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PictureWindow.h"
#include "TAccount.h"
#include "TBullet.h"
#include "vcl/Graphics.h"

namespace sheetkit {

// The sheet's background, its fill, and the colours of its texts.
const COLORREF kSheet = RGB(255, 255, 225);
const COLORREF kFill = RGB(239, 237, 233);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);

// A seat's owner that has only a name (code page 1251).
class NamedOwner : public IAccountOwner {
public:
    explicit NamedOwner(std::string name) : name_(std::move(name)) {}
    bcbAnsiString GetPlayerName() const override { return bcbAnsiString(name_.c_str()); }

private:
    std::string name_;
};

// A record with its owner.
struct Seated {
    explicit Seated(const std::string& name) : owner(name), account(&owner) {}
    NamedOwner owner;
    TAccountPlayer account;
};

// Shows the bitmap in the window and returns what the screen shows of it.
testenv::Capture ShowSheet(TPictureWindow& window, TBitmap& bitmap, const std::string& screenshot);

// What counts as ink of one colour of the sheet's texts.
using InkTest = std::function<bool(COLORREF)>;
bool BlueInk(COLORREF c);
bool RedInk(COLORREF c);
bool BlackInk(COLORREF c);

// The box (right and bottom exclusive) around the ink inside the area; empty when there is none.
RECT InkBox(const testenv::Capture& shot, const RECT& area, const InkTest& ink);
RECT InkBox(TBitmap& bitmap, const RECT& area, const InkTest& ink);
bool IsEmpty(const RECT& box);

// Pixels of the area that differ between what the window shows and a bitmap.
int Differences(const testenv::Capture& shot, TBitmap& reference, const RECT& area);

// Text placed by the test itself: a font of its own with the Windows escapement.
struct Piece {
    std::string text;
    bool bold;
    int escapement;
    COLORREF colour;
    UINT align;
    int x, y;
};
// Width and height of a text in "Arial Cyr" of that height.
SIZE MeasureText(const std::string& text, int height, bool bold);
// The pieces drawn over a bitmap of one colour of that size.
std::unique_ptr<TBitmap> Reference(int width, int height, COLORREF background, int fontHeight,
                                   const std::vector<Piece>& pieces);

}
