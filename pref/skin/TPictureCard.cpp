/*
 * Keeps one set of card pictures and replaces it whole. SetSkin switches the reader to a skin, and
 * LoadImages reads each element into a fresh set, falling back to the old set's picture for a
 * missing element, and swaps set_ only at the end. The frame getters cut pieces of the current set
 * by the sizes taken from the elements' arguments. DrawMarkupText lays text and symbols side by
 * side into a bitmap.
 */
#include "TPictureCard.h"

#include <string>

#include "Graphics/GdiScope/GdiScope.h"
#include "PrefExcept.h"

namespace {

using namespace PrefSkin;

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
    // The new bitmap is made compatible with the screen rather than with a memory DC, whose
    // default bitmap is monochrome and would give a one-colour copy.
    GdiScope::TWindowDC screen(nullptr);
    HBITMAP wider = CreateCompatibleBitmap(screen.Get(), width, height);
    if (!wider)
        return;
    {
        // The block ends the copy DC before AttachBitmap takes wider, since a GDI bitmap can be
        // selected into only one DC at a time.
        GdiScope::TMemoryDC copy(screen.Get());
        copy.Select(wider);
        RECT all{0, 0, width, height};
        // Filling first colours the part right of the old width. For example, widening 40 to 70
        // leaves columns 40..69 in the background colour.
        GdiScope::TObject brush(CreateSolidBrush(GetBkColor(bitmap.GetBitmapDC())));
        FillRect(copy.Get(), &all, static_cast<HBRUSH>(brush.Get()));
        BitBlt(copy.Get(), 0, 0, bitmap.GetWidth(), height, bitmap.GetBitmapDC(), 0, 0, SRCCOPY);
    }
    bitmap.AttachBitmap(wider);
}

}

// set_ starts as an empty set so the first LoadImages has an old set to fall back on; its bitmaps
// have no DC, so LoadInto copies nothing from them.
TPictureCard::TPictureCard(const bcbAnsiString& cataloguePath, const bcbAnsiString& skinName)
    : set_(std::make_unique<TPictureSet>()),
      reader_(std::make_unique<PrefSkin::TGFUFileProcessor>(cataloguePath, skinName))
{
    SetSkin(skinName);
}

void TPictureCard::SetSkin(const bcbAnsiString& skinName)
{
    // Name and arguments are copied before the switch, because SetCurrentSkinName drops every
    // argument and LoadElement refills the store.
    const bcbAnsiString oldName = reader_->GetCurrentSkinName();
    const ExtArg::TExtArgStorage oldArgs = reader_->GetArgs();
    reader_->SetCurrentSkinName(skinName);
    try {
        LoadImages();
    } catch (const EBaseGraphicsException&) {
        // LoadImages replaces set_ only after every element is read, so on a graphics failure the
        // pictures are still the old skin's and only the reader must be put back.
        reader_->Restore(oldName, oldArgs);
        throw Pref_SkinBroken(skinName);
    }
}

bool TPictureCard::LoadInto(int id, TBitmapTbl& picture, const TBitmapTbl& old)
{
    if (reader_->LoadElement(id, &picture))
        return true;
    if (old.GetBitmapDC())
        picture.Assign(old);
    return false;
}

void TPictureCard::LoadImages()
{
    const TPictureSet& old = *set_;
    auto fresh = std::make_unique<TPictureSet>();
    TCutSizes& sizes = fresh->sizes;
    // Sizes start as the old ones, and only elements that read update theirs through take, so a
    // missing element keeps its previous cut sizes.
    sizes = old.sizes;
    auto take = [&](int id) { TakeSizes(id, reader_->GetArgs().Get(id), sizes); };
    LoadInto(eShirt, fresh->shirt, old.shirt);
    if (LoadInto(eFront, fresh->cards, old.cards)) {
        take(eFront);
        GdiScope::TWindowDC screen(nullptr);
        fresh->highlight.CreateBitmap(screen.Get(), sizes.cardWidth, sizes.cardHeight);
        RECT all{0, 0, sizes.cardWidth, sizes.cardHeight};
        GdiScope::TObject yellow(CreateSolidBrush(RGB(255, 255, 0)));
        FillRect(fresh->highlight.GetBitmapDC(), &all, static_cast<HBRUSH>(yellow.Get()));
    } else if (old.highlight.GetBitmapDC()) {
        fresh->highlight.Assign(old.highlight);
    }
    if (LoadInto(eArrows, fresh->arrows, old.arrows))
        take(eArrows);
    if (LoadInto(eSymbols, fresh->symbols, old.symbols))
        take(eSymbols);
    if (LoadInto(eState, fresh->states, old.states))
        take(eState);
    LoadInto(eStripVertical, fresh->stripVertical, old.stripVertical);
    LoadInto(eStripHorizontal, fresh->stripHorizontal, old.stripHorizontal);
    set_ = std::move(fresh);
}

bool TPictureCard::GetCardRect(int rank, int suit, TRect& rect) const
{
    TFrame frame;
    if (!CardFrame(set_->sizes, rank, suit, frame))
        return false;
    // A frame at left 10, top 0, width 71, height 96 becomes the rect (10, 0, 81, 96).
    rect = TRect(frame.left, frame.top, frame.left + frame.width, frame.top + frame.height);
    return true;
}

void TPictureCard::CutFrame(const TBitmapTbl& source, const TFrame& frame, TBitmapTbl* bitmap)
{
    if (!bitmap)
        return;
    // The bitmap is cleared first, so a frame without area leaves it empty, and a source without a
    // DC leaves it created but not copied.
    bitmap->Clear();
    if (frame.width <= 0 || frame.height <= 0)
        return;
    GdiScope::TWindowDC screen(nullptr);
    bitmap->CreateBitmap(screen.Get(), frame.width, frame.height);
    if (source.GetBitmapDC())
        BitBlt(bitmap->GetBitmapDC(), 0, 0, frame.width, frame.height, source.GetBitmapDC(), frame.left, frame.top,
               SRCCOPY);
}

void TPictureCard::GetSuitValueFrame(int frame, TBitmapTbl* bitmap)
{
    CutFrame(set_->symbols, SymbolFrame(set_->sizes, frame), bitmap);
}

void TPictureCard::GetStateFrame(int frame, TBitmapTbl* bitmap)
{
    CutFrame(set_->states, StateFrame(set_->sizes, frame), bitmap);
}

void TPictureCard::GetArrowFrame(int frame, TBitmapTbl* bitmap)
{
    CutFrame(set_->arrows, ArrowFrame(set_->sizes, frame), bitmap);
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
    // Digits map to the even frames from 4: '2' gives 4, '5' at index 3 gives 4 + 2 * 3 = 10, and
    // '9' gives 18, just below the 20 of ten.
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
        return &set_->stripVertical;
    if (kind == 1)
        return &set_->stripHorizontal;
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
    const int symbolWidth = set_->sizes.symbolWidth;
    const int symbolHeight = set_->sizes.symbolHeight;
    // symbol draws the tag's frame with SRCAND, so only the symbol's dark pixels mark the bitmap.
    // A tag with another first letter is skipped without moving x. A known letter with an unknown
    // code still moves x by one symbol width, leaving a gap. For example, "<V10>" gives frame 20
    // and "<SH>" frame 3.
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
            Widen(*bitmap, x + symbolWidth);
            BitBlt(dc, x, bitmap->GetHeight() / 2 - symbolHeight / 2, symbolWidth, symbolHeight,
                   piece.GetBitmapDC(), 0, 0, SRCAND);
        }
        x += symbolWidth;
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
    // Only the pending text is drawn at the end; the characters of an unclosed tag are dropped.
    flush();
}
