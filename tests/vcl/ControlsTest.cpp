/*
 * Tests of the VCL controls on real Windows windows. The fixture builds a login-like TestForm in
 * code before each test and deletes it afterwards. The tests drive the controls with Win32
 * messages, pump the message loop, and check window styles, texts, captures of what is drawn and
 * the events raised. The last test, outside the fixture, builds its own form to check what happens
 * when Windows destroys the windows itself.
 */
#include "VclTestSupport.h"
#include "support/Screenshot.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ImgList.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include <commctrl.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace vcltest;

namespace {

template <class T>
T* Make(TWinControl* parent, int left, int top, int width, int height, const AnsiString& caption = "")
{
    // The control is owned by the parent as well as placed in it, so it is freed with the form. A
    // caption is set only when one is given.
    auto* c = new T(parent);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    if (!caption.IsEmpty())
        c->SetCaption(caption);
    return c;
}

// The login-like test form, built in code.
class TestForm : public TForm {
public:
    // Builds the form in code. Its members are used by the tests below.
    explicit TestForm(TComponent* owner) : TForm(owner)
    {
        SetCaption("Авторизация");
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        SetClientWidth(360);
        SetClientHeight(300);

        banner = Make<TPanel>(this, 0, 0, 0, 30, "Добро пожаловать");
        // Created 0 wide; alTop gives the banner the form's width.
        banner->SetAlign(alTop);
        banner->SetBevelOuter(bvLowered);

        pc = Make<TPageControl>(this, 8, 36, 344, 150);
        pc->SetTabPosition(tpBottom);
        // Sheets are owned by the form but shown through pc. The order of SetPageControl calls is
        // the order of the tabs.
        tsAuth = new TTabSheet(this);
        tsAuth->SetCaption("Авторизация");
        tsAuth->SetPageControl(pc);
        tsNew = new TTabSheet(this);
        tsNew->SetCaption("Новый игрок");
        tsNew->SetPageControl(pc);
        tsServer = new TTabSheet(this);
        tsServer->SetCaption("Сервер");
        tsServer->SetPageControl(pc);

        Make<TLabel>(tsAuth, 8, 10, 120, 16, "Имя пользователя:");
        eNameUser = Make<TEdit>(tsAuth, 140, 8, 180, 21);
        // Name and password limits of 9 and 12 characters. The edit test checks the limit of 12.
        eNameUser->SetMaxLength(9);
        Make<TLabel>(tsAuth, 8, 40, 120, 16, "Пароль:");
        eUserPass = Make<TEdit>(tsAuth, 140, 38, 180, 21);
        eUserPass->SetMaxLength(12);
        eUserPass->SetPasswordChar('*');
        cbSave = Make<TCheckBox>(tsAuth, 140, 68, 150, 17, "Сохранить");
        cbSave->SetChecked(true);
        Make<TLabel>(tsServer, 8, 10, 120, 16, "Адрес сервера:");

        mLog = Make<TMemo>(this, 8, 192, 344, 60);
        mLog->SetReadOnly(true);
        mLog->SetScrollBars(ssVertical);
        mLog->Lines()->Add("Журнал соединения");
        mLog->Lines()->Add("Проверка версии протокола...");

        sbHelp = Make<TSpeedButton>(this, 8, 264, 80, 25, "Помощь");
        bCancel = Make<TButton>(this, 180, 264, 80, 25, "&Выйти");
        // Cancel and mrCancel let Escape click this button and put mrCancel into the form's
        // ModalResult. The default OK button takes Enter.
        bCancel->SetCancel(true);
        bCancel->ModalResult = mrCancel;
        bOK = Make<TButton>(this, 270, 264, 82, 25, "&Подключиться");
        bOK->SetDefault(true);
        Make<TBevel>(this, 8, 258, 344, 2)->SetShape(bsTopLine);
    }
    TPanel* banner;
    TPageControl* pc;
    TTabSheet *tsAuth, *tsNew, *tsServer;
    TEdit *eNameUser, *eUserPass;
    TCheckBox* cbSave;
    TMemo* mLog;
    TSpeedButton* sbHelp;
    TButton *bCancel, *bOK;
};

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Application is initialised before each form. TearDown's delete also frees every control
        // the form owns.
        Application->Initialize();
        form = new TestForm(nullptr);
    }
    void TearDown() override { delete form; }
    TestForm* form = nullptr;
};

TEST_F(Controls, TestFormInRealWindowsWithRussianCaptions)
{
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form->Handle()); }));
    // Lets the form paint before the screenshot.
    Pump(300);
    const std::string shot = testenv::SaveScreenshot(form->Handle(), "vcl_test_form.png");
    EXPECT_FALSE(shot.empty());

    char text[64] = "";
    GetWindowTextA(form->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Авторизация");
    GetClassNameA(form->eUserPass->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Edit");
    EXPECT_EQ(SendMessageA(form->eUserPass->Handle(), EM_GETPASSWORDCHAR, 0, 0), '*');
    EXPECT_EQ(SendMessageA(form->cbSave->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);

    // Tabs at the bottom: the tab row lies below the shown page.
    HWND tabs = form->pc->Handle();
    EXPECT_TRUE(GetWindowLongPtrA(tabs, GWL_STYLE) & TCS_BOTTOM);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    RECT tab{};
    SendMessageA(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&tab));
    // The tab rectangle starts at or below the bottom of the page shown above it.
    EXPECT_GE(tab.top, form->tsAuth->Top() + form->tsAuth->Height());
    EXPECT_TRUE(IsWindowVisible(form->tsAuth->Handle()));
    EXPECT_FALSE(IsWindowVisible(form->tsNew->Handle()));

    // The caption text is drawn: the banner holds dark pixels in its middle.
    testenv::Capture c = testenv::CaptureWindow(form->banner->Handle());
    // Counts pixels on the banner's middle row whose lowest byte is under 0x40. More than 5 means
    // text was drawn.
    int dark = 0;
    for (int x = 0; x < c.width; ++x)
        if ((c.At(x, c.height / 2) & 0xFF) < 0x40)
            ++dark;
    EXPECT_GT(dark, 5);
}

// The captions of the tab control's items, in order.
std::vector<std::string> TabItems(HWND tabs)
{
    std::vector<std::string> items;
    // Each item's text is read with TCM_GETITEMA into a 1024-byte buffer. Items past the control's
    // count are not asked for.
    const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[1024] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        items.push_back(text);
    }
    return items;
}

TEST_F(Controls, TabItemsFollowEveryChangeOfThePages)
{
    TPageControl* pc = form->pc;
    form->Show();
    // Owned by the form and attached to pc in the first step.
    auto* extra = new TTabSheet(form);
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> tabs;
    };
    // After each change, the tab texts in order. A hidden sheet has no tab, moving it changes
    // nothing visible, and showing it again puts it at its page index 0. A 5000-character caption
    // shows as 256 characters, and a deleted sheet loses its tab.
    const std::vector<Step> steps = {
        {"added", [&] { extra->SetCaption("Ещё"); extra->SetPageControl(pc); },
         {"Авторизация", "Новый игрок", "Сервер", "Ещё"}},
        {"moved first", [&] { extra->SetPageIndex(0); }, {"Ещё", "Авторизация", "Новый игрок", "Сервер"}},
        {"moved inside", [&] { form->tsServer->SetPageIndex(1); }, {"Ещё", "Сервер", "Авторизация", "Новый игрок"}},
        {"hidden", [&] { form->tsAuth->SetTabVisible(false); }, {"Ещё", "Сервер", "Новый игрок"}},
        {"hidden page moved", [&] { form->tsAuth->SetPageIndex(0); }, {"Ещё", "Сервер", "Новый игрок"}},
        {"renamed", [&] { form->tsServer->SetCaption("Адрес"); }, {"Ещё", "Адрес", "Новый игрок"}},
        {"shown again", [&] { form->tsAuth->SetTabVisible(true); }, {"Авторизация", "Ещё", "Адрес", "Новый игрок"}},
        {"long caption", [&] { extra->SetCaption(AnsiString(std::string(5000, 'x').c_str())); },
         {"Авторизация", std::string(256, 'x'), "Адрес", "Новый игрок"}},
        {"removed", [&] { delete extra; extra = nullptr; }, {"Авторизация", "Адрес", "Новый игрок"}},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(TabItems(pc->Handle()), step.tabs) << step.what;
        const int selected = static_cast<int>(SendMessageA(pc->Handle(), TCM_GETCURSEL, 0, 0));
        // The selected tab always matches the active page's TabIndex, or -1 when no page is
        // active.
        EXPECT_EQ(selected, pc->ActivePage() ? pc->ActivePage()->TabIndex() : -1) << step.what;
    }
    // The hidden active page gave its place; the shown tab selects its page.
    pc->SetActivePage(form->tsNew);
    // tsNew is the third visible tab, after "Авторизация" and "Адрес".
    EXPECT_EQ(SendMessageA(pc->Handle(), TCM_GETCURSEL, 0, 0), 2);
}

// A picture of one colour for an image list.
void AddPicture(TCustomImageList* images, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    // The bitmap matches the list's picture size. It is filled with one colour and added with
    // magenta as the mask colour, which none of the test colours is.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, images->Width(), images->Height());
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, images->Width(), images->Height()};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    images->AddMasked(bitmap, RGB(255, 0, 255));
    DeleteObject(bitmap);
}

// Pixels of each colour in each tab of the control, as shown on screen: "tab: red green blue".
std::vector<std::string> TabColours(HWND tabs, const std::vector<COLORREF>& colours)
{
    // Repaints first so the capture shows the current state.
    RedrawWindow(tabs, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const testenv::Capture shown = testenv::CaptureWindow(tabs);
    RECT window{};
    GetWindowRect(tabs, &window);
    POINT origin{0, 0};
    ClientToScreen(tabs, &origin);
    std::vector<std::string> seen;
    const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        RECT tab{};
        SendMessageA(tabs, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&tab));
        // Tab rects are in client coordinates. Shifting them by the client origin minus the
        // window's corner puts them into the window capture.
        OffsetRect(&tab, origin.x - window.left, origin.y - window.top);
        std::string line = std::to_string(i) + ":";
        for (COLORREF colour : colours) {
            int pixels = 0;
            for (int y = std::max(0L, tab.top); y < tab.bottom && y < shown.height; ++y)
                for (int x = std::max(0L, tab.left); x < tab.right && x < shown.width; ++x)
                    pixels += shown.At(x, y) == colour ? 1 : 0;
            // 100 or more matching pixels print as "picture", none as "-", and any other count as
            // the number.
            line += " " + std::string(pixels >= 100 ? "picture" : pixels == 0 ? "-" : std::to_string(pixels));
        }
        seen.push_back(line);
    }
    return seen;
}

// The tabs draw the pictures of the control's image list, follow the list when it makes a new
// handle, and draw none once it is gone.
TEST_F(Controls, TabsDrawThePicturesOfTheirImageList)
{
    TPageControl* pc = form->pc;
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 160, 0), blue = RGB(0, 0, 255);
    const std::vector<COLORREF> colours = {red, green, blue};
    auto* images = new TImageList(form);
    for (COLORREF colour : colours)
        AddPicture(images, colour);
    // tsAuth's index is set before the list is attached and tsServer's after the form is shown, so
    // both orders are covered. tsNew has no picture.
    form->tsAuth->SetImageIndex(0);
    pc->SetImages(images);
    form->Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(pc->Handle()); }));
    form->tsServer->SetImageIndex(2);
    EXPECT_EQ(pc->Images(), images);
    EXPECT_EQ(TabColours(pc->Handle(), colours),
              (std::vector<std::string>{"0: picture - -", "1: - - -", "2: - - picture"}));
    testenv::SaveScreenshot(form->Handle(), "vcl_tab_pictures.png");

    // After SetSize the expected colours show the newly added green as picture 0.
    images->SetSize(16, 16);
    AddPicture(images, green);
    form->tsServer->SetImageIndex(-1);
    EXPECT_EQ(TabColours(pc->Handle(), colours),
              (std::vector<std::string>{"0: - picture -", "1: - - -", "2: - - -"}))
        << "the list's new handle";

    // Deleting the list clears the control's Images, and the tabs keep their texts.
    delete images;
    EXPECT_EQ(pc->Images(), nullptr);
    EXPECT_EQ(TabColours(pc->Handle(), colours),
              (std::vector<std::string>{"0: - - -", "1: - - -", "2: - - -"}));
    EXPECT_EQ(TabItems(pc->Handle()), (std::vector<std::string>{"Авторизация", "Новый игрок", "Сервер"}));
}


// A sheet whose window waits until it is shown.
class TWaitingSheet : public TTabSheet {
public:
    using TTabSheet::TTabSheet;

protected:
    // The sheet's window is held back while the sheet is not visible.
    bool WindowWaits() const override { return !Visible(); }
};

TEST_F(Controls, AWaitingSheetGetsItsWindowsWhenShownOrAskedFor)
{
    TPageControl* pc = form->pc;
    form->Show();
    struct Case {
        const char* what;
        std::function<void(TWaitingSheet*, TEdit*)> use;
        bool shown;
    };
    // Making the sheet active creates its windows shown. Asking for the edit's handle creates the
    // sheet's window too, but hidden.
    const Case cases[] = {
        {"shown", [&](TWaitingSheet* sheet, TEdit*) { pc->SetActivePage(sheet); }, true},
        {"a child's handle asked for", [](TWaitingSheet*, TEdit* edit) { edit->Handle(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* sheet = new TWaitingSheet(form);
        sheet->SetCaption("Клуб");
        sheet->SetPageControl(pc);
        TEdit* edit = Make<TEdit>(sheet, 8, 8, 100, 21, "текст");
        // Before use, neither the sheet nor its edit has a window, though the tab already exists.
        EXPECT_FALSE(sheet->HandleAllocated());
        EXPECT_FALSE(edit->HandleAllocated());
        EXPECT_EQ(TabItems(pc->Handle()).back(), "Клуб") << "the tab is there all the same";

        c.use(sheet, edit);
        ASSERT_TRUE(sheet->HandleAllocated());
        ASSERT_TRUE(edit->HandleAllocated());
        EXPECT_EQ(GetParent(edit->Handle()), sheet->Handle());
        EXPECT_EQ(GetParent(sheet->Handle()), pc->Handle());
        EXPECT_EQ(IsWindowVisible(sheet->Handle()) != FALSE, c.shown);
        EXPECT_EQ(edit->Text(), "текст");
        RECT r;
        GetClientRect(sheet->Handle(), &r);
        // The client width equals Width, so the sheet has no border.
        EXPECT_EQ(r.right, sheet->Width());
        if (c.shown) {
            EXPECT_GT(r.right, 0) << "laid out in the page control";
        }
        // Each case ends with tsAuth active, so the next case starts the same way.
        pc->SetActivePage(form->tsAuth);
        delete sheet;
    }
}

TEST_F(Controls, EditLimitsTextAndReportsChanges)
{
    Recorder changes;
    form->eUserPass->OnChange = TNotifyEvent(&changes, &Recorder::Notify);
    // Each byte is sent as its own WM_CHAR. The unsigned char cast keeps Cyrillic bytes from
    // turning negative.
    for (char ch : std::string("пароль1234567890"))
        SendMessageA(form->eUserPass->Handle(), WM_CHAR, static_cast<unsigned char>(ch), 0);
    // The limit of 12 keeps the six letters and the first six digits.
    EXPECT_EQ(form->eUserPass->Text(), "пароль123456");
    EXPECT_GE(changes.count, 12);
    form->eNameUser->SetText("Игрок");
    EXPECT_EQ(form->eNameUser->Text(), "Игрок");
}

struct Keys : TObject {
    // Records every key. Enter is set to 0 so the edit never receives it.
    void Press(TObject* sender, char& key) { pressed += key; if (key == 13) key = 0; }
    void Click(TObject* sender) { clicks.push_back(sender); }
    std::string pressed;
    std::vector<TObject*> clicks;
};

TEST_F(Controls, ButtonsClickFromMessagesAndEnterGoesToDefaultButtonElseKeyPress)
{
    Keys k;
    form->bOK->OnClick = TNotifyEvent(&k, &Keys::Click);
    form->bCancel->OnClick = TNotifyEvent(&k, &Keys::Click);
    form->eNameUser->OnKeyPress = TKeyPressEvent(&k, &Keys::Press);
    form->Show();
    SendMessageA(form->bOK->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(k.clicks, std::vector<TObject*>{form->bOK});

    // Enter in an edit: the default button clicks.
    form->eNameUser->SetFocus();
    // The posted keys are handled while pumping. Enter clicks the default OK button and Escape
    // clicks the cancel button.
    PostMessageA(form->eNameUser->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(form->eNameUser->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(PumpUntil([&] { return k.clicks.size() == 3; }));
    EXPECT_EQ(k.clicks[1], form->bOK);
    EXPECT_EQ(k.clicks[2], form->bCancel);
    EXPECT_EQ(form->ModalResult, mrCancel);

    // Without a default button the edit's OnKeyPress gets Enter.
    form->bOK->SetDefault(false);
    // A key down of 'A' without Shift arrives as 'a'. The swallowed Enter leaves the text "a".
    PostMessageA(form->eNameUser->Handle(), WM_KEYDOWN, 'A', 0);
    PostMessageA(form->eNameUser->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(PumpUntil([&] { return k.pressed.size() == 2; }));
    EXPECT_EQ(k.pressed, "a\r");
    EXPECT_EQ(k.clicks.size(), 3u);
    EXPECT_EQ(form->eNameUser->Text(), "a");
}

TEST_F(Controls, CheckBoxRadioButtonsAndSpeedButtonGroups)
{
    Recorder clicks;
    form->cbSave->OnClick = TNotifyEvent(&clicks, &Recorder::Notify);
    // cbSave starts checked, so one click unchecks it.
    SendMessageA(form->cbSave->Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(form->cbSave->Checked());
    EXPECT_EQ(clicks.count, 1);

    auto* group = Make<TGroupBox>(form->tsNew, 8, 8, 200, 80, "Режим");
    auto* r1 = Make<TRadioButton>(group, 8, 20, 100, 17, "Одиночный");
    auto* r2 = Make<TRadioButton>(group, 8, 40, 100, 17, "Двойной");
    r1->SetChecked(true);
    // Radio buttons in one group box exclude each other.
    SendMessageA(r2->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(r2->Checked());
    EXPECT_FALSE(r1->Checked());

    auto* all = Make<TSpeedButton>(form, 0, 0, 40, 20, "Все");
    auto* friends = Make<TSpeedButton>(form, 40, 0, 40, 20, "Друзья");
    all->SetGroupIndex(1);
    friends->SetGroupIndex(1);
    // Speed buttons sharing group index 1 keep only one down at a time.
    all->SetDown(true);
    SendMessageA(friends->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(friends->Down());
    EXPECT_FALSE(all->Down());
    SendMessageA(friends->Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(friends->Down()); // stays down without AllowAllUp
}

struct PageEvents : TObject {
    // Counts every request and answers it with allowChange.
    void Changing(TObject*, bool& allow) { ++changing; allow = allowChange; }
    void Change(TObject*) { ++changed; }
    int changing = 0, changed = 0;
    bool allowChange = true;
};

TEST_F(Controls, PageControlChangesPagesFromTabClicks)
{
    PageEvents e;
    form->pc->OnChanging = TTabChangingEvent(&e, &PageEvents::Changing);
    form->pc->OnChange = TNotifyEvent(&e, &PageEvents::Change);
    form->Show();
    HWND tabs = form->pc->Handle();
    // Presses and releases at the middle of the tab's rectangle by sending the messages directly.
    auto clickTab = [&](int index) {
        RECT r{};
        SendMessageA(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(tabs, WM_LBUTTONUP, 0, at);
    };
    clickTab(2);
    EXPECT_EQ(form->pc->ActivePage(), form->tsServer);
    EXPECT_TRUE(IsWindowVisible(form->tsServer->Handle()));
    EXPECT_FALSE(IsWindowVisible(form->tsAuth->Handle()));
    EXPECT_EQ(e.changed, 1);
    e.allowChange = false;
    // A refused change is still asked about (changing becomes 2), but the page stays and OnChange
    // is not raised.
    clickTab(0);
    EXPECT_EQ(form->pc->ActivePage(), form->tsServer);
    EXPECT_EQ(e.changing, 2);
    EXPECT_EQ(e.changed, 1);

    // Pages fill the display area; a removed page's tab goes.
    const TRect page = form->tsServer->BoundsRect();
    EXPECT_GT(page.Width(), form->pc->Width() - 20);
    // Deleting the active page removes its tab and makes tsNew active.
    delete form->tsServer;
    EXPECT_EQ(form->pc->PageCount(), 2);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(form->pc->ActivePage(), form->tsNew);
    form->tsAuth->SetTabVisible(false);
    // Hiding tsAuth moves tsNew to tab index 0.
    EXPECT_EQ(form->tsNew->TabIndex(), 0);
}

TEST_F(Controls, MemoLinesFollowTextBothWays)
{
    TMemo* m = form->mLog;
    // The memo's Text joins lines with CRLF but has none after the last line, unlike
    // TStringList::Text.
    EXPECT_EQ(m->Text(), "Журнал соединения\r\nПроверка версии протокола...");
    m->Lines()->Clear();
    m->Lines()->Add("первая");
    EXPECT_EQ(m->Text(), "первая");
    m->SetReadOnly(false);
    m->SetText("раз\r\nдва");
    ASSERT_EQ(m->Lines()->Count(), 2);
    EXPECT_EQ(m->Lines()->Strings[1], "два");
    const int end = m->Text().Length();
    // Puts the caret at the end so the replace appends a third line, which Lines then reports.
    SendMessageA(m->Handle(), EM_SETSEL, end, end);
    SendMessageA(m->Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("\r\nтри"));
    EXPECT_EQ(m->Lines()->Count(), 3);
    EXPECT_EQ(m->Lines()->Strings[2], "три");
}

TEST_F(Controls, PanelBevelsSplitterAndImage)
{
    auto* host = Make<TPanel>(form, 0, 0, 300, 200);
    host->SetBevelOuter(bvRaised);
    host->SetBevelInner(bvLowered);
    host->SetBorderWidth(2);
    auto* right = Make<TPanel>(host, 0, 0, 100, 10);
    right->SetAlign(alRight);
    auto* splitter = new TSplitter(host);
    splitter->SetParent(host);
    splitter->SetAlign(alRight);
    splitter->MinSize = 50;
    auto* rest = Make<TPanel>(host, 0, 0, 10, 10);
    rest->SetAlign(alClient);
    // Inside bevels (1 + 1) and border (2): 4 pixels a side.
    EXPECT_EQ(right->BoundsRect(), TRect(300 - 4 - 100, 4, 296, 196));
    // The 3-pixel splitter sits just left of the right panel: 296 - 100 - 3 = 193.
    EXPECT_EQ(splitter->Left(), 296 - 100 - 3);
    EXPECT_EQ(rest->BoundsRect(), TRect(4, 4, splitter->Left(), 196));

    Recorder moved;
    splitter->OnMoved = TNotifyEvent(&moved, &Recorder::Notify);
    HWND s = splitter->Handle();
    // Dragging from x = 1 to x = -29 moves the splitter 30 pixels left, so the right panel grows
    // from 100 to 130 and rest shrinks to 159.
    SendMessageA(s, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 50));
    SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-29, 50));
    SendMessageA(s, WM_LBUTTONUP, 0, MAKELPARAM(-29, 50));
    EXPECT_EQ(right->Width(), 130);
    EXPECT_EQ(rest->Width(), 296 - 130 - 3 - 4);
    EXPECT_EQ(moved.count, 1);
    SendMessageA(s, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 50));
    // A drag of 199 pixels to the right would leave the panel below MinSize, so it stops at 50.
    SendMessageA(s, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 50));
    SendMessageA(s, WM_LBUTTONUP, 0, MAKELPARAM(200, 50));
    EXPECT_EQ(right->Width(), 50); // MinSize

    auto* image = Make<TImage>(form, 0, 0, 20, 10);
    image->Canvas()->Brush()->SetColor(clBlue);
    image->Canvas()->FillRect(TRect(0, 0, 20, 10));
    TBitmap target;
    target.SetSize(20, 10);
    // Paints the image into the bitmap's DC passed in wParam, so the pixel can be read without a
    // window.
    image->Perform(WM_PAINT, reinterpret_cast<WPARAM>(target.Canvas()->Handle()), 0);
    EXPECT_EQ(GetPixel(target.Canvas()->Handle(), 10, 5), RGB(0, 0, 255));
}

TEST_F(Controls, LabelSizesItselfToItsText)
{
    // Made 10 wide, the label widens to fit its caption.
    auto* l = Make<TLabel>(form, 0, 0, 10, 10, "Сказать:");
    const int shortWidth = l->Width();
    EXPECT_GT(shortWidth, 20);
    l->SetCaption("Сказать что-нибудь длинное:");
    EXPECT_GT(l->Width(), shortWidth);
    const int oneLine = l->Height();
    l->SetWordWrap(true);
    l->SetWidth(60);
    // The caption is set again after the width, and with word wrap at 60 pixels the label grows
    // taller.
    l->SetCaption("Сказать что-нибудь длинное:");
    EXPECT_GT(l->Height(), oneLine);
}

}

// A window destroyed by the system, not through its control, leads to no control any more.
TEST(ControlWindows, AWindowDestroyedByTheSystemLeadsToNoControl)
{
    auto* form = new TForm(nullptr);
    auto* panel = Make<TPanel>(form, 0, 0, 100, 30, "панель");
    auto* edit = Make<TEdit>(form, 0, 40, 100, 21);
    const HWND windows[] = {form->Handle(), panel->Handle(), edit->Handle()};
    for (HWND wnd : windows)
        ASSERT_NE(TWinControl::FromHandle(wnd), nullptr);
    // Destroying the form's window destroys the child windows as well, and none of the three
    // handles leads to a control afterwards. The later delete of the form still works.
    DestroyWindow(form->Handle());
    for (HWND wnd : windows)
        EXPECT_EQ(TWinControl::FromHandle(wnd), nullptr);
    delete form;
}
