// The table's controls and menu, built in code.
#include "TfrmPref.h"

namespace {

// The owner, as a VCL owner, frees the control with itself; the parent decides where the control
// is shown. Every control here is owned by the form.
template <class T> T* Make(TComponent* owner, TWinControl* parent, const char* name)
{
    T* control = new T(owner);
    control->Name = name;
    control->SetParent(parent);
    return control;
}

// Shared by every image of the form; visibility is the only setting that differs at creation.
TImage* MakeImage(TfrmPref* form, TWinControl* parent, const char* name, bool visible)
{
    TImage* image = Make<TImage>(form, parent, name);
    image->SetVisible(visible);
    return image;
}

// Trick counters start at 0 and hidden, with a fixed size so the centred text does not resize the
// label.
TLabel* MakeTrickLabel(TfrmPref* form, const char* name)
{
    TLabel* label = Make<TLabel>(form, form->Panel2, name);
    label->SetCaption("0");
    label->Font()->SetColor(clBlue);
    label->SetAlignment(taCenter);
    label->SetAutoSize(false);
    label->SetVisible(false);
    return label;
}

// Action buttons stay hidden until a handler shows them, as TakeTalonIntoHand does for the drop
// button.
TButton* MakeActionButton(TfrmPref* form, const char* name, const char* caption)
{
    TButton* button = Make<TButton>(form, form->Panel2, name);
    button->SetCaption(caption);
    button->SetCursor(crHandPoint);
    button->SetVisible(false);
    return button;
}

// A caption of - gives a VCL menu separator.
TMenuItem* MakeItem(TComponent* owner, TMenuItem* parent, const char* name, const char* caption)
{
    TMenuItem* item = new TMenuItem(owner);
    item->Name = name;
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

// Needs pcUtilitsPanel to exist, so sheets are made only after it in BuildRightColumn.
TTabSheet* MakeSheet(TfrmPref* form, const char* name, const char* caption)
{
    TTabSheet* sheet = new TTabSheet(form);
    sheet->Name = name;
    sheet->SetCaption(caption);
    sheet->SetPageControl(form->pcUtilitsPanel);
    return sheet;
}

}

// Builds the whole window in code; the order of the steps below sets the layout.
void TfrmPref::BuildForm()
{
    Name = "frmPref";
    SetColor(clGreen);
    Font()->SetName("MS Sans Serif");
    // A negative height gives the character height in pixels rather than the cell height.
    Font()->SetHeight(-11);
    SetPosition(poDesktopCenter);
    // The minimum window size is larger than the client size set below because it includes the
    // frame and the menu.
    Constraints.MinWidth = 753;
    Constraints.MinHeight = 573;
    // The menu is set before the client size, so the 745 by 527 client area is measured with the
    // menu bar in place.
    BuildMenu();
    SetClientSize(745, 527);

    // The first of the two panels receives the contract text that OnCalls writes.
    StatusBar1 = Make<TStatusBar>(this, this, "StatusBar1");
    StatusBar1->AddPanel(700);
    StatusBar1->AddPanel(100);

    // Creation order fixes the alignment: the right column takes the right edge first, the
    // splitter lands to its left, and the play panel fills what remains.
    BuildRightColumn();
    sGame = Make<TSplitter>(this, this, "sGame");
    sGame->SetAlign(alRight);
    sGame->SetWidth(2);
    BuildPlayPanel();

    fdChatFont = new TFontDialog(this);
    fdChatFont->Name = "fdChatFont";
    ImageList1 = new TImageList(this);
    ImageList1->Name = "ImageList1";

    // Events are wired last, once every control they touch exists.
    OnClose = TCloseEvent(this, &TfrmPref::FormClose);
    OnCreate = TNotifyEvent(this, &TfrmPref::FormCreate);
    OnResize = TNotifyEvent(this, &TfrmPref::FormResize);
    OnShow = TNotifyEvent(this, &TfrmPref::FormShow);
    OnKeyDown = TKeyEvent(this, &TfrmPref::FormKeyDown);
    OnKeyUp = TKeyEvent(this, &TfrmPref::FormKeyUp);
    sGame->OnCanResize = TCanResizeEvent(this, &TfrmPref::sGameCanResize);
    sGame->OnMoved = TNotifyEvent(this, &TfrmPref::sGameMoved);
}

// N1 and N4 are separators and are not kept in fields.
void TfrmPref::BuildMenu()
{
    MainMenu1 = new TMainMenu(this);
    MainMenu1->Name = "MainMenu1";
    TMenuItem* root = MainMenu1->Items();
    mmGame = MakeItem(this, root, "mmGame", "Игра");
    mmCalculateCircle = MakeItem(this, mmGame, "mmCalculateCircle", "Расчитать текущим кругом");
    mmCalculateNow = MakeItem(this, mmGame, "mmCalculateNow", "Расчитать немедлено");
    mmReplaceSelf = MakeItem(this, mmGame, "mmReplaceSelf", "Заменить себя");
    mmDeferGame = MakeItem(this, mmGame, "mmDeferGame", "Отложить игру");
    MakeItem(this, mmGame, "N1", "-");
    mmQuit = MakeItem(this, mmGame, "mmQuit", "Закрыть");
    mmQuit->OnClick = TNotifyEvent(this, &TfrmPref::mmQuitClick);
    mmCalculateCircle->OnClick = TNotifyEvent(this, &TfrmPref::mmCalculateCircleClick);
    mmCalculateNow->OnClick = TNotifyEvent(this, &TfrmPref::mmCalculateNowClick);
    mmReplaceSelf->OnClick = TNotifyEvent(this, &TfrmPref::mmReplaceSelfClick);
    mmDeferGame->OnClick = TNotifyEvent(this, &TfrmPref::mmDeferGameClick);
    mmWindows = MakeItem(this, root, "mmWindows", "Окна");
    // N2 opens the conventions dialog embedded.
    N2 = MakeItem(this, mmWindows, "N2", "Соглашения");
    N2->OnClick = TNotifyEvent(this, &TfrmPref::N2Click);
    Trade1 = MakeItem(this, mmWindows, "Trade1", "Торговля");
    Trade1->OnClick = TNotifyEvent(this, &TfrmPref::Trade1Click);
    mmBullet = MakeItem(this, mmWindows, "mmBullet", "Пуля");
    mmBullet->OnClick = TNotifyEvent(this, &TfrmPref::mmBulletClick);
    MakeItem(this, mmWindows, "N4", "-");
    N5 = MakeItem(this, mmWindows, "N5", "Скины");
    N5->OnClick = TNotifyEvent(this, &TfrmPref::N5Click);
    mmOptions = MakeItem(this, mmWindows, "mmOptions", "Параметры");
    mmOptions->OnClick = TNotifyEvent(this, &TfrmPref::mmOptionsClick);
    mmHelp = MakeItem(this, root, "mmHelp", "Справка");
    N11 = MakeItem(this, mmHelp, "N11", "Версия");
    N11->OnClick = TNotifyEvent(this, &TfrmPref::N11Click);
    SetMenu(MainMenu1);
}

void TfrmPref::BuildRightColumn()
{
    Panel1 = Make<TPanel>(this, this, "Panel1");
    Panel1->SetAlign(alRight);
    Panel1->SetWidth(210);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetColor(clBtnFace);

    // The page control docks to the column's bottom before the splitter does, so the splitter sits
    // just above it, between it and the chat panel.
    pcUtilitsPanel = Make<TPageControl>(this, Panel1, "pcUtilitsPanel");
    pcUtilitsPanel->SetAlign(alBottom);
    pcUtilitsPanel->SetHeight(240);
    pcUtilitsPanel->SetTabPosition(tpBottom);
    tsPool = MakeSheet(this, "tsPool", "Пуля");
    iForPool = MakeImage(this, tsPool, "iForPool", true);
    iForPool->SetAlign(alClient);
    // The trade sheet gets no image here.
    TabSheetForTradeHist = MakeSheet(this, "TabSheetForTradeHist", "Торговля");
    tsLastTricks = MakeSheet(this, "tsLastTricks", "Взятка");
    ImageForLastTricks = MakeImage(this, tsLastTricks, "ImageForLastTricks", true);
    tsLastBought = MakeSheet(this, "tsLastBought", "Прикуп");
    ImageForLastBought = MakeImage(this, tsLastBought, "ImageForLastBought", true);
    // The pool sheet is shown first.
    pcUtilitsPanel->SetActivePageIndex(0);
    pcUtilitsPanel->OnChange = TNotifyEvent(this, &TfrmPref::pcUtilitsPanelChange);
    pcUtilitsPanel->OnChanging = TTabChangingEvent(this, &TfrmPref::pcUtilitsPanelChanging);
    pcUtilitsPanel->OnResize = TNotifyEvent(this, &TfrmPref::pcUtilitsPanelResize);

    sChatUtils = Make<TSplitter>(this, Panel1, "sChatUtils");
    sChatUtils->SetAlign(alBottom);
    sChatUtils->SetHeight(3);
    sChatUtils->OnCanResize = TCanResizeEvent(this, &TfrmPref::sChatUtilsCanResize);
    sChatUtils->OnMoved = TNotifyEvent(this, &TfrmPref::sChatUtilsMoved);

    pChat = Make<TPanel>(this, Panel1, "pChat");
    pChat->SetAlign(alClient);
    pChat->SetBevelOuter(bvNone);
    pChat->OnResize = TNotifyEvent(this, &TfrmPref::pChatResize);
    eChat = Make<TEdit>(this, pChat, "eChat");
    // The chat line accepts at most 253 characters.
    eChat->SetMaxLength(253);
    // The edit and the font button share one row at the same height.
    eChat->SetBounds(2, 180, 180, 21);
    eChat->OnKeyDown = TKeyEvent(this, &TfrmPref::eChatKeyDown);
    sbChatFont = Make<TSpeedButton>(this, pChat, "sbChatFont");
    sbChatFont->SetCaption("C");
    sbChatFont->SetBounds(184, 180, 21, 21);
    sbChatFont->OnClick = TNotifyEvent(this, &TfrmPref::sbChatFontClick);
    bChatEditSplitter = Make<TBevel>(this, pChat, "bChatEditSplitter");
    bChatEditSplitter->SetVisible(false);
}

void TfrmPref::BuildPlayPanel()
{
    Panel2 = Make<TPanel>(this, this, "Panel2");
    Panel2->SetAlign(alClient);
    Panel2->SetColor(clGreen);
    Panel2->SetBevelOuter(bvLowered);

    // Hand and speech images start hidden; the arrow, the trick area and the strips are visible
    // from the start.
    ImageForArrow = MakeImage(this, Panel2, "ImageForArrow", true);
    ImagePlayingCards = MakeImage(this, Panel2, "ImagePlayingCards", true);
    ImagePlayingCards->SetBounds(0, 0, 250, 221);
    ImageOurPlayer = MakeImage(this, Panel2, "ImageOurPlayer", false);
    // The layout sizes our hand only once it has a width.
    ImageOurPlayer->SetBounds(0, 0, 400, 112);
    ImageLeftPlayer = MakeImage(this, Panel2, "ImageLeftPlayer", false);
    ImageRightPlayer = MakeImage(this, Panel2, "ImageRightPlayer", false);
    iTopCards = MakeImage(this, Panel2, "iTopCards", false);
    ImageForOurSay = MakeImage(this, Panel2, "ImageForOurSay", false);
    ImageForLeftSay = MakeImage(this, Panel2, "ImageForLeftSay", false);
    ImageForRightSay = MakeImage(this, Panel2, "ImageForRightSay", false);
    iTopOffer = MakeImage(this, Panel2, "iTopOffer", false);
    iForOurStrip = MakeImage(this, Panel2, "iForOurStrip", true);
    LeftStrip = MakeImage(this, Panel2, "LeftStrip", true);
    RightStrip = MakeImage(this, Panel2, "RightStrip", true);
    iTopStrip = MakeImage(this, Panel2, "iTopStrip", true);
    lOurColTricks = MakeTrickLabel(this, "lOurColTricks");
    lLeftColTricks = MakeTrickLabel(this, "lLeftColTricks");
    lRightColTricks = MakeTrickLabel(this, "lRightColTricks");
    lTopColTricks = MakeTrickLabel(this, "lTopColTricks");
    // Each hand image has move, release and double-click handlers; release and double click go
    // through the shared helpers of the click methods.
    ImageOurPlayer->OnMouseMove = TMouseMoveEvent(this, &TfrmPref::ImageOurPlayerMouseMove);
    ImageLeftPlayer->OnMouseMove = TMouseMoveEvent(this, &TfrmPref::ImageLeftPlayerMouseMove);
    ImageRightPlayer->OnMouseMove = TMouseMoveEvent(this, &TfrmPref::ImageRightPlayerMouseMove);
    iTopCards->OnMouseMove = TMouseMoveEvent(this, &TfrmPref::iTopCardsMouseMove);
    bHalfWhist = MakeActionButton(this, "bHalfWhist", "Полвиста");
    sbDropCards = MakeActionButton(this, "sbDropCards", "Снос");
    bAgree = MakeActionButton(this, "bAgree", "Согласен");
    ImageOurPlayer->OnMouseUp = TMouseEvent(this, &TfrmPref::ImageOurPlayerMouseUp);
    ImageOurPlayer->OnDblClick = TNotifyEvent(this, &TfrmPref::ImageOurPlayerDblClick);
    ImageLeftPlayer->OnMouseUp = TMouseEvent(this, &TfrmPref::ImageLeftPlayerMouseUp);
    ImageLeftPlayer->OnDblClick = TNotifyEvent(this, &TfrmPref::ImageLeftPlayerDblClick);
    ImageRightPlayer->OnMouseUp = TMouseEvent(this, &TfrmPref::ImageRightPlayerMouseUp);
    ImageRightPlayer->OnDblClick = TNotifyEvent(this, &TfrmPref::ImageRightPlayerDblClick);
    iTopCards->OnMouseUp = TMouseEvent(this, &TfrmPref::iTopCardsMouseUp);
    iTopCards->OnDblClick = TNotifyEvent(this, &TfrmPref::iTopCardsDblClick);
    sbDropCards->OnClick = TNotifyEvent(this, &TfrmPref::sbDropCardsClick);
    bAgree->OnClick = TNotifyEvent(this, &TfrmPref::bAgreeClick);
    bHalfWhist->OnClick = TNotifyEvent(this, &TfrmPref::bHalfWhistClick);
    // All three buttons share one mouse-move handler.
    for (TButton* button : {sbDropCards, bAgree, bHalfWhist})
        button->OnMouseMove = TMouseMoveEvent(this, &TfrmPref::bHalfWhistMouseMove);
    // Background controls share Panel2MouseUp. The hand images and buttons are left out because
    // their releases are wired above.
    const TMouseEvent popup(this, &TfrmPref::Panel2MouseUp);
    for (TControl* control : std::initializer_list<TControl*>{
             Panel2, ImageForArrow, ImagePlayingCards, ImageForOurSay, ImageForLeftSay, ImageForRightSay, iTopOffer,
             iForOurStrip, LeftStrip, RightStrip, iTopStrip, lOurColTricks, lLeftColTricks, lRightColTricks,
             lTopColTricks})
        control->OnMouseUp = popup;
}
