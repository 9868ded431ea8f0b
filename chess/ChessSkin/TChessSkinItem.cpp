/*
 * Turns a skin item's picture and numeric arguments into the chess module's picture objects. Build
 * reads the kind, masks a type 1 picture, then makes the one object of that kind. GetButtonSkin
 * reads those objects and arguments into a button record, so it needs Build to have run first.
 */
#include "ChessSkin/TChessSkinItem.h"
#include "Graphics/TBitmapTbl/TBitmapTbl.h"

int TChessSkinItem::Arg(unsigned n) const
{
    // The cast keeps only the low 16 bits, so an argument of -1 reads as 65535.
    return uint16_t(GetArgs()[n]);
}

COLORREF TChessSkinItem::Colour(unsigned n) const
{
    // Argument n holds red in its low byte and green in its high byte, and argument n + 1 holds
    // blue in its low byte; e.g. 0x34FF and 0x0012 give 0x1234FF.
    return COLORREF(((Arg(n + 1) & 0xFF) << 16) | Arg(n));
}

void TChessSkinItem::BuildMask()
{
    TBitmapTbl* bitmap = GetBitmap();
    // Only a type 1 item that has a picture gets a mask.
    if (!bitmap || GetType() != 1)
        return;
    // Argument 2 picks the transparent colour: 1 is the top-left pixel, 2 is the pixel at
    // arguments 3 and 4, and 3 is the colour of arguments 3 and 4; any other value leaves the
    // picture unmasked.
    switch (GetArgs()[2]) {
    case 1:
        bitmap->CreateMask(bitmap->GetPixel(0, 0));
        break;
    case 2:
        bitmap->CreateMask(bitmap->GetPixel(Arg(3), Arg(4)));
        break;
    case 3:
        bitmap->CreateMask(Colour(3));
        break;
    default:
        break;
    }
}

void TChessSkinItem::Build()
{
    // The kind is stored even when it matches no case, so GetKind still answers; such an item
    // builds nothing.
    kind_ = BYTE(GetArgs()[1]);
    BuildMask();
    TBitmapTbl* bitmap = GetBitmap();
    switch (kind_) {
    case kBackground: {
        std::unique_ptr<TBackground> background(new TBackground);
        background->SetBitmap(bitmap, Colour(5));
        background_ = std::move(background);
        break;
    }
    case kImageLevel: {
        std::unique_ptr<TImageLevel> level(new TImageLevel(bitmap));
        level->SetCount(Arg(5));
        level->SetGeometry(SIZE{Arg(6), Arg(7)}, Arg(8), Arg(9));
        imageLevel_ = std::move(level);
        break;
    }
    case kBorder: {
        std::unique_ptr<TBorder> border(new TBorder);
        border->Sides = BYTE(Arg(9));
        if (bitmap) {
            border->Bitmap = bitmap;
            border->PieceWidth = Arg(5);
            border->PieceHeight = Arg(6);
        } else {
            border->Color = Colour(7);
        }
        border_ = std::move(border);
        break;
    }
    case kImageDup: {
        std::unique_ptr<TImageDup> dup(new TImageDup);
        dup->SetImage(bitmap, BYTE(Arg(5)), Arg(7), Arg(6), Colour(8));
        imageDup_ = std::move(dup);
        break;
    }
    default:
        break;
    }
}

void TChessSkinItem::GetButtonSkin(TButtonSkin& skin, const TChessSkinItem* item)
{
    if (!item)
        return;
    // Strip items take their colours from odd arguments 9-15 and the shadow flag from 17; image
    // items take theirs from even arguments 10-16 and the flag from 18.
    if (item->GetKind() == kBackground) {
        skin.Strip = item->GetBitmap();
        skin.CellWidth = item->Arg(5);
        skin.CellHeight = item->Arg(6);
        skin.TextColor = item->Colour(9);
        skin.ShadowColor = item->Colour(11);
        skin.DisabledTextColor = item->Colour(13);
        skin.DisabledShadowColor = item->Colour(15);
        skin.Shadow = item->GetArgs()[17] != 0;
    } else if (item->GetKind() == kImageDup) {
        skin.Image = item->GetImageDup();
        skin.TextColor = item->Colour(10);
        skin.ShadowColor = item->Colour(12);
        skin.DisabledTextColor = item->Colour(14);
        skin.DisabledShadowColor = item->Colour(16);
        skin.Shadow = item->GetArgs()[18] != 0;
    }
}
