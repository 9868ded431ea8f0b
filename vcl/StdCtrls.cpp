/*
 * Wraps the system window classes STATIC, BUTTON and EDIT as components. Each CreateParams picks
 * the class and style bits from the component's fields, setters store a field and pass it to the
 * window when a handle exists, and CreateHandleDone pushes stored state into a new window.
 * Notifications arrive in Dispatch as CN_COMMAND and become Click or Change. TMemo keeps a
 * TStrings copy of its text, refilled from the caption and written back when it changes.
 */
#include "vcl/StdCtrls.h"
#include "vcl/Forms.h"

namespace {
void SetClass(TCreateParams& Params, const char* name)
{
    lstrcpynA(Params.WinClassName, name, sizeof Params.WinClassName);
}
}

// ---- TLabel

TLabel::TLabel(TComponent* AOwner) : TWinControl(AOwner)
{
    parentColor_ = true;
    width_ = 65;
    height_ = 13;
}

void TLabel::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    SetClass(Params, "STATIC");
    switch (alignment_)
    {
    case taCenter: Params.Style |= SS_CENTER; break;
    case taRightJustify: Params.Style |= SS_RIGHT; break;
    // wordWrap_ matters only for left alignment.
    default: Params.Style |= wordWrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP; break;
    }
}

void TLabel::SetAlignment(TAlignment value)
{
    alignment_ = value;
    UpdateStyles();
}

void TLabel::SetWordWrap(bool value)
{
    wordWrap_ = value;
    UpdateStyles();
    AdjustSize();
}

void TLabel::SetAutoSize(bool value)
{
    autoSize_ = value;
    AdjustSize();
}

void TLabel::FontChanged()
{
    TWinControl::FontChanged();
    AdjustSize();
}

void TLabel::BoundsChanged()
{
    TWinControl::BoundsChanged();
    // Measures again only when the width differs from the one last measured, so the SetBounds in
    // AdjustSize, which keeps the width, does not come back here.
    if (wordWrap_ && autoSize_ && width_ != wrappedWidth_)
        AdjustSize();
}

void TLabel::AdjustSize()
{
    if (!autoSize_)
        return;
    // -1 without wrapping, where the width is chosen by the text rather than kept.
    wrappedWidth_ = wordWrap_ ? Width() : -1;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    // An empty caption is measured as one space, so the label keeps one line's height.
    const AnsiString text = Caption().IsEmpty() ? AnsiString(" ") : Caption();
    // With wrapping the width is fixed and DT_CALCRECT finds the height; with width 0, DrawTextA
    // widens the rectangle to the text.
    RECT r{0, 0, wordWrap_ ? Width() : 0, 0};
    DrawTextA(dc, text.c_str(), text.Length(), &r, DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    SetBounds(Left(), Top(), wordWrap_ ? Width() : r.right, r.bottom);
}

// ---- TButton

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner)
{
    SetTabStop(true);
    width_ = 75;
    height_ = 25;
}

void TButton::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    SetClass(Params, "BUTTON");
    Params.Style |= default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool value)
{
    default_ = value;
    if (HandleAllocated())
        SendMessageA(Handle(), BM_SETSTYLE, value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click()
{
    // A nonzero ModalResult is given to the parent form before the base Click runs.
    if (ModalResult != 0)
        if (TCustomForm* form = GetParentForm(this))
            form->ModalResult = ModalResult;
    TWinControl::Click();
}

void TButton::Dispatch(TMessage& Message)
{
    switch (Message.Msg)
    {
    case CN_COMMAND:
        if (HIWORD(Message.WParam) == BN_CLICKED)
        {
            Click();
            return;
        }
        break;
    case CM_DIALOGKEY:
    {
        // Enter clicks this button when it has focus, or when it is the default and no other
        // button has focus; Escape clicks it when cancel_ is set.
        TWinControl* focused = FromHandle(GetFocus());
        const bool otherButtonFocused = focused != this && dynamic_cast<TButton*>(focused);
        const bool enter = Message.WParam == VK_RETURN && (Focused() || (default_ && !otherButtonFocused));
        const bool escape = Message.WParam == VK_ESCAPE && cancel_;
        // Result 1 tells the sender the key was used.
        if ((enter || escape) && Showing() && Enabled())
        {
            Click();
            Message.Result = 1;
            return;
        }
        break;
    }
    default:
        break;
    }
    TWinControl::Dispatch(Message);
}

// ---- TButtonControl, TCheckBox, TRadioButton

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner)
{
    parentColor_ = true;
    SetTabStop(true);
    width_ = 97;
    height_ = 17;
}

bool TButtonControl::Checked() const
{
    // Without a window the stored value stands; with one, the window's check state is read.
    if (!HandleAllocated())
        return checked_;
    return SendMessageA(const_cast<TButtonControl*>(this)->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TButtonControl::SetChecked(bool value)
{
    checked_ = value;
    if (HandleAllocated())
        SendMessageA(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TButtonControl::CreateHandleDone()
{
    // A window made later or anew gets the stored check.
    SendMessageA(Handle(), BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TButtonControl::Dispatch(TMessage& Message)
{
    if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == BN_CLICKED)
    {
        // BS_AUTOCHECKBOX has already toggled the box, so the new state is read back before Click.
        checked_ = Checked();
        Click();
        return;
    }
    TWinControl::Dispatch(Message);
}

void TCheckBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    SetClass(Params, "BUTTON");
    Params.Style |= BS_AUTOCHECKBOX;
}

void TRadioButton::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    SetClass(Params, "BUTTON");
    // Not automatic: SetChecked checks this button and clears its siblings.
    Params.Style |= BS_RADIOBUTTON;
}

void TRadioButton::SetChecked(bool value)
{
    TButtonControl::SetChecked(value);
    if (!value || !Parent())
        return;
    // Every other radio button of the same parent is cleared through the base setter, which does
    // not run this loop again.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this)
            other->TButtonControl::SetChecked(false);
}

void TRadioButton::Dispatch(TMessage& Message)
{
    if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == BN_CLICKED)
    {
        SetChecked(true);
        Click();
        return;
    }
    TButtonControl::Dispatch(Message);
}

// ---- TGroupBox

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner)
{
    parentColor_ = true;
    width_ = 185;
    height_ = 105;
}

void TGroupBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    SetClass(Params, "BUTTON");
    Params.Style |= BS_GROUPBOX | WS_CLIPCHILDREN;
    // WS_EX_CONTROLPARENT lets dialog keyboard navigation reach the group's children.
    Params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TGroupBox::AdjustClientRect(TRect& rect)
{
    TEXTMETRICA tm{};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    rect.left += 2;
    rect.right -= 2;
    rect.bottom -= 2;
    // Children start below the caption, one text line high, with 2 pixels on the other sides.
    rect.top += tm.tmHeight;
}

void TGroupBox::Dispatch(TMessage& Message)
{
    // Fills the background with the component's own brush; Result 1 reports it erased.
    if (Message.Msg == WM_ERASEBKGND)
    {
        RECT r{};
        GetClientRect(Handle(), &r);
        ::FillRect(reinterpret_cast<HDC>(Message.WParam), &r, ColorBrush());
        Message.Result = 1;
        return;
    }
    TWinControl::Dispatch(Message);
}

// ---- TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    color_ = clWindow;
    SetTabStop(true);
    width_ = 121;
    height_ = 21;
}

void TCustomEdit::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    SetClass(Params, "EDIT");
    Params.Style |= ES_AUTOHSCROLL;
    if (passwordChar_)
        Params.Style |= ES_PASSWORD;
    if (readOnly_)
        Params.Style |= ES_READONLY;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateHandleDone()
{
    // Limit and password character live in fields and are sent again to each new window.
    SendMessageA(Handle(), EM_LIMITTEXT, maxLength_, 0);
    // The char goes through unsigned char so codes above 127 don't become negative.
    if (passwordChar_)
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_), 0);
}

void TCustomEdit::SetMaxLength(int value)
{
    maxLength_ = value;
    if (HandleAllocated())
        SendMessageA(Handle(), EM_LIMITTEXT, value, 0);
}

void TCustomEdit::SetPasswordChar(char value)
{
    passwordChar_ = value;
    if (HandleAllocated())
    {
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(value), 0);
        Invalidate();
    }
}

void TCustomEdit::SetReadOnly(bool value)
{
    readOnly_ = value;
    if (HandleAllocated())
        SendMessageA(Handle(), EM_SETREADONLY, value, 0);
}

int TCustomEdit::SelStart()
{
    DWORD start = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int value)
{
    // Equal start and end leave a caret at value with nothing selected.
    SendMessageA(Handle(), EM_SETSEL, value, value);
}

int TCustomEdit::SelLength()
{
    DWORD start = 0, end = 0;
    SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // EM_GETSEL fills start and end; the length is their difference.
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int value)
{
    // Keeps the current start and makes the selection value characters long.
    const int start = SelStart();
    SendMessageA(Handle(), EM_SETSEL, start, start + value);
}

void TCustomEdit::SelectAll()
{
    // Start 0 and end -1 select the whole text.
    SendMessageA(Handle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::Change()
{
    OnChange(this);
}

void TCustomEdit::Dispatch(TMessage& Message)
{
    if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == EN_CHANGE)
    {
        Change();
        return;
    }
    TWinControl::Dispatch(Message);
}

// ---- TMemo

void TMemoStrings::Changed()
{
    // loading_ is set while lines_ is refilled from the caption, so the refill is not written
    // back.
    if (!loading_)
        memo_->LinesChanged();
}

TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), lines_(this)
{
    width_ = 185;
    height_ = 89;
}

void TMemo::CreateParams(TCreateParams& Params)
{
    TCustomEdit::CreateParams(Params);
    // ES_AUTOHSCROLL from TCustomEdit is taken off and put back only without word wrap, since with
    // it the edit would not wrap.
    Params.Style &= ~ES_AUTOHSCROLL;
    Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (!wordWrap_)
        Params.Style |= ES_AUTOHSCROLL;
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth)
        Params.Style |= WS_VSCROLL;
    if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth)
        Params.Style |= WS_HSCROLL;
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    // The window is made anew so that CreateParams applies the new style.
    RecreateWnd();
}

void TMemo::SetWordWrap(bool value)
{
    wordWrap_ = value;
    RecreateWnd();
}

void TMemo::SetCaption(const AnsiString& caption)
{
    TCustomEdit::SetCaption(caption);
    // lines_ is refilled from the caption without LinesChanged running.
    lines_.loading_ = true;
    lines_.SetText(caption);
    lines_.loading_ = false;
}

TStrings* TMemo::Lines()
{
    // With a window, lines_ is refilled from Caption() before it is handed out.
    if (HandleAllocated())
    {
        lines_.loading_ = true;
        lines_.SetText(Caption());
        lines_.loading_ = false;
    }
    return &lines_;
}

void TMemo::LinesChanged()
{
    AnsiString text = lines_.Text();
    // The final two characters, the end of the last line, are dropped so no empty line shows after
    // it; shorter text stays as it is.
    if (text.Length() >= 2)
        text = text.SubString(1, text.Length() - 2);
    TCustomEdit::SetCaption(text);
    if (HandleAllocated())
    {
        // Show the end, as a log wants.
        SendMessageA(Handle(), EM_SETSEL, text.Length(), text.Length());
        SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
    }
}
