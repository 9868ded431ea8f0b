#include "TPictureCard.h"

#include <string>

#include "Graphics/GdiScope/GdiScope.h"

namespace {

enum TElementId {
    eFront = 0,
    eShirt = 1,
    eArrows = 6,
    eStripHorizontal = 7,
    eStripVertical = 8,
    eSymbols = 10,
    eState = 13,
};

const int kSuits = 4;

SIZE TextSize(HDC dc, const std::string& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    return size;
}

// Makes the bitmap at least width wide, keeping its picture, its DC and what is selected into it;
// the new part takes the DC's background colour.
void Widen(TBitmapTbl& bitmap, int width)
{
    const int height = bitmap.GetHeight();
    if (bitmap.GetWidth() >= width || height <= 0)
        return;
    GdiScope::TWindowDC screen(nullptr);
    HBITMAP wider = CreateCompatibleBitmap(screen.Get(), width, height);
    if (!wider)
        return;
    {
        GdiScope::TMemoryDC copy(screen.Get());
        copy.Select(wider);
        RECT all{0, 0, width, height};
        GdiScope::TObject brush(CreateSolidBrush(GetBkColor(bitmap.GetBitmapDC())));
        FillRect(copy.Get(), &all, static_cast<HBRUSH>(brush.Get()));
        BitBlt(copy.Get(), 0, 0, bitmap.GetWidth(), height, bitmap.GetBitmapDC(), 0, 0, SRCCOPY);
    }
    bitmap.AttachBitmap(wider);
}

}

TPictureCard::TPictureCard(const bcbAnsiString& cataloguePath, const bcbAnsiString& skinName)
    : reader_(std::make_unique<PrefSkin::TGFUFileProcessor>(cataloguePath, skinName))
{
    SetSkin(skinName);
}

void TPictureCard::SetSkin(const bcbAnsiString& skinName)
{
    reader_->SetCurrentSkinName(skinName);
    LoadImages();
}

bool TPictureCard::LoadInto(int id, TBitmapTbl& picture)
{
    TBitmapTbl scratch;
    if (!reader_->LoadElement(id, &scratch))
        return false;
    picture.Assign(scratch);
    return true;
}

void TPictureCard::LoadImages()
{
    LoadInto(eShirt, shirt_);
    if (LoadInto(eFront, cards_)) {
        cardWidth_ = Arg(eFront, 1);
        cardHeight_ = Arg(eFront, 2);
        cardsPerSuit_ = Arg(eFront, 3);
        if (cardWidth_ > 0 && cardHeight_ > 0) {
            GdiScope::TWindowDC screen(nullptr);
            highlight_.CreateBitmap(screen.Get(), cardWidth_, cardHeight_);
            RECT all{0, 0, cardWidth_, cardHeight_};
            GdiScope::TObject yellow(CreateSolidBrush(RGB(255, 255, 0)));
            FillRect(highlight_.GetBitmapDC(), &all, static_cast<HBRUSH>(yellow.Get()));
        }
    }
    if (LoadInto(eArrows, arrows_)) {
        arrowWidth_ = Arg(eArrows, 1);
        arrowHeight_ = Arg(eArrows, 1);
    }
    if (LoadInto(eSymbols, symbols_)) {
        symbolWidth_ = Arg(eSymbols, 1);
        symbolHeight_ = Arg(eSymbols, 2);
    }
    if (LoadInto(eState, states_)) {
        stateWidth_ = Arg(eState, 1);
        stateHeight_ = Arg(eState, 2);
    }
    LoadInto(eStripVertical, stripVertical_);
    LoadInto(eStripHorizontal, stripHorizontal_);
}

bool TPictureCard::GetCardRect(int rank, int suit, TRect& rect) const
{
    if (rank < 1 || rank > cardsPerSuit_ || suit < 1 || suit > kSuits)
        return false;
    const int left = cardWidth_ * ((rank - 1) + cardsPerSuit_ * (suit - 1));
    rect = TRect(left, 0, left + cardWidth_, cardHeight_);
    return true;
}

void TPictureCard::CutFrame(const TBitmapTbl& source, int x, int y, int width, int height, TBitmapTbl* bitmap)
{
    if (!bitmap)
        return;
    bitmap->Clear();
    if (width <= 0 || height <= 0)
        return;
    GdiScope::TWindowDC screen(nullptr);
    bitmap->CreateBitmap(screen.Get(), width, height);
    if (source.GetBitmapDC())
        BitBlt(bitmap->GetBitmapDC(), 0, 0, width, height, source.GetBitmapDC(), x, y, SRCCOPY);
}

void TPictureCard::GetSuitValueFrame(int frame, TBitmapTbl* bitmap)
{
    CutFrame(symbols_, frame * (symbolWidth_ + 1) + 1, 1, symbolWidth_, symbolHeight_, bitmap);
}

void TPictureCard::GetStateFrame(int frame, TBitmapTbl* bitmap)
{
    CutFrame(states_, frame * stateWidth_, 0, stateWidth_, stateHeight_, bitmap);
}

void TPictureCard::GetArrowFrame(int frame, TBitmapTbl* bitmap)
{
    CutFrame(arrows_, frame * arrowWidth_, 0, arrowWidth_, arrowHeight_, bitmap);
}

int TPictureCard::GetValueFrameIndex(const bcbAnsiString& text)
{
    static const char kValues[] = "23456789";
    if (text.IsEmpty())
        return -1;
    const char c = text.CStr()[0];
    switch (c) {
    case '1':
        return 20;
    case 'J':
        return 22;
    case 'Q':
        return 24;
    case 'K':
        return 26;
    case 'A':
        return 28;
    }
    for (int i = 0; kValues[i]; ++i)
        if (kValues[i] == c)
            return 4 + 2 * i;
    return -1;
}

int TPictureCard::GetSuitFrameIndex(const bcbAnsiString& text)
{
    static const char kSuitLetters[] = "SCDH";
    if (text.IsEmpty())
        return -1;
    for (int i = 0; kSuitLetters[i]; ++i)
        if (kSuitLetters[i] == text.CStr()[0])
            return i;
    return -1;
}

TBitmapTbl* TPictureCard::GetStripBitmap(int kind)
{
    if (kind == 0)
        return &stripVertical_;
    if (kind == 1)
        return &stripHorizontal_;
    return nullptr;
}

void TPictureCard::DrawMarkupText(TBitmapTbl* bitmap, const bcbAnsiString& text)
{
    if (!bitmap)
        return;
    HDC dc = bitmap->GetBitmapDC();
    SetBkMode(dc, TRANSPARENT);
    int x = 0;
    std::string pending;
    std::string tag;
    bool inTag = false;
    auto flush = [&] {
        if (pending.empty())
            return;
        const SIZE size = TextSize(dc, pending);
        Widen(*bitmap, x + size.cx);
        TextOutA(dc, x, bitmap->GetHeight() / 2 - size.cy / 2, pending.data(), int(pending.size()));
        x += size.cx;
        pending.clear();
    };
    auto symbol = [&] {
        int frame;
        if (tag[0] == 'S')
            frame = GetSuitFrameIndex(tag.c_str() + 1);
        else if (tag[0] == 'V')
            frame = GetValueFrameIndex(tag.c_str() + 1);
        else
            return;
        if (frame >= 0) {
            TBitmapTbl piece;
            GetSuitValueFrame(frame, &piece);
            Widen(*bitmap, x + symbolWidth_);
            BitBlt(dc, x, bitmap->GetHeight() / 2 - symbolHeight_ / 2, symbolWidth_, symbolHeight_,
                   piece.GetBitmapDC(), 0, 0, SRCAND);
        }
        x += symbolWidth_;
    };
    for (const char* p = text.CStr(); *p; ++p) {
        if (inTag) {
            if (*p != '>') {
                tag += *p;
                continue;
            }
            inTag = false;
            if (tag.empty())
                continue;
            flush();
            symbol();
        } else if (*p == '<') {
            inTag = true;
            tag.clear();
        } else {
            pending += *p;
        }
    }
    flush();
}
