// The panel tree of the chess window: its building, skins, layout and freeing.
#include "GraphicsDesk/TGraphicsDesk.h"
#include "About/TChessAbout.h"
#include "FiguresDesk/TFiguresDesk.h"
#include "Graphics/TCustomSkin/GfuExceptions.h"
#include "GraphicsDesk/CaptionPanel/TCaptionPanel.h"
#include "GraphicsDesk/CtrlPanel/TCtrlPanel.h"
#include "GraphicsDesk/FigureCounter/TFigureCounter.h"
#include "GraphicsDesk/UserStrip/TUserStripTbl.h"
#include "TChatTbl/TChatTbl.h"
#include "TEditTbl/TEditTbl.h"
#include "TGlTimer/TGlTimer.h"
#include "TGridTbl/TGridTbl.h"
#include "vcl/ExtCtrls.h"
#include <algorithm>

namespace {

// Pixel sizes used by the layout below: the height of each player strip, the widths of the right
// and left panels, the history height, the height of each figure counter, and the widths of the
// seat buttons and control buttons. kChatEditHeight is the height of the chat input line.
const int kStripHeight = 36;
const int kRightWidth = 185;
const int kHistoryHeight = 170;
const int kLeftWidth = 140;
const int kCounterHeight = 160;
const int kSeatWidth = 80;
const int kControlWidth = 120;
const int kChatEditHeight = 22;

// The strip's seat button is wired to the desk's shared click handler. It is shown but disabled,
// and UpdateStripState later enables it for the own player. The strip's position is not set here;
// LayoutCentre sets it.
TUserStripTbl* NewStrip(TComponent* owner, TWinControl* parent, const TButtonClickEvent& onClick)
{
    TUserStripTbl* strip = new TUserStripTbl(owner, parent);
    strip->SetHeight(kStripHeight);
    strip->SeatButton()->OnClick = onClick;
    strip->SeatButton()->Show();
    strip->SeatButton()->SetEnabled(false);
    strip->Show();
    return strip;
}

// A right-aligned splitter gets a width of 4 and any other alignment gets a height of 4. The
// splitter is created hidden.
TSplitter* NewSplitter(TComponent* owner, TWinControl* parent, TAlign align)
{
    TSplitter* splitter = new TSplitter(owner);
    splitter->SetParent(parent);
    splitter->SetAlign(align);
    if (align == alRight)
        splitter->SetWidth(4);
    else
        splitter->SetHeight(4);
    splitter->Hide();
    return splitter;
}

// Lays a control's children out again at its present size.
void Relayout(TWinControl* control)
{
    // Sends WM_SIZE with the current client size, so the control runs its own size handling
    // without a real size change. TUserStripTbl, for example, places its clock and seat button
    // again.
    control->Perform(WM_SIZE, SIZE_RESTORED, MAKELPARAM(control->ClientWidth(), control->ClientHeight()));
}

// Either pointer may be null. Callers pass null for a part the panel should not get from the skin.
TPanelSkin PanelSkin(TBorder* border, TBackground* background)
{
    TPanelSkin skin;
    skin.Border = border;
    skin.Background = background;
    return skin;
}

}

void TGraphicsDesk::CreatePanels()
{
    const TButtonClickEvent onClick(this, &TGraphicsDesk::ButtonClick);
    // CreatePanels must run before ApplySkin, because ApplySkin uses the right, history, chat,
    // left, control, counter and strip panels without null checks. The centre panel fills the
    // client area and holds the board and both player strips. Its OnResize is LayoutCentre, which
    // places those three by hand.
    centrePanel_ = new TPanelTbl(this, this);
    centrePanel_->SetBackBuffer(false);
    centrePanel_->SetAlign(alClient);
    centrePanel_->OnResize = TNotifyEvent(this, &TGraphicsDesk::LayoutCentre);
    // The board is owned and parented by the centre panel rather than the desk. FreePanels
    // therefore only clears figuresDesk_ after deleting the centre panel. The board is shown
    // later, in LayoutCentre, not in the show loop below.
    figuresDesk_ = new TFiguresDesk(centrePanel_, centrePanel_, this);
    figuresDesk_->OnMoveDone = TMoveDoneEvent(this, &TGraphicsDesk::BoardFigureEvent);
    // Both strips start with colour index 0 and share onClick. ApplySkin then sets the top strip
    // to colour 1.
    bottomStrip_ = NewStrip(this, centrePanel_, onClick);
    topStrip_ = NewStrip(this, centrePanel_, onClick);

    rightPanel_ = new TPanelTbl(this, this);
    rightPanel_->SetAlign(alRight);
    rightPanel_->SetWidth(kRightWidth);
    historyPanel_ = new TPanelTbl(this, rightPanel_);
    historyPanel_->SetAlign(alBottom);
    historyPanel_->SetHeight(kHistoryHeight);
    // formSplitter_ sits on the form next to the right panel. rightSplitter_ sits between the
    // history and the chat inside the right panel. Both stay hidden.
    formSplitter_ = NewSplitter(this, this, alRight);
    rightSplitter_ = NewSplitter(this, rightPanel_, alBottom);
    chatPanel_ = new TCaptionPanel(this, rightPanel_);
    chatPanel_->SetAlign(alClient);
    chatPanel_->OnResize = TNotifyEvent(this, &TGraphicsDesk::LayoutChat);

    leftPanel_ = new TPanelTbl(this, this);
    leftPanel_->SetAlign(alLeft);
    leftPanel_->SetWidth(kLeftWidth);
    // The left panel lays its children out by hand in LayoutLeft. The white counter goes at the
    // top, the black one at the bottom and the control panel between them.
    leftPanel_->OnResize = TNotifyEvent(this, &TGraphicsDesk::LayoutLeft);
    controlPanel_ = new TCtrlPanel(this, leftPanel_);
    controlPanel_->SetBackBuffer(false);
    controlPanel_->SetOnClick(onClick);
    blackCounter_ = new TFigureCounter(this, leftPanel_);
    whiteCounter_ = new TFigureCounter(this, leftPanel_);

    // The chat input is owned by the desk but parented by the chat panel. It has no alignment, so
    // LayoutChat gives it its bounds.
    chatEdit_ = new TEditTbl(this);
    chatEdit_->SetParent(chatPanel_);
    chatEdit_->OnKeyPress = TKeyPressEvent(this, &TGraphicsDesk::ChatKeyPress);
    // With alNone the chat view does not fill the panel. LayoutChat puts it between the caption
    // picture and the input line.
    chatView_ = new TChatTbl(chatPanel_);
    chatView_->SetAlign(alNone);
    chatView_->Show();
    historyGrid_ = new TGridTbl(this, historyPanel_);
    historyGrid_->SetAlign(alClient);
    // Column 0 holds the move number and columns 1 and 2 hold one colour each. SetHistoryCaption
    // writes each player's name into column colour + 1, and the percentages split the grid width
    // between the columns.
    historyGrid_->AddColumn("№");
    historyGrid_->AddColumn("<...>");
    historyGrid_->AddColumn("<...>");
    historyGrid_->SetColumns("16% 42% 42%");

    // The strips are already shown by NewStrip. The chat input and the splitters are not in this
    // list.
    for (TWinControl* control : std::initializer_list<TWinControl*>{centrePanel_, rightPanel_, historyPanel_, chatPanel_,
                                                                    leftPanel_, controlPanel_, blackCounter_,
                                                                    whiteCounter_, historyGrid_})
        control->Show();
    // The clock tick is hooked only when the window has a timer. Without one, ClockTick is never
    // wired here.
    if (TGlTimer* timer = GetWindowTimer(Handle()))
        timer->OnFire = Timer::TFireEvent(this, &TGraphicsDesk::ClockTick);
}

void TGraphicsDesk::ApplySkin()
{
    if (figuresDesk_) {
        // Builds the board skin from item 8's border and the image levels of items 9, 7, 5 and 6.
        // The qualified TPanelTbl::SetSkin call then gives the board's panel base its frame border
        // with no background.
        figuresDesk_->SetSkin(TFiguresDeskSkin{skin_.GetByID(8)->GetBorder(), skin_.GetByID(9)->GetImageLevel(),
                                               skin_.GetByID(7)->GetImageLevel(), skin_.GetByID(5)->GetImageLevel(),
                                               skin_.GetByID(6)->GetImageLevel()});
        const TPanelSkin board = PanelSkin(skin_.GetByID(25)->GetBorder(), nullptr);
        figuresDesk_->TPanelTbl::SetSkin(&board);
    }
    // The caption item is fetched once here and used at the end for the chat panel's picture.
    TChessSkinItem* const caption = skin_.GetByID(21);
    if (chatEdit_) {
        TEditSkin edit;
        edit.Border = skin_.GetByID(28)->GetBorder();
        edit.Background = skin_.GetByID(29)->GetBackground();
        edit.TextColor = RGB(0, 0, 0);
        chatEdit_->SetSkin(&edit);
    }
    TImageDup* const scrollImage = skin_.GetByID(10)->GetImageDup();
    // Moves each scroll bar onto the view's parent, so it becomes the view's sibling. It gets the
    // skin image and takes the image's piece width when there is an image; without one it keeps
    // its width. UpdateFrame then runs on the view.
    const auto skinScrollBar = [scrollImage](TScrollWinTbl* view) {
        view->ScrollBar->SetParent(view->Parent());
        view->ScrollBar->Skin = scrollImage;
        if (scrollImage)
            view->ScrollBar->SetWidth(scrollImage->GetPieceSize().cx);
        view->ScrollBar->Invalidate();
        UpdateFrame(view);
    };
    if (chatView_) {
        const TPanelSkin view = PanelSkin(skin_.GetByID(25)->GetBorder(), skin_.GetByID(26)->GetBackground());
        chatView_->SetSkin(&view);
        skinScrollBar(chatView_);
        // The chat font is created after the view's skin is set.
        chatView_->CreateChatFont();
    }
    if (historyGrid_) {
        const TPanelSkin grid = PanelSkin(skin_.GetByID(12)->GetBorder(), skin_.GetByID(11)->GetBackground());
        historyGrid_->SetSkin(&grid);
        skinScrollBar(historyGrid_);
        // A second SetSkin overload sets the grid's header image and line colours on top of the
        // panel skin applied above.
        TGridSkin gridSkin;
        gridSkin.HeaderImage = skin_.GetByID(13)->GetImageDup();
        gridSkin.HeaderTextColor = RGB(0, 0, 0);
        gridSkin.GridLineColor = RGB(85, 118, 147);
        historyGrid_->SetSkin(&gridSkin);
    }
    historyPanel_->SetCaption("История");
    // A default-constructed panel skin.
    const TPanelSkin none;
    historyPanel_->SetSkin(&none);
    const TPanelSkin right = PanelSkin(skin_.GetByID(32)->GetBorder(), nullptr);
    rightPanel_->SetSkin(&right);
    chatPanel_->SetCaption("Чат");
    const TPanelSkin chat = PanelSkin(nullptr, skin_.GetByID(22)->GetBackground());
    chatPanel_->SetSkin(&chat);

    // The mask is built from the caption bitmap using colour 5 before the bitmap goes to the chat
    // panel. It is skipped when the item has no bitmap. LayoutChat runs next because the view's
    // top follows the picture height.
    if (caption->GetBitmap())
        caption->GetBitmap()->CreateMask(caption->Colour(5));
    chatPanel_->SetPicture(caption->GetBitmap(), caption->Colour(9));
    LayoutChat(nullptr);

    TImageLevel* const icons = skin_.GetByID(46)->GetImageLevel();
    bottomStrip_->SetIcons(icons);
    topStrip_->SetIcons(icons);
    // Only the top strip gets colour 1; the bottom keeps 0. FlipBoard swaps the strip pointers, so
    // the strips keep their colours but change places.
    topStrip_->SetColourIndex(1);

    TChessSkinItem* const digits = skin_.GetByID(14);
    const TPanelSkin clockPanel = PanelSkin(skin_.GetByID(16)->GetBorder(), skin_.GetByID(15)->GetBackground());
    // Both clocks share one digit description: item 14's bitmap, its arguments 5 and 6, and a last
    // field of 1.
    const TClockDigits clockDigits{digits->GetBitmap(), digits->Arg(5), digits->Arg(6), 1};
    for (TUserStripTbl* strip : {bottomStrip_, topStrip_}) {
        strip->Clock()->SetSkin(&clockPanel);
        strip->Clock()->SetDigits(clockDigits);
    }

    const TPanelSkin centre = PanelSkin(nullptr, skin_.GetByID(4)->GetBackground());
    centrePanel_->SetSkin(&centre);
    const TPanelSkin control = PanelSkin(skin_.GetByID(39)->GetBorder(), skin_.GetByID(40)->GetBackground());
    controlPanel_->SetSkin(&control);

    TChessSkinItem* const strip = skin_.GetByID(23);
    // One button skin is used for the control panel and for both seat buttons. It takes the bitmap
    // strip with cell sizes from arguments 5 and 6, text and shadow colours from Colour 9, 11, 13
    // and 15, and a shadow flag from argument 17.
    TButtonSkin button;
    button.Strip = strip->GetBitmap();
    button.CellWidth = strip->Arg(5);
    button.CellHeight = strip->Arg(6);
    button.Image = skin_.GetByID(24)->GetImageDup();
    button.TextColor = strip->Colour(9);
    button.ShadowColor = strip->Colour(11);
    button.DisabledTextColor = strip->Colour(13);
    button.DisabledShadowColor = strip->Colour(15);
    button.Shadow = strip->GetArgs()[17] != 0;
    controlPanel_->SetButtonSkin(button);
    for (TUserStripTbl* seated : {bottomStrip_, topStrip_}) {
        seated->SeatButton()->SetSkin(&button);
        seated->SeatButton()->SetWidth(kSeatWidth);
    }
    // After the loop above, the top strip's seat button is disabled again.
    topStrip_->SeatButton()->SetEnabled(false);
    // Entries with no button are skipped. Every other button gets the fixed control width.
    for (int i = 0; i < controlPanel_->EntryCount(); ++i)
        if (TButtonTbl* entry = controlPanel_->Button(i))
            entry->SetWidth(kControlWidth);

    ApplyStripSkins();

    const TPanelSkin counter = PanelSkin(skin_.GetByID(19)->GetBorder(), skin_.GetByID(18)->GetBackground());
    blackCounter_->TPanelTbl::SetSkin(&counter);
    whiteCounter_->TPanelTbl::SetSkin(&counter);
    // If a lookup inside the try throws TGfuBaseExcept, the remaining fields keep the record's
    // defaults. Colour and Frame are set outside the try, so they are always applied. A throw from
    // item 20 is not caught here.
    TFigureCounterSkin figures;
    try {
        TChessSkinItem* const figureItem = skin_.GetByID(9);
        TChessSkinItem* const colours = skin_.GetByID(30);
        figures.Figures = figureItem->GetImageLevel();
        figures.TextColour = colours->Colour(5);
        figures.CaptionBackColour = colours->Colour(7);
        figures.ShowEmpty = figureItem->GetArgs()[10] != 0;
    } catch (const TGfuBaseExcept&) {
        // The record keeps what was filled.
    }
    // The same record goes to both counters, with Colour 1 for the black counter and 0 for the
    // white one.
    figures.Colour = 1;
    figures.Frame = skin_.GetByID(20)->GetBorder();
    blackCounter_->SetSkin(figures);
    figures.Colour = 0;
    whiteCounter_->SetSkin(figures);

    const TPanelSkin left = PanelSkin(skin_.GetByID(31)->GetBorder(), skin_.GetByID(4)->GetBackground());
    leftPanel_->SetSkin(&left);
    // The buttons have their sizes only now.
    LayoutLeft(nullptr);
    // The control panel and both strips re-place their children at their present sizes.
    // LayoutCentre runs last and places the strips and the board.
    for (TWinControl* control : std::initializer_list<TWinControl*>{controlPanel_, bottomStrip_, topStrip_})
        Relayout(control);
    LayoutCentre(nullptr);
}

void TGraphicsDesk::ApplyStripSkins()
{
    // Skins follow screen position, not the player: items 43 and 44 go to the bottom strip and 41
    // and 42 to the top. FlipBoard calls this after swapping the pointers, so each position keeps
    // its look.
    const TPanelSkin bottom = PanelSkin(skin_.GetByID(43)->GetBorder(), skin_.GetByID(44)->GetBackground());
    bottomStrip_->SetSkin(&bottom);
    const TPanelSkin top = PanelSkin(skin_.GetByID(41)->GetBorder(), skin_.GetByID(42)->GetBackground());
    topStrip_->SetSkin(&top);
}

void TGraphicsDesk::FreePanels()
{
    // Deleted one by one in this order; the controls not named go with their parents.
    FreeDialog(gameOverDialog_);
    FreeDialog(aboutDialog_);
    FreeDialog(exitDialog_);
    FreeDialog(conventionsDialog_);
    FreeDialog(errorDialog_);
    FreeDialog(proposalDialog_);
    FreeDialog(questionDialog_);
    delete blackCounter_;
    blackCounter_ = nullptr;
    delete whiteCounter_;
    whiteCounter_ = nullptr;
    delete leftPanel_;
    leftPanel_ = nullptr;
    controlPanel_ = nullptr;
    delete chatEdit_;
    chatEdit_ = nullptr;
    delete chatView_;
    chatView_ = nullptr;
    delete historyGrid_;
    historyGrid_ = nullptr;
    delete formSplitter_;
    formSplitter_ = nullptr;
    delete rightSplitter_;
    rightSplitter_ = nullptr;
    delete historyPanel_;
    historyPanel_ = nullptr;
    delete chatPanel_;
    chatPanel_ = nullptr;
    delete rightPanel_;
    rightPanel_ = nullptr;
    delete bottomStrip_;
    bottomStrip_ = nullptr;
    delete topStrip_;
    topStrip_ = nullptr;
    delete centrePanel_;
    centrePanel_ = nullptr;
    figuresDesk_ = nullptr;
}

// If the board cannot fit, LayoutCentre grows the whole window. For example, with left 140, right
// 185 and a 480-wide board, the new width is 140 + 185 + 480 + 50 = 855.
void TGraphicsDesk::LayoutCentre(TObject*)
{
    if (!centrePanel_)
        return;
    const int stripHeight = bottomStrip_ ? bottomStrip_->Height() : 0;
    const int topHeight = topStrip_ ? topStrip_->Height() : 0;
    // The bottom strip spans the full width at the bottom edge, and the top strip spans the full
    // width at y 0.
    if (bottomStrip_)
        bottomStrip_->SetBounds(0, centrePanel_->Height() - stripHeight, centrePanel_->Width(), stripHeight);
    if (topStrip_)
        topStrip_->SetBounds(0, 0, centrePanel_->Width(), stripHeight);
    if (!figuresDesk_)
        return;
    // The whole centre area is offered to the board, and FitBounds then adjusts the rectangle to
    // the board.
    TRect board(0, 0, centrePanel_->Width(), centrePanel_->Height());
    figuresDesk_->FitBounds(board);
    // The window grows only when the fitted board is wider or taller than the centre panel and
    // both side panels exist.
    if ((centrePanel_->Width() < board.Width() || centrePanel_->Height() < board.Height()) && leftPanel_ && rightPanel_) {
        const int width = leftPanel_->Width() + rightPanel_->Width() + board.Width() + 50;
        const int height = topHeight + stripHeight + board.Height() + 50;
        // A window of that size already has all it can get.
        if (width != Width() || height != Height()) {
            SetBounds(Left(), Top(), width, height);
            // The window is aligning its panels now and takes no new alignment until it is done:
            // the outermost WM_SIZE lays the grown window's panels out again.
            grown_ = true;
        }
    }
    const TRect place = figuresDesk_->BoundsRect();
    // The board is moved only when its rectangle changed. The move passes FALSE, so it does not
    // repaint.
    if (!::EqualRect(&place, &board)) {
        ::MoveWindow(figuresDesk_->Handle(), board.left, board.top, board.Width(), board.Height(), FALSE);
        // The board's frame follows its cell size, which the move may have changed.
        UpdateFrame(figuresDesk_);
    }
    // Show runs on every layout pass; this is where the board first becomes visible.
    figuresDesk_->Show();
}

// For example, a panel 500 high gets the white counter at 0–160, the black counter at 340–500 and
// the control panel at 160–340, 180 high. With a panel under 320 high, the control panel's height
// is clamped to 0 rather than going negative.
void TGraphicsDesk::LayoutLeft(TObject*)
{
    if (!leftPanel_ || !blackCounter_ || !whiteCounter_ || !controlPanel_)
        return;
    const int height = leftPanel_->Height();
    const int width = leftPanel_->ClientWidth();
    blackCounter_->SetBounds(0, height - kCounterHeight, width, kCounterHeight);
    whiteCounter_->SetBounds(0, 0, width, kCounterHeight);
    const int top = whiteCounter_->Top() + whiteCounter_->Height();
    controlPanel_->SetBounds(0, top, width, std::max(0, blackCounter_->Top() - top));
}

// For example, with a panel 300 high and a 20-pixel caption picture, the input line sits at
// 278–300 and the view at 20–278, 258 high. Without an input line the view reaches the parent's
// bottom.
void TGraphicsDesk::LayoutChat(TObject*)
{
    if (!chatPanel_)
        return;
    const int height = chatPanel_->Height();
    if (chatEdit_)
        chatEdit_->SetBounds(0, height - kChatEditHeight, chatEdit_->Parent()->Width(), kChatEditHeight);
    if (chatView_) {
        const TBitmapTbl* picture = chatPanel_->Picture();
        const int top = picture ? picture->GetHeight() : 0;
        const int bottom = chatEdit_ ? chatEdit_->Top() : chatView_->Parent()->Height();
        chatView_->SetBounds(0, top, chatView_->Parent()->Width(), bottom - top);
    }
}

void TGraphicsDesk::FlipBoard()
{
    if (figuresDesk_) {
        // CancelPick runs before the board turns.
        figuresDesk_->CancelPick();
        figuresDesk_->SetFlipped(!figuresDesk_->IsFlipped());
    }
    if (!topStrip_ || !bottomStrip_ || !centrePanel_)
        return;
    // The strip that was on top becomes bottomStrip_, so the next LayoutCentre puts it at the
    // bottom. Each strip keeps its colour index, name and status.
    std::swap(topStrip_, bottomStrip_);
    ApplyStripSkins();
    // Re-running the centre panel's size handling places the swapped strips again.
    Relayout(centrePanel_);
}

void TGraphicsDesk::ButtonClick(TButtonTbl* button)
{
    // A seat button of either strip is disabled at once and sends the accept-game command. The
    // control panel is never consulted for a seat button.
    if ((topStrip_ && button == topStrip_->SeatButton()) || (bottomStrip_ && button == bottomStrip_->SeatButton())) {
        button->SetEnabled(false);
        SendGameCommand("ACCEPT_GAME");
        return;
    }
    // Resign, draw and postpone each send a suggestion with their own code and change the button
    // caption to show a pending request. Any index without a case, such as a button that is not in
    // the control panel, does nothing.
    switch (controlPanel_->IndexOf(button)) {
    case TCtrlPanel::ceResign:
        SendSuggest(2);
        button->SetCaption("Проигрыш [запрос]");
        return;
    case TCtrlPanel::ceDraw:
        SendSuggest(1);
        button->SetCaption("Ничья [запрос]");
        return;
    case TCtrlPanel::cePostpone:
        SendSuggest(3);
        button->SetCaption("Отожить [запрос]");
        return;
    case TCtrlPanel::ceFlip:
        FlipBoard();
        return;
    case TCtrlPanel::ceConventions:
        ShowConventions();
        return;
    case TCtrlPanel::ceVersion:
        ShowAbout();
        return;
    case TCtrlPanel::ceExit:
        Close();
        return;
    default:
        return;
    }
}
