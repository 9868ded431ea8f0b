#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "PrefSkinFolder.h"
#include "TPictureCard.h"
#include "support/Screenshot.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

class TBitmapTbl;

namespace tablekit {

using TPoints = std::set<std::pair<int, int>>;

// The strips and state icons of the test skin are patterned, so that a pixel tells whether the
// background under it was put back.
uint32_t StripColour(int kind, int x, int y);
// State icons: a 3-pixel frame of the key colour (left out when drawn) around the frame's colour.
const uint32_t kStateKey = 0x102030;
uint32_t StateInside(int frame);
const int kStateSize = 16;
// The speech bubble: patterned too.
uint32_t BubbleColour(int x, int y);

// Pixels drawn into a white 32-bit bitmap by the callback: the reference of what a painter
// should show.
class TReference {
public:
    TReference(int width, int height);
    ~TReference();
    TReference(const TReference&) = delete;
    TReference& operator=(const TReference&) = delete;
    HDC DC() const { return dc_; }
    COLORREF At(int x, int y) const;
    // The points of the colour in the rectangle.
    TPoints Points(COLORREF colour, const RECT& within) const;

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ saved_;
    const uint32_t* bits_ = nullptr;
};

TPoints Points(const testenv::Capture& shot, COLORREF colour, const RECT& within);

// A font as the painters make it by LOGFONT fields, for measuring and reference text.
class TTestFont {
public:
    TTestFont(const char* face, int height, int escapement = 0, int weight = FW_NORMAL);
    ~TTestFont() { DeleteObject(font_); }
    TTestFont(const TTestFont&) = delete;
    TTestFont& operator=(const TTestFont&) = delete;
    HFONT Get() const { return font_; }
    SIZE Extent(const wchar_t* text) const;

private:
    HFONT font_;
};

// A form at the top left of the screen with one picture control showing a copy of a bitmap.
class TImageForm {
public:
    TImageForm(TBitmapTbl& picture);
    ~TImageForm();
    TImageForm(const TImageForm&) = delete;
    TImageForm& operator=(const TImageForm&) = delete;
    TImage* Image() { return image_; }
    // What the control shows, after the painting settled; saves a screenshot of that name.
    testenv::Capture Shot(const std::string& screenshot);

private:
    TForm* form_;
    TImage* image_;
};

// The two generated skins, and "Test": the standard faces and symbols with patterned strips
// and state icons, and a patterned bubble element.
class TableSkinFolder : public PrefSkinFolder {
protected:
    void SetUp() override;
    std::unique_ptr<TPictureCard> pictures_;
    const prefskin::TSkinLook& standard_ = prefskin::StandardLook();
};

}
