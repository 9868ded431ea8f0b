/*
 * Builds the information window in code and wires up its closing. The constructor lays out the
 * page control, the responses tab with its hidden input panel, and the bevel. It then adds a plain
 * Win32 close button held by a TChildWindow, and Dispatch sends that button's clicks to
 * Button1Click, which closes the form. On close, a lobby owner is told and the form frees itself.
 * Destruction runs OnDestroy first, then destroys the button and any remaining hosted pages.
 */
#include "InfoWindow/TfrmInfo.h"
#include "InfoWindow/IInfoOwner.h"
#include "InfoWindow/TSheetInfo.h"
#include "TChat/TChat.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
const TColor MemoColor = RGB(214, 223, 255);
// The memo's length limit in characters, which lCapacity also shows as the starting count of
// characters left.
const int MemoLimit = 150;
// The button's control id; Dispatch recognises the button by its window handle, not by this id.
const int CloseButtonId = 1;
}

// Destroys any window already held before taking the new one, so Reset(nullptr) only destroys.
void TfrmInfo::TChildWindow::Reset(HWND window)
{
    if (m_Window)
        DestroyWindow(m_Window);
    m_Window = window;
}

// m_Sender is built from m_Lobby, which works because m_Lobby is declared first; an owner that is
// not an IInfoOwner leaves both without a lobby.
TfrmInfo::TfrmInfo(TComponent* AOwner)
    : TForm(AOwner), m_Lobby(dynamic_cast<IInfoOwner*>(AOwner)), m_Sender(m_Lobby)
{
    BuildForm();
    // Comes after BuildForm, because the button is a child of the form's window.
    CreateCloseButton();
}

TfrmInfo::~TfrmInfo()
{
    // OnDestroy runs while the window is whole, also when it is deleted directly.
    BeforeDestruction();
    m_CloseButton.Reset(nullptr);
    // Finds no pages when FormDestroy has already removed them.
    RemoveAllPages();
}

void TfrmInfo::BuildForm()
{
    Name = "frmInfo";
    SetCaption("Информация");
    SetBorderStyle(bsSingle);
    // With no border icons the title bar has no close box, so the window closes through its own
    // button.
    SetBorderIcons(0);
    // 384 = the page control's 353 + the bevel's row at 354 + the close button at 359 with its
    // height of 25.
    SetClientSize(321, 384);
    OnClose = TCloseEvent(this, &TfrmInfo::FormClose);
    OnDestroy = TNotifyEvent(this, &TfrmInfo::FormDestroy);

    PageControl1 = new TPageControl(this);
    PageControl1->Name = "PageControl1";
    PageControl1->SetParent(this);
    PageControl1->SetBounds(0, 0, 321, 353);
    PageControl1->OnChange = TNotifyEvent(this, &TfrmInfo::PageControl1Change);
    // The responses tab is added before any hosted page, which AddPage adds later.
    BuildResponsesTab();

    Bevel3 = new TBevel(this);
    Bevel3->Name = "Bevel3";
    Bevel3->SetParent(this);
    Bevel3->SetShape(bsTopLine);
    Bevel3->SetBounds(0, 354, 321, 2);
}

void TfrmInfo::BuildResponsesTab()
{
    tsResponses = new TTabSheet(this);
    tsResponses->Name = "tsResponses";
    tsResponses->SetPageControl(PageControl1);
    tsResponses->SetCaption("Отзывы");

    Panel3 = new TPanel(this);
    Panel3->Name = "Panel3";
    Panel3->SetParent(tsResponses);
    Panel3->SetAlign(alBottom);
    Panel3->SetHeight(84);
    Panel3->SetCaption("");
    // Holds the memo, the counter and the send button; it stays hidden until EnsureResponsesView
    // shows it.
    Panel3->SetVisible(false);
    Panel2 = new TPanel(this);
    Panel2->Name = "Panel2";
    Panel2->SetParent(tsResponses);
    Panel2->SetAlign(alClient);
    Panel2->SetCaption("");
    Panel2->SetBevelOuter(bvNone);

    lResponceMemo = new TMemo(this);
    lResponceMemo->Name = "lResponceMemo";
    lResponceMemo->SetParent(Panel3);
    lResponceMemo->SetBounds(4, 4, 224, 76);
    lResponceMemo->SetMaxLength(MemoLimit);
    lResponceMemo->SetScrollBars(ssVertical);
    lResponceMemo->SetColor(MemoColor);
    lResponceMemo->OnChange = TNotifyEvent(this, &TfrmInfo::lResponceMemoChange);
    lFreePosition = new TLabel(this);
    lFreePosition->Name = "lFreePosition";
    lFreePosition->SetParent(Panel3);
    lFreePosition->SetCaption("Осталось:");
    lFreePosition->SetBounds(234, 8, 60, 13);
    lCapacity = new TLabel(this);
    lCapacity->Name = "lCapacity";
    lCapacity->SetParent(Panel3);
    lCapacity->SetCaption(IntToStr(MemoLimit));
    lCapacity->SetBounds(234, 26, 40, 13);
    Button2 = new TButton(this);
    Button2->Name = "Button2";
    Button2->SetParent(Panel3);
    Button2->SetCaption("Отослать");
    Button2->SetBounds(234, 52, 75, 25);
    // Stays disabled until the memo holds text (see lResponceMemoChange).
    Button2->SetEnabled(false);
    Button2->OnClick = TNotifyEvent(this, &TfrmInfo::Button2Click);
}

void TfrmInfo::CreateCloseButton()
{
    // x 246 = 321 - 75 puts the button flush with the right edge, and y 359 puts it below the
    // bevel line at 354.
    HWND button = CreateWindowExA(0, "BUTTON", "Закрыть", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 246, 359,
                                  75, 25, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(CloseButtonId)),
                                  GetModuleHandleA(nullptr), nullptr);
    // RaiseLastOSError throws, so the holder is never given a null button.
    if (!button)
        RaiseLastOSError("CreateWindowEx BUTTON");
    m_CloseButton.Reset(button);
    // A window made with CreateWindowEx starts in the system font; this gives it the standard GUI
    // font.
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

void TfrmInfo::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_COMMAND:
        // BN_CLICKED is in the high word of wParam and the sender's handle is in lParam; any other
        // WM_COMMAND goes on to TForm.
        if (HIWORD(Message.WParam) == BN_CLICKED && Message.LParam &&
            reinterpret_cast<HWND>(Message.LParam) == m_CloseButton.Handle()) {
            Button1Click(this);
            return;
        }
        break;
    case WM_GETDLGCODE:
        TForm::Dispatch(Message);
        // Keeps the form's own dialog code and adds the Tab key to it.
        Message.Result |= DLGC_WANTTAB;
        return;
    default:
        break;
    }
    TForm::Dispatch(Message);
}

void TfrmInfo::Button1Click(TObject*)
{
    Close();
}

void TfrmInfo::FormClose(TObject*, TCloseAction& Action)
{
    // Without a lobby owner, the default close action stays and the form is not freed.
    if (!m_Lobby)
        return;
    // The owner drops its pointer before caFree frees the form.
    m_Lobby->InfoWindowClosed(this);
    Action = caFree;
}

void TfrmInfo::FormDestroy(TObject*)
{
    RemoveAllPages();
    // The view is deleted here, and its pointer and the fetch flag are reset so no stale state
    // remains.
    delete m_ResponsesView;
    m_ResponsesView = nullptr;
    m_ResponsesFetched = 0;
}
