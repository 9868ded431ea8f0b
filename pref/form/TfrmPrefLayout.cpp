// The table's layout.
#include <algorithm>
#include <utility>
#include <vector>

#include "Graphics/TBitmapTbl/TBitmapTbl.h"
#include "TArrow.h"
#include "TChat/TChat.h"
#include "TMyDrawGrid.h"
#include "TPictureCard.h"
#include "TPlayer.h"
#include "TSafeState.h"
#include "TStatisticGame.h"
#include "TfrmPref.h"
#include "vcl/Grids.h"

namespace {

// Skin elements by id.
const int kSpeechDownLeft = 2;
// Ids passed to the skin reader; one id can serve several images, as the right-down bubble does
// for our seat and for the right seat.
const int kSpeechDownRight = 3;
const int kSpeechUpRight = 5;
const int kStripHorizontal = 7;
const int kStripVertical = 8;
const int kDesk = 9;

// The narrowest play panel; the right column gives way below it.
const int kPlayPanelMin = 513;
// Smallest size either splitter accepts; the chat splitter also stops at kChatUtilsMax.
const int kSplitterMin = 179;
const int kChatUtilsMax = 400;
// The smallest picture of the last trick and of the talon.
const int kTabPictureMinWidth = 172;
const int kTabPictureMinHeight = 156;

// The image's bitmap takes the control's size when both are positive.
void FitBitmap(TImage* image)
{
    // A control that has no size yet keeps its old bitmap, because SetSize is skipped for it.
    if (image->Width() > 0 && image->Height() > 0)
        image->Picture()->Bitmap()->SetSize(image->Width(), image->Height());
}

// The bitmap becomes the image's picture and the image takes its size.
void ShowPicture(TImage* image, const TBitmapTbl& bitmap)
{
    const int width = bitmap.GetWidth();
    const int height = bitmap.GetHeight();
    // Without a device context, or with an empty bitmap, nothing is copied, so the image keeps its
    // previous picture and bounds.
    if (!bitmap.GetBitmapDC() || width <= 0 || height <= 0)
        return;
    TBitmap* picture = image->Picture()->Bitmap();
    // The picture is sized before the copy so that BitBlt has the full bitmap as its target; the
    // image then takes that size and keeps its position.
    picture->SetSize(width, height);
    BitBlt(picture->Canvas()->Handle(), 0, 0, width, height, bitmap.GetBitmapDC(), 0, 0, SRCCOPY);
    image->SetBounds(image->Left(), image->Top(), width, height);
    image->Invalidate();
}

// The element read into the bitmap (a missing one leaves what it held), then shown by the image.
void ShowElement(TPictureCard* pictures, int id, TBitmapTbl& bitmap, TImage* image)
{
    pictures->GetReader().LoadElement(id, &bitmap);
    ShowPicture(image, bitmap);
}

// Argument n of skin element id, taken from the skin reader's argument table.
int Arg(TPictureCard* pictures, int id, int n)
{
    return pictures->GetReader().GetArgs().GetArg(id, n);
}

// Four consecutive arguments from first on are left, top, right and bottom; first 5 reads
// arguments 5, 6, 7 and 8.
TRect ArgRect(TPictureCard* pictures, int id, int first)
{
    return TRect(Arg(pictures, id, first), Arg(pictures, id, first + 1), Arg(pictures, id, first + 2),
                 Arg(pictures, id, first + 3));
}

// The label over the DESK rectangle of the arguments from first on.
void PlaceOnDesk(TPictureCard* pictures, TImage* desk, TLabel* label, int first)
{
    const TRect r = ArgRect(pictures, kDesk, first);
    // The rectangle is relative to the DESK image, so it is shifted by the image's position and
    // turned into a width and a height.
    label->SetBounds(desk->Left() + r.left, desk->Top() + r.top, r.right - r.left, r.bottom - r.top);
}

// Fits a tab's picture: three quarters of the tab, at least the smallest size, centred.
void FitTabPicture(TTabSheet* tab, TImage* image)
{
    // Subtracting a quarter leaves three quarters. A 200 by 160 tab gives 150 by 120, which the
    // minimums raise to 172 by 156, placed at 100 - 86 = 14 and 80 - 78 = 2.
    const int width = std::max(tab->Width() - tab->Width() / 4, kTabPictureMinWidth);
    const int height = std::max(tab->Height() - tab->Height() / 4, kTabPictureMinHeight);
    image->SetBounds(tab->Width() / 2 - width / 2, tab->Height() / 2 - height / 2, width, height);
    FitBitmap(image);
    // The bitmap is filled green over its new size before the statistic draws a trick or the talon
    // on it.
    TCanvas* canvas = image->Picture()->Bitmap()->Canvas();
    canvas->Brush()->SetColor(clGreen);
    canvas->FillRect(TRect(0, 0, width, height));
    image->Invalidate();
}

// The skin's strips, bubbles and DESK on the seats' pictures, the trick labels, arrow and
// countdown over the DESK, then every seated player placed again; with four players the top
// seat's too.
void ArrangeSkinPictures(TfrmPref& table, bool four)
{
    TPictureCard* pictures = table.m_Pictures;
    // Without the skin's pictures nothing is rearranged, and every image keeps what it showed.
    if (!pictures)
        return;
    TBitmapTbl bitmap;
    ShowElement(pictures, kStripHorizontal, bitmap, table.iForOurStrip);
    if (four)
        ShowElement(pictures, kStripHorizontal, bitmap, table.iTopStrip);
    TImage* deskImage = table.ImageForArrow;
    TBitmapTbl desk;
    ShowElement(pictures, kDesk, desk, deskImage);
    // The DESK is set in the lower-left corner of the play panel, 2 pixels in. This comes after
    // ShowElement so that its height is the height of the loaded bitmap.
    deskImage->SetBounds(2, table.Panel2->Height() - deskImage->Height() - 2, deskImage->Width(),
                         deskImage->Height());
    // Each label takes its DESK rectangle from an argument group: 1 for ours, 5 for the right
    // seat, 9 for the left, 13 for the top. Group 17 is the arrow and group 21 the countdown.
    std::vector<std::pair<TLabel*, int>> labels = {
        {table.lOurColTricks, 1}, {table.lRightColTricks, 5}, {table.lLeftColTricks, 9}};
    if (four)
        labels.emplace_back(table.lTopColTricks, 13);
    for (const auto& label : labels) {
        PlaceOnDesk(pictures, deskImage, label.first, label.second);
        // Brought to the front so that the labels stay above the DESK image they overlap.
        label.first->BringToFront();
    }
    const TRect arrow = ArgRect(pictures, kDesk, 17);
    if (table.m_Arrow)
        table.m_Arrow->SetRect(arrow.left, arrow.top, arrow.right, arrow.bottom);
    table.m_CountdownRect = ArgRect(pictures, kDesk, 21);
    // Our hand is one card height plus 16 pixels tall, and its bitmap is resized to match.
    table.ImageOurPlayer->SetHeight(pictures->GetCardHeight() + 16);
    FitBitmap(table.ImageOurPlayer);
    if (four) {
        table.iTopCards->SetHeight(pictures->GetCardHeight() + 16);
        // The top hand's bitmap takes the height of our hand, which was just set to the same card
        // height plus 16.
        if (table.iTopCards->Width() > 0)
            table.iTopCards->Picture()->Bitmap()->SetSize(table.iTopCards->Width(), table.ImageOurPlayer->Height());
    }
    // The right-down bubble serves both our seat and the right seat, and the left-down bubble
    // serves the left seat.
    ShowElement(pictures, kSpeechDownRight, bitmap, table.ImageForOurSay);
    ShowElement(pictures, kSpeechDownLeft, bitmap, table.ImageForLeftSay);
    ShowElement(pictures, kStripVertical, bitmap, table.LeftStrip);
    ShowElement(pictures, kSpeechDownRight, bitmap, table.ImageForRightSay);
    ShowElement(pictures, kStripVertical, bitmap, table.RightStrip);
    if (four)
        ShowElement(pictures, kSpeechUpRight, bitmap, table.iTopOffer);
    // Each seated player's bubble and strip rectangles are read again from the skin just loaded;
    // PlaceSeat redraws the strip and the bubble is drawn here.
    for (TPlayer* player : table.m_Players) {
        table.PlaceSeat(player->GetSeat());
        player->GetBubble().Draw();
    }
}

}

void TfrmPref::FormResize(TObject*)
{
    // Any exception raised during the layout is reported in an error box instead of leaving the
    // resize event.
    try {
        // Every position below uses the play panel's size as it is read here.
        const int W = Panel2->Width();
        const int H = Panel2->Height();
        // A play panel narrower than 513 pixels shrinks the right column until the form's width
        // leaves 513 pixels for play.
        if (W < kPlayPanelMin)
            Panel1->SetWidth(Width() - kPlayPanelMin);
        // A chat shorter than 100 pixels makes the utilities panel take the form's height less
        // 200.
        if (pChat->Height() < 100)
            pcUtilitsPanel->SetHeight(Height() - 200);

        // Our strip is centred horizontally and sits 2 pixels above the bottom of the panel.
        iForOurStrip->SetLeft(W / 2 - iForOurStrip->Width() / 2);
        iForOurStrip->SetTop(H - iForOurStrip->Height() - 2);

        // Our hand sits directly above our strip and starts 5 pixels to the right of the DESK
        // image placed by ArrangeSkinPictures.
        ImageOurPlayer->SetTop(iForOurStrip->Top() - ImageOurPlayer->Height());
        ImageOurPlayer->SetLeft(ImageForArrow->Left() + ImageForArrow->Width() + 5);
        // The width is recomputed only for a hand that already has one; it then reaches to 10
        // pixels from the right edge of the panel.
        if (ImageOurPlayer->Width() > 0) {
            ImageOurPlayer->SetWidth(W - ImageOurPlayer->Left() - 10);
            FitBitmap(ImageOurPlayer);
        }

        // The centre cards take a third of Panel1's left edge and of the status bar's top, less 5
        // each. Panel1 at 900 and the status bar at 600 give 295 by 195, centred on the play
        // panel.
        const int cardsWidth = Panel1->Left() / 3 - 5;
        const int cardsHeight = StatusBar1->Top() / 3 - 5;
        ImagePlayingCards->SetWidth(cardsWidth);
        ImagePlayingCards->SetHeight(cardsHeight);
        if (cardsWidth > 0 && cardsHeight > 0) {
            ImagePlayingCards->SetLeft(W / 2 - cardsWidth / 2);
            ImagePlayingCards->SetTop(H / 2 - cardsHeight / 2);
            FitBitmap(ImagePlayingCards);
        }

        if (m_Conventions.GetPlayers() == 4) {
            iTopStrip->SetLeft(W / 2 - iTopStrip->Width() / 2);
            iTopStrip->SetTop(2);
            // W/5 + W/2 is seven tenths of the panel: a width of 800 gives 160 + 400 = 560, placed
            // at 400 - 280 = 120.
            iTopCards->SetWidth(W / 5 + W / 2);
            iTopCards->SetLeft(W / 2 - iTopCards->Width() / 2);
            // The top hand lies below the top strip.
            iTopCards->SetTop(iTopStrip->Top() + iTopStrip->Height() + 2);
            if (iTopCards->Width() > 0)
                FitBitmap(iTopCards);
            // With four players the side strips are centred vertically. With three they sit a
            // third of the way down, and the right strip is 4 pixels in instead of 2.
            RightStrip->SetTop(H / 2 - RightStrip->Height() / 2);
            RightStrip->SetLeft(W - RightStrip->Width() - 2);
            LeftStrip->SetTop(H / 2 - LeftStrip->Height() / 2);
            LeftStrip->SetLeft(2);
            // The top bubble sits to the left of the top strip, with a 10-pixel gap.
            iTopOffer->SetLeft(iTopStrip->Left() - iTopOffer->Width() - 10);
            iTopOffer->SetTop(2);
        } else {
            RightStrip->SetTop(H / 3 - RightStrip->Height() / 2);
            RightStrip->SetLeft(W - RightStrip->Width() - 4);
            LeftStrip->SetTop(H / 3 - LeftStrip->Height() / 2);
            LeftStrip->SetLeft(2);
        }
        // Our bubble follows the right strip, so it is placed once the strips are.
        ImageForOurSay->SetLeft(RightStrip->Left() - ImageForOurSay->Width());
        // Our bubble sits 2 pixels above our hand.
        ImageForOurSay->SetTop(ImageOurPlayer->Top() - ImageForOurSay->Height() - 2);

        ImageForLeftSay->SetLeft(LeftStrip->Left() + LeftStrip->Width() + 2);
        // Each side bubble straddles the top edge of its strip, half of its height above it.
        ImageForLeftSay->SetTop(LeftStrip->Top() - ImageForLeftSay->Height() / 2);
        ImageForRightSay->SetLeft(RightStrip->Left() - ImageForRightSay->Width() - 2);
        ImageForRightSay->SetTop(RightStrip->Top() - ImageForRightSay->Height() / 2);

        // A side hand gets half the panel's height unless that reaches our bubble; then it stops 5
        // pixels above it. With H 600, the hand's top at 150 and the bubble at 380, 150 + 300 ≥
        // 380, so the height is 380 - 150 - 5 = 225.
        const auto sideHeight = [&](TImage* hand) {
            int height = H / 2;
            if (hand->Top() + height >= ImageForOurSay->Top())
                height = ImageForOurSay->Top() - hand->Top() - 5;
            return height;
        };
        ImageLeftPlayer->SetTop(ImageForLeftSay->Top() + ImageForLeftSay->Height() + 5);
        ImageLeftPlayer->SetLeft(LeftStrip->Left() + LeftStrip->Width() + 2);
        ImageLeftPlayer->SetHeight(sideHeight(ImageLeftPlayer));
        // The left hand ends 10 pixels before the centre cards, and the right hand starts 10
        // pixels after them and ends 5 pixels plus the right strip's width before the panel's
        // edge.
        ImageLeftPlayer->SetWidth(ImagePlayingCards->Left() - ImageLeftPlayer->Left() - 10);
        FitBitmap(ImageLeftPlayer);

        ImageRightPlayer->SetTop(ImageForRightSay->Top() + ImageForRightSay->Height() + 5);
        ImageRightPlayer->SetHeight(sideHeight(ImageRightPlayer));
        ImageRightPlayer->SetLeft(ImagePlayingCards->Left() + ImagePlayingCards->Width() + 10);
        ImageRightPlayer->SetWidth(W - ImageRightPlayer->Left() - RightStrip->Width() - 5);
        FitBitmap(ImageRightPlayer);

        // Status panel 0 takes the form's width less the width of panel 1.
        StatusBar1->SetPanelWidth(0, Width() - StatusBar1->PanelWidth(1));
        ArrangeActionButtons();
        RedrawTable();
    } catch (...) {
        ShowError("Исключение :TfrmPref::FormResize", "Неверный параметр величины контейнера");
    }
}

void TfrmPref::ArrangeTable()
{
    // The pictures for the seats are set first, and then FormResize places everything. A player
    // count other than 3 or 4 gets only the resize.
    if (m_Conventions.GetPlayers() == 3)
        ArrangeThree();
    else if (m_Conventions.GetPlayers() == 4)
        ArrangeFour();
    FormResize(this);
}

void TfrmPref::ArrangeThree()
{
    // In three-player play the top seat's controls are hidden.
    for (TControl* control : {static_cast<TControl*>(iTopStrip), static_cast<TControl*>(iTopCards),
                              static_cast<TControl*>(iTopOffer), static_cast<TControl*>(lTopColTricks)})
        control->SetVisible(false);
    for (TLabel* label : {lLeftColTricks, lRightColTricks, lOurColTricks})
        label->SetVisible(true);
    // The trade grid has the number column plus one column per player: 4 columns for three
    // players, 5 for four.
    if (m_TradeGrid)
        m_TradeGrid->SetColCount(4);
    ArrangeSkinPictures(*this, false);
}

void TfrmPref::ArrangeFour()
{
    for (TLabel* label : {lTopColTricks, lLeftColTricks, lRightColTricks, lOurColTricks})
        label->SetVisible(true);
    // Only the top strip is made visible here; iTopCards and iTopOffer keep their current
    // visibility.
    iTopStrip->SetVisible(true);
    if (m_TradeGrid)
        m_TradeGrid->SetColCount(5);
    ArrangeSkinPictures(*this, true);
}

void TfrmPref::PlaceSeat(BYTE seat)
{
    // Indexed by seat in the order 0 ours, 1 left, 2 right, 3 top, the same order as the strips in
    // MakePlayerPopupMenu.
    static const int kBubbles[4] = {kSpeechDownRight, kSpeechDownLeft, kSpeechDownRight, kSpeechUpRight};
    static const int kStrips[4] = {kStripHorizontal, kStripVertical, kStripVertical, kStripHorizontal};
    TPlayer* player = PlayerAtSeat(seat);
    // A missing player, a seat above 3 or a missing skin leaves the seat as it is; the range check
    // guards the two array reads below.
    if (!player || seat > 3 || !m_Pictures)
        return;
    // The bubble area comes from the first four arguments of the bubble element. The strip's text
    // rectangle comes from arguments 1 to 4 of the strip element and its state rectangle from
    // arguments 5 to 8.
    const TRect area = ArgRect(m_Pictures, kBubbles[seat], 1);
    player->GetBubble().SetArea(area.left, area.top, area.right, area.bottom);
    if (TSafeState* strip = player->GetStrip()) {
        strip->SetTextRect(ArgRect(m_Pictures, kStrips[seat], 1));
        strip->SetStateRect(ArgRect(m_Pictures, kStrips[seat], 5));
        strip->Draw();
    }
}

void TfrmPref::CreateTradeGrid()
{
    // The grid starts with the fixed number column and one player column; ArrangeThree or
    // ArrangeFour later set the real count.
    m_TradeGrid = new TMyDrawGrid(this, m_Pictures);
    m_TradeGrid->SetParent(TabSheetForTradeHist);
    m_TradeGrid->SetAlign(alClient);
    m_TradeGrid->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goColSizing | goThumbTracking);
    m_TradeGrid->SetDefaultRowHeight(16);
    // The default width is a third of the client width once the 16-pixel number column is taken
    // off.
    m_TradeGrid->SetDefaultColWidth((m_TradeGrid->ClientWidth() - 16) / 3);
    m_TradeGrid->SetColCount(2);
    m_TradeGrid->SetRowCount(2);
    m_TradeGrid->SetFixedCols(1);
    m_TradeGrid->SetFixedRows(1);
    m_TradeGrid->SetColWidths(0, 16);
    m_TradeGrid->AddHeader(0, "№");
}

void TfrmPref::ShowLastTrick()
{
    FitTabPicture(tsLastTricks, ImageForLastTricks);
    if (m_Statistic)
        m_Statistic->DrawTrick();
}

void TfrmPref::ShowLastBought()
{
    FitTabPicture(tsLastBought, ImageForLastBought);
    if (m_Statistic)
        m_Statistic->ShowBought(ImageForLastBought, m_Pictures);
}

// Each page is redrawn when it is shown, and also when a splitter or the panel moves, since those
// handlers call this one.
void TfrmPref::pcUtilitsPanelChange(TObject*)
{
    TTabSheet* page = pcUtilitsPanel->ActivePage();
    if (page == tsPool) {
        DrawBullet();
    } else if (page == tsLastTricks) {
        ShowLastTrick();
    } else if (page == tsLastBought) {
        ShowLastBought();
    } else if (page == TabSheetForTradeHist && m_TradeGrid && m_TradeGrid->ColCount() > 1) {
        m_TradeGrid->SetColWidths(0, 15);
        const int width = (m_TradeGrid->ClientWidth() - 25) / (m_TradeGrid->ColCount() - 1);
        for (int col = 1; col < m_TradeGrid->ColCount(); ++col)
            m_TradeGrid->SetColWidths(col, width);
    }
}

void TfrmPref::pcUtilitsPanelChanging(TObject*, bool& AllowChange)
{
    // Every page switch is allowed.
    AllowChange = true;
}

void TfrmPref::pcUtilitsPanelResize(TObject*)
{
    // Resizing the utilities panel runs the same redraw as moving the chat splitter.
    sChatUtilsMoved(sChatUtils);
}

void TfrmPref::sGameCanResize(TObject*, int& NewSize, bool& Accept)
{
    // The game splitter stays at 179 pixels or more and leaves at least 513 pixels for the play
    // panel.
    Accept = NewSize >= kSplitterMin && NewSize <= Width() - kPlayPanelMin;
}

void TfrmPref::sChatUtilsCanResize(TObject*, int& NewSize, bool& Accept)
{
    // The chat splitter stays between 179 and 400 pixels.
    Accept = NewSize >= kSplitterMin && NewSize <= kChatUtilsMax;
}

void TfrmPref::sChatUtilsMoved(TObject*)
{
    pcUtilitsPanelChange(pcUtilitsPanel);
}

// The chat is laid out again, then the active tab is redrawn, then the whole table, in that order.
void TfrmPref::sGameMoved(TObject*)
{
    if (m_Chat)
        m_Chat->Relayout();
    sChatUtilsMoved(sChatUtils);
    FormResize(this);
}

void TfrmPref::pChatResize(TObject*)
{
    // The font button sits in the bottom-right corner at the edit's height. The edit fills the
    // width to its left, and the chat takes the height above the edit.
    sbChatFont->SetBounds(pChat->Width() - sbChatFont->Width() - 1, pChat->Height() - eChat->Height() - 1,
                          sbChatFont->Width(), eChat->Height());
    eChat->SetBounds(2, pChat->Height() - eChat->Height() - 1, sbChatFont->Left() - 1, eChat->Height());
    if (m_Chat)
        m_Chat->SetHeight(eChat->Top() - 1);
}
