/*
 * Binds Win32 windows to controls and runs their messages, layout and input. A control's window is
 * created lazily by Handle() or by the parent's CreateWnd, from the parameters CreateParams
 * builds. Windows of classes the layer registers get InitWndProc, which attaches the control on
 * the window's first message; windows of system classes are subclassed right after creation. In
 * both cases StdWndProc then finds the control through a sorted table of windows and runs WndProc
 * and Dispatch, which reflect child notifications back to the child, paint, and turn mouse and key
 * messages into events. Realign lays out children from their anchors and alignment, guarded by
 * aligning_ against reentry.
 */
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include <windowsx.h>
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

HINSTANCE ModuleInstance()
{
    // The handle of the module holding this code (a DLL or the program), found once from a
    // function's address without adding a reference; classes are registered and windows created
    // under it.
    static const HINSTANCE instance = [] {
        HMODULE module = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&ModuleInstance), &module);
        return module;
    }();
    return instance;
}

namespace {
// The controls of this module by their windows, sorted by window: a message finds its control
// without asking the system (a window property costs a round trip to the server under Wine),
// and another module's window is never taken for one of this module's controls. Built on first
// use and never destroyed, as windows may get messages while the module's statics go; its
// memory is given back whenever it empties, as when a module's last window goes before the
// module is unloaded. The controls live on the thread of the program's windows.
using TControlEntry = std::pair<HWND, TWinControl*>;

std::vector<TControlEntry>& ControlsByWindow()
{
    alignas(std::vector<TControlEntry>) static unsigned char storage[sizeof(std::vector<TControlEntry>)];
    // Placement new into static storage: the vector is never destroyed, so messages that arrive
    // while statics are being torn down still find a valid table.
    static std::vector<TControlEntry>* controls = new (storage) std::vector<TControlEntry>();
    return *controls;
}

std::vector<TControlEntry>::iterator FindControlEntry(HWND wnd)
{
    std::vector<TControlEntry>& controls = ControlsByWindow();
    // Binary search by window handle; the first entry not less than wnd, which is the entry for
    // wnd when one exists.
    return std::lower_bound(controls.begin(), controls.end(), wnd,
                            [](const TControlEntry& entry, HWND key) { return entry.first < key; });
}

void LinkControl(HWND wnd, TWinControl* control)
{
    const auto at = FindControlEntry(wnd);
    if (at != ControlsByWindow().end() && at->first == wnd)
        at->second = control;
    else
        ControlsByWindow().insert(at, TControlEntry(wnd, control));
}

void UnlinkControl(HWND wnd)
{
    std::vector<TControlEntry>& controls = ControlsByWindow();
    const auto at = FindControlEntry(wnd);
    if (at != controls.end() && at->first == wnd)
        controls.erase(at);
    if (controls.empty())
        std::vector<TControlEntry>().swap(controls);
}

// The control whose layer-class window is being made on this thread.
thread_local TWinControl* g_creating = nullptr;

// Child window ids start at 100 and rise by one for each child window created, and are never
// reused.
int g_nextChildId = 100;

LPCSTR CursorId(TCursor cursor)
{
    switch (cursor)
    {
    case crCross: return IDC_CROSS;
    case crIBeam: return IDC_IBEAM;
    case crSizeNESW: return IDC_SIZENESW;
    // Splitter cursors share the system's sizing cursors; unknown values fall back to the arrow.
    case crSizeNS: case crVSplit: return IDC_SIZENS;
    case crSizeNWSE: return IDC_SIZENWSE;
    case crSizeWE: case crHSplit: return IDC_SIZEWE;
    case crUpArrow: return IDC_UPARROW;
    case crHourGlass: return IDC_WAIT;
    case crNo: return IDC_NO;
    case crHandPoint: return IDC_HAND;
    case crSizeAll: return IDC_SIZEALL;
    default: return IDC_ARROW;
    }
}

TShiftState MouseShift(WPARAM keys, bool dbl)
{
    TShiftState shift = TShiftState::FromMouseKeys(keys);
    if (keys & MK_SHIFT) shift << ssShift;
    if (keys & MK_CONTROL) shift << ssCtrl;
    if (dbl) shift << ssDouble;
    return shift;
}
}

// ---- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner)
{
    // Every change to the control's font goes through FontChange, including those that
    // ParentFontChanged copies in.
    font_.OnChange = TNotifyEvent(this, &TControl::FontChange);
}

TControl::~TControl()
{
    if (parent_)
        parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_)
        return;
    // Only direct self-parenting is refused; deeper cycles are not checked.
    if (parent == this)
        throw Exception("A control cannot be its own parent");
    if (parent_)
        parent_->RemoveControl(this);
    if (parent)
        parent->InsertControl(this);
    // Runs after InsertControl has set parent_, so the font is copied from the new parent.
    if (parent_ && parentFont_)
        ParentFontChanged(parent_);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    // Negative sizes are stored as 0.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    BoundsChanged();
    RequestAlign();
}

void TControl::SetClientSize(int width, int height)
{
    const TRect client = ClientRect();
    // Keeps the frame around the client area: a 200-wide control with a 184-wide client area asked
    // for 300 becomes 200 + 300 - 184 = 316 wide.
    SetBounds(left_, top_, width_ + width - client.Width(), height_ + height - client.Height());
}

bool TControl::Showing() const
{
    return visible_ && (!parent_ || parent_->Showing());
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    VisibleChanged();
    if (parent_)
        parent_->Realign();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    EnabledChanged();
}

void TControl::SetColor(TColor color)
{
    // Any explicit color ends the use of the parent's color, even one equal to the current color.
    parentColor_ = false;
    if (color == color_)
        return;
    color_ = color;
    ColorChanged();
}

void TControl::SetParentColor(bool value)
{
    parentColor_ = value;
    ColorChanged();
}

TColor TControl::EffectiveColor() const
{
    return parentColor_ && parent_ ? parent_->EffectiveColor() : color_;
}

void TControl::SetParentFont(bool value)
{
    parentFont_ = value;
    if (value && parent_)
        ParentFontChanged(parent_);
}

void TControl::ParentFontChanged(TObject*)
{
    // The flag tells FontChange that this change comes from the parent, so parentFont_ stays set.
    fontFromParent_ = true;
    font_.Assign(*parent_->Font());
    fontFromParent_ = false;
}

void TControl::FontChange(TObject*)
{
    // A font change made on the control itself stops it following the parent's font.
    if (!fontFromParent_)
        parentFont_ = false;
    FontChanged();
}

void TControl::SetAlign(TAlign align)
{
    if (align == align_)
        return;
    align_ = align;
    if (parent_)
        parent_->Realign();
}

void TControl::SetAnchors(TAnchors anchors)
{
    anchors_ = anchors;
    RequestAlign();
}

void TControl::RequestAlign()
{
    // While the parent is laying out, the distances are left as they were; this keeps the anchors'
    // reference when Realign moves the child.
    if (!parent_ || parent_->aligning_)
        return;
    // Distances to the parent's right and bottom edges, kept by the right and bottom anchors.
    const TRect client = parent_->ClientRect();
    // Example: client width 300, child left 10, width 100 gives anchorRight_ 190.
    anchorRight_ = client.Width() - (left_ + width_);
    anchorBottom_ = client.Height() - (top_ + height_);
    if (align_ != alNone)
        parent_->Realign();
}

void TControl::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    CaptionChanged();
}

void TControl::BringToFront()
{
    // A window already first in its z-order is left alone: moving a top-level window costs a
    // round trip to the display.
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated() && GetWindow(w->Handle(), GW_HWNDPREV))
        SetWindowPos(w->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (parent_)
    {
        auto& list = parent_->controls_;
        // Moving to the end of controls_ also puts the control last among equal keys when Realign
        // sorts aligned children.
        list.erase(std::find(list.begin(), list.end(), this));
        list.push_back(this);
    }
}

void TControl::SendToBack()
{
    if (auto* w = dynamic_cast<TWinControl*>(this); w && w->HandleAllocated())
        SetWindowPos(w->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (parent_)
    {
        auto& list = parent_->controls_;
        list.erase(std::find(list.begin(), list.end(), this));
        list.insert(list.begin(), this);
    }
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Runs the message through this control's WndProc directly, without the system; the result is
    // whatever the handlers left in Result.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

// The chain is WndProc, then Dispatch, then DefaultHandler; derived classes hook in at each step.
void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

void TControl::Dispatch(TMessage& Message) { DefaultHandler(Message); }

void TControl::Click() { OnClick(this); }
void TControl::DblClick() { OnDblClick(this); }
void TControl::Resize() { OnResize(this); }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) { OnMouseDown(this, button, shift, x, y); }
void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }

// ---- TWinControl

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    // No message reaches the controls of this tree while it is taken down.
    aligning_ = true;
    if (handle_)
    {
        HWND wnd = handle_;
        // Detached before destruction: the messages that DestroyWindow sends find no control in
        // StdWndProc and go to DefWindowProcA, while the restored window procedures handle the
        // subclassed windows.
        Detach();
        DestroyWindow(wnd);
    }
    while (!controls_.empty())
        delete controls_.back();
}

TWinControl* TWinControl::FromHandle(HWND wnd)
{
    if (!wnd)
        return nullptr;
    const auto at = FindControlEntry(wnd);
    // Only windows attached by this module are found; any other window gives nullptr.
    return at != ControlsByWindow().end() && at->first == wnd ? at->second : nullptr;
}

HWND TWinControl::Handle()
{
    if (!handle_)
        CreateWnd();
    else
        CheckParams();
    return handle_;
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    Params.Caption = caption_;
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (visible_)
        Params.Style |= WS_VISIBLE;
    if (!enabled_)
        Params.Style |= WS_DISABLED;
    if (tabStop_)
        Params.Style |= WS_TABSTOP;
    Params.X = left_;
    Params.Y = top_;
    Params.Width = width_;
    Params.Height = height_;
    // A parent without a window gives no parent window here; CreateWnd fills it in for child
    // styles.
    Params.WndParent = parent_ && parent_->HandleAllocated() ? parent_->handle_ : nullptr;
    Params.WindowClass.style = CS_DBLCLKS;
    Params.WindowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    lstrcpynA(Params.WinClassName, "TZarvoWinControl", sizeof Params.WinClassName);
}

void TWinControl::CreateWnd()
{
    if (parent_ && !parent_->HandleAllocated())
    {
        // The parent makes the windows of its children, this one included.
        parent_->HandleNeeded();
        // The parent's creation made this window as one of its children, so there is nothing left
        // to do.
        if (handle_)
            return;
    }
    TCreateParams params;
    CreateParams(params);
    if ((params.Style & WS_CHILD) && !params.WndParent)
    {
        if (!parent_)
            throw Exception("Control '" + Name + "' has no parent window");
        // This creates the parent's window if needed, so a child is never made without one.
        params.WndParent = parent_->Handle();
    }

    WNDCLASSA info{};
    const bool known = GetClassInfoA(ModuleInstance(), params.WinClassName, &info) ||
                       GetClassInfoA(nullptr, params.WinClassName, &info);
    // The layer's windows are those whose class procedure is InitWndProc; a class found with
    // another procedure is a system or foreign class and is subclassed after creation.
    const bool layerClass = !known || info.lpfnWndProc == InitWndProc;
    if (!known)
    {
        WNDCLASSA wc = params.WindowClass;
        wc.lpfnWndProc = InitWndProc;
        wc.hInstance = ModuleInstance();
        wc.lpszClassName = params.WinClassName;
        if (!RegisterClassA(&wc))
            RaiseLastOSError("RegisterClass");
    }

    HMENU id = (params.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(g_nextChildId++)) : nullptr;
    // Picked up by InitWndProc on the first message the window gets inside CreateWindowExA; it is
    // cleared afterwards in case no message arrived.
    g_creating = layerClass ? this : nullptr;
    HWND wnd = CreateWindowExA(params.ExStyle, params.WinClassName, params.Caption.c_str(), params.Style, params.X,
                               params.Y, params.Width, params.Height, params.WndParent, id, ModuleInstance(), nullptr);
    g_creating = nullptr;
    if (!wnd)
        RaiseLastOSError(("CreateWindowEx " + AnsiString(params.WinClassName)).c_str());
    if (!layerClass)
    {
        // The class's own procedure is kept as defWndProc_ and gets every message that the layer
        // passes on.
        defWndProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(wnd, GWLP_WNDPROC));
        Attach(wnd);
        SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc));
    }
    // Records the type whose CreateParams made the window. Inside a base constructor typeid gives
    // that base, and a virtual CreateParams resolves to it, so CheckParams can notice later that a
    // derived type now applies.
    paramsOf_ = typeid(*this);
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), FALSE);
    if (!(params.Style & WS_CHILD))
        UpdateBoundsFromWindow();
    CreateHandleDone();
    CreateChildHandles();
    Realign();
}

void TWinControl::CreateChildHandles()
{
    // Iterates a copy, because creating a child's window can change controls_; children whose
    // WindowWaits holds keep no window for now.
    for (TControl* control : std::vector<TControl*>(controls_))
        if (auto* w = dynamic_cast<TWinControl*>(control); w && !w->handle_ && !w->WindowWaits())
            w->CreateWnd();
}

void TWinControl::DestroyWnd()
{
    if (!handle_)
        return;
    // The window text is saved before the window goes, so Caption() and the next CreateWnd keep
    // it.
    caption_ = Caption();
    for (TControl* control : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(control))
            w->DestroyWnd();
    HWND wnd = handle_;
    Detach();
    DestroyWindow(wnd);
}

void TWinControl::RecreateWnd()
{
    if (!handle_)
        return;
    DestroyWnd();
    CreateWnd();
}

void TWinControl::CheckParams()
{
    // The window matches the control's current dynamic type, so there is nothing to restyle.
    if (paramsOf_ == std::type_index(typeid(*this)))
        return;
    paramsOf_ = typeid(*this);
    UpdateStyles();
}

void TWinControl::UpdateStyles()
{
    if (!handle_)
        return;
    TCreateParams params;
    CreateParams(params);
    char className[64] = "";
    GetClassNameA(handle_, className, sizeof className);
    // A different class name cannot be applied to a live window, so the window is made again.
    if (lstrcmpiA(className, params.WinClassName) != 0)
    {
        RecreateWnd();
        return;
    }
    const LONG_PTR visible = GetWindowLongPtrA(handle_, GWL_STYLE) & WS_VISIBLE;
    // Styles come from the new parameters, but the window keeps its current visibility.
    SetWindowLongPtrA(handle_, GWL_STYLE, (params.Style & ~WS_VISIBLE) | visible);
    SetWindowLongPtrA(handle_, GWL_EXSTYLE, params.ExStyle);
    // SWP_FRAMECHANGED makes the system apply the new frame styles.
    SetWindowPos(handle_, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Attach(HWND wnd)
{
    handle_ = wnd;
    LinkControl(wnd, this);
    // DefWindowProcA stands for a layer-class window, and is what the layerClass tests in
    // MouseMessage and Dispatch compare against.
    if (!defWndProc_)
        defWndProc_ = DefWindowProcA;
}

void TWinControl::Detach()
{
    // Children are detached first, so no window of the subtree stays linked to a control being
    // taken down.
    for (TControl* control : controls_)
        if (auto* w = dynamic_cast<TWinControl*>(control); w && w->handle_)
            w->Detach();
    if (!handle_)
        return;
    UnlinkControl(handle_);
    // A subclassed window gets its own class procedure back.
    if (defWndProc_ != DefWindowProcA)
        SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(defWndProc_));
    defWndProc_ = nullptr;
    handle_ = nullptr;
}

LRESULT CALLBACK TWinControl::InitWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (TWinControl* control = g_creating)
    {
        g_creating = nullptr;
        control->Attach(wnd);
        // From the second message on, the window goes straight to StdWndProc.
        SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StdWndProc));
        return StdWndProc(wnd, msg, wParam, lParam);
    }
    // Windows of the layer's classes made outside CreateWnd have no control and get default
    // handling.
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

LRESULT CALLBACK TWinControl::StdWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWinControl* control = FromHandle(wnd);
    if (!control)
        return DefWindowProcA(wnd, msg, wParam, lParam);
    TMessage message{msg, wParam, lParam, 0};
    TCodeLevel level;
    try
    {
        // An exception from a handler is passed to Application->HandleException and does not cross
        // the system's callback; the message then returns whatever Result holds.
        control->WndProc(message);
    }
    catch (...)
    {
        Application->HandleException(control);
    }
    // A window that the system destroyed leads to no control any more, as its properties went
    // with it: a later window given the same handle is not taken for this control.
    if (msg == WM_NCDESTROY)
        UnlinkControl(wnd);
    return message.Result;
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    Message.Result = handle_ && defWndProc_
        ? CallWindowProcA(defWndProc_, handle_, Message.Msg, Message.WParam, Message.LParam)
        : 0;
}

void TWinControl::SetParent(TWinControl* parent)
{
    if (parent == Parent())
        return;
    TControl::SetParent(parent);
    if (!handle_)
    {
        // A control without a window gets one only when its new parent already has one; otherwise
        // the parent's CreateWnd makes it later.
        if (parent && parent->HandleAllocated() && !WindowWaits())
            CreateWnd();
        return;
    }
    if (!parent)
    {
        // Without a parent a child window has nowhere to live, so it goes until a parent is given
        // again.
        DestroyWnd();
        return;
    }
    if (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_CHILD)
    {
        ::SetParent(handle_, parent->Handle());
        // Coordinates are relative to the new parent, so the stored bounds are applied again.
        SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
    control->parent_ = this;
    Realign();
}

void TWinControl::RemoveControl(TControl* control)
{
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end())
        return;
    controls_.erase(it);
    control->parent_ = nullptr;
    Realign();
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw ERangeError("Control index out of range: " + IntToStr(index));
    return controls_[index];
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    // Unchanged bounds return here, which also ends the loop of SetWindowPos, WM_WINDOWPOSCHANGED
    // and UpdateBoundsFromWindow.
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    TControl::SetBounds(left, top, width, height);
    if (handle_)
        SetWindowPos(handle_, nullptr, left_, top_, width_, height_, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        Realign();
}

void TWinControl::UpdateBoundsFromWindow()
{
    RECT r{};
    GetWindowRect(handle_, &r);
    if (HWND parent = GetParent(handle_); parent && (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    left_ = r.left;
    top_ = r.top;
    width_ = r.right - r.left;
    height_ = r.bottom - r.top;
    BoundsChanged();
}

TRect TWinControl::ClientRect() const
{
    if (!handle_)
        return TControl::ClientRect();
    RECT r{};
    GetClientRect(handle_, &r);
    return TRect(r);
}

void TWinControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    TControl::SetVisible(visible);
    if (handle_)
        ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
    else if (visible && parent_ && parent_->HandleAllocated() && !WindowWaits())
        CreateWnd();
}

void TWinControl::EnabledChanged()
{
    if (handle_)
        EnableWindow(handle_, enabled_);
}

AnsiString TWinControl::Caption() const
{
    if (!handle_)
        return caption_;
    const int length = GetWindowTextLengthA(handle_);
    std::string text(length + 1, '\0');
    const int got = GetWindowTextA(handle_, &text[0], length + 1);
    // The text is trimmed to the count GetWindowTextA reports, which can be less than the length
    // asked first.
    text.resize(std::max(0, got));
    return AnsiString(text);
}

void TWinControl::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    if (handle_)
        SetWindowTextA(handle_, caption.c_str());
    CaptionChanged();
}

bool TWinControl::Focused() const { return handle_ && GetFocus() == handle_; }

bool TWinControl::CanFocus() const
{
    // A control can take focus only when it and every parent up the chain are visible and enabled.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled())
            return false;
    return true;
}

// Handle() creates the window first when needed.
void TWinControl::SetFocus() { ::SetFocus(Handle()); }

void TWinControl::SetTabStop(bool value)
{
    tabStop_ = value;
    if (handle_)
    {
        LONG_PTR style = GetWindowLongPtrA(handle_, GWL_STYLE);
        SetWindowLongPtrA(handle_, GWL_STYLE, value ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
}

void TWinControl::Invalidate()
{
    if (handle_)
        InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Update()
{
    if (handle_)
        UpdateWindow(handle_);
}

void TWinControl::FontChanged()
{
    if (handle_)
        SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), TRUE);
    for (TControl* control : controls_)
        if (control->ParentFont())
            control->ParentFontChanged(this);
    Invalidate();
}

HBRUSH TWinControl::ColorBrush()
{
    // The brush follows the current color on each call, including a parent's color.
    colorBrush_.SetColor(EffectiveColor());
    return colorBrush_.Handle();
}

void TWinControl::Realign()
{
    if (aligning_)
        return;
    aligning_ = true;
    TRect rest = ClientRect();
    const int clientWidth = rest.Width(), clientHeight = rest.Height();
    // rest starts as the display area; the anchor distances use the whole client size, taken
    // before the adjustment.
    AdjustClientRect(rest);
    for (TControl* c : controls_)
    {
        if (c->align_ != alNone)
            continue;
        int left = c->left_, top = c->top_, width = c->width_, height = c->height_;
        if (c->anchors_ & akRight)
        {
            if (c->anchors_ & akLeft)
                width = clientWidth - c->anchorRight_ - left;
            else
                left = clientWidth - c->anchorRight_ - width;
        }
        if (c->anchors_ & akBottom)
        {
            if (c->anchors_ & akTop)
                height = clientHeight - c->anchorBottom_ - top;
            else
                top = clientHeight - c->anchorBottom_ - height;
        }
        // aligning_ makes the child's RequestAlign return at once, so its stored distances survive
        // the move.
        c->SetBounds(left, top, width, height);
    }
    // Aligned children take their edge in the order top, bottom, left, right, client; among
    // children of one alignment the one nearer to that edge comes first.
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient})
    {
        std::vector<TControl*> row;
        for (TControl* c : controls_)
            if (c->align_ == align && c->visible_)
                row.push_back(c);
        auto key = [align](const TControl* c) {
            switch (align)
            {
            case alTop: return c->top_;
            // Negated so that the child with the lowest bottom edge sorts first: bottoms at 300
            // and 250 give keys -300 and -250.
            case alBottom: return -(c->top_ + c->height_);
            case alLeft: return c->left_;
            case alRight: return -(c->left_ + c->width_);
            default: return 0;
            }
        };
        // A stable sort keeps controls_ order for equal keys, so BringToFront and SendToBack
        // decide ties.
        std::stable_sort(row.begin(), row.end(), [&](const TControl* a, const TControl* b) { return key(a) < key(b); });
        for (TControl* c : row)
        {
            switch (align)
            {
            case alTop:
                // Each top child gets the full remaining width at its own height, and the
                // remaining area shrinks by that height; the other edges work the same way.
                c->SetBounds(rest.left, rest.top, rest.Width(), c->height_);
                rest.top += c->height_;
                break;
            case alBottom:
                c->SetBounds(rest.left, rest.bottom - c->height_, rest.Width(), c->height_);
                rest.bottom -= c->height_;
                break;
            case alLeft:
                c->SetBounds(rest.left, rest.top, c->width_, rest.Height());
                rest.left += c->width_;
                break;
            case alRight:
                c->SetBounds(rest.right - c->width_, rest.top, c->width_, rest.Height());
                rest.right -= c->width_;
                break;
            default:
                // Every client-aligned child gets the whole remaining area, so several of them
                // overlap.
                c->SetBounds(rest.left, rest.top, rest.Width(), rest.Height());
                break;
            }
        }
    }
    aligning_ = false;
}

bool TWinControl::WantsKey(WORD key)
{
    MSG msg{handle_, WM_KEYDOWN, key, 0, 0, {0, 0}};
    // Asks the control, through its own WndProc, which keys it handles itself, passing the
    // key-down message as WM_GETDLGCODE expects.
    const LRESULT code = Perform(WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
    if (code & DLGC_WANTALLKEYS)
        return true;
    switch (key)
    {
    case VK_TAB: return (code & DLGC_WANTTAB) != 0;
    // Return and Escape count as wanted only with DLGC_WANTMESSAGE; every other key with
    // DLGC_WANTARROWS.
    case VK_RETURN: case VK_ESCAPE: return (code & DLGC_WANTMESSAGE) != 0;
    default: return (code & DLGC_WANTARROWS) != 0;
    }
}

bool TWinControl::DialogKey(WORD key, TShiftState shift)
{
    for (TControl* control : std::vector<TControl*>(controls_))
    {
        auto* w = dynamic_cast<TWinControl*>(control);
        if (!w || !w->Visible() || !w->Enabled())
            continue;
        // Depth-first: each visible, enabled child is asked through CM_DIALOGKEY, then its own
        // children, and the first that takes the key ends the search.
        if (w->Perform(CM_DIALOGKEY, key, 0) || w->DialogKey(key, shift))
            return true;
    }
    return false;
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyUp(WORD& key, TShiftState shift) { OnKeyUp(this, key, shift); }
void TWinControl::KeyPress(char& key) { OnKeyPress(this, key); }

bool TWinControl::IsKeyMsg(MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    TWinControl* control = nullptr;
    // Walks up from the message's window, so an inner window that belongs to no control still
    // reaches the nearest control.
    for (HWND wnd = msg.hwnd; wnd && !control; wnd = GetParent(wnd))
        control = FromHandle(wnd);
    if (!control)
        return false;
    try
    {
        TWinControl* root = control;
        while (root->Parent())
            root = root->Parent();
        WORD key = static_cast<WORD>(msg.wParam);
        const TShiftState shift = TShiftState::FromKeyboard();
        if (control->handle_ == msg.hwnd)
        {
            // Marks that KeyDown already ran for this message, so Dispatch skips the call when the
            // message arrives; a handler that sets key to 0 consumes the message.
            control->keyDownSeen_ = true;
            control->KeyDown(key, shift);
            if (key == 0)
            {
                control->keyDownSeen_ = false;
                return true;
            }
            // A changed key is passed on in the message.
            msg.wParam = key;
        }
        // true tells the caller the message was consumed here; false leaves it to be dispatched.
        if (root->IsShortCut(key, shift))
            return true;
        const bool dialogKey = key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB;
        // Return, Escape and Tab go to the dialog keys only when the focused control does not want
        // them itself.
        if (dialogKey && !control->WantsKey(key) && root->DialogKey(key, shift))
        {
            control->keyDownSeen_ = false;
            return true;
        }
        if (key == VK_TAB && !control->WantsKey(key))
        {
            // Tab moves focus among the windows of the top-level control, backwards with Shift.
            HWND next = GetNextDlgTabItem(root->Handle(), GetFocus(), shift.Contains(ssShift));
            if (next)
                ::SetFocus(next);
            control->keyDownSeen_ = false;
            return true;
        }
    }
    catch (...)
    {
        Application->HandleException(control);
        // A failed handler counts as handled, so the key is not processed again.
        return true;
    }
    return false;
}

bool TWinControl::HandleChildMessage(TMessage& Message)
{
    HWND child = nullptr;
    UINT notification = 0;
    switch (Message.Msg)
    {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        // These messages name the child's window in LParam; a menu or accelerator WM_COMMAND
        // carries 0, which finds no control.
        child = reinterpret_cast<HWND>(Message.LParam);
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<NMHDR*>(Message.LParam)->hwndFrom;
        break;
    case WM_DRAWITEM:
        if (reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam)->CtlType != ODT_MENU)
            child = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam)->hwndItem;
        break;
    default:
        return false;
    }
    // The reflected code is the CN_ code of the same message (CN_BASE plus the message), which the
    // child handles in its own Dispatch.
    notification = CN_BASE + Message.Msg;
    TWinControl* control = FromHandle(child);
    // A message from this control's own window, or from a window with no control, is not reflected
    // and gets normal handling.
    if (!control || control == this)
        return false;
    Message.Result = control->Perform(notification, Message.WParam, Message.LParam);
    return true;
}

void TWinControl::MouseMessage(TMessage& Message)
{
    const int x = GET_X_LPARAM(Message.LParam), y = GET_Y_LPARAM(Message.LParam);
    const bool layerClass = defWndProc_ == DefWindowProcA;
    TMouseButton button = mbLeft;
    switch (Message.Msg)
    {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: button = mbRight; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: button = mbMiddle; break;
    default: break;
    }
    switch (Message.Msg)
    {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
        // Only layer-class windows get a synthesized click: the capture keeps the button-up coming
        // to this window even outside it.
        if (button == mbLeft && layerClass)
        {
            clickPending_ = true;
            SetCapture(handle_);
        }
        MouseDown(button, MouseShift(Message.WParam, false), x, y);
        break;
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
        // A double click runs DblClick and then MouseDown with ssDouble.
        if (button == mbLeft)
            DblClick();
        MouseDown(button, MouseShift(Message.WParam, true), x, y);
        break;
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
        if (button == mbLeft && layerClass)
        {
            // A click needs the press to have started here and the release to land inside the
            // client area; releasing outside cancels it.
            const bool click = clickPending_ && ClientRect().Contains(TPoint(x, y));
            clickPending_ = false;
            if (GetCapture() == handle_)
                ReleaseCapture();
            if (click)
                Click();
        }
        MouseUp(button, MouseShift(Message.WParam, false), x, y);
        break;
    case WM_MOUSEMOVE:
        MouseMove(MouseShift(Message.WParam, false), x, y);
        break;
    default:
        break;
    }
}

void TWinControl::Dispatch(TMessage& Message)
{
    if (HandleChildMessage(Message))
        return;
    // Paint and erase are handled only for layer-class windows; system classes draw themselves
    // through defWndProc_.
    const bool layerClass = defWndProc_ == DefWindowProcA;
    switch (Message.Msg)
    {
    case WM_WINDOWPOSCHANGED:
        UpdateBoundsFromWindow();
        break;
    case WM_SIZE:
        Realign();
        Resize();
        break;
    case WM_PAINT:
        if (!layerClass)
            break;
        // A device context in WParam is drawn into directly, with no BeginPaint.
        if (Message.WParam)
            PaintWindow(reinterpret_cast<HDC>(Message.WParam));
        else
        {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(handle_, &ps);
            try
            {
                PaintWindow(dc);
            }
            catch (...)
            {
                // EndPaint runs on the error path too, so the window is validated before the
                // exception goes on.
                EndPaint(handle_, &ps);
                throw;
            }
            EndPaint(handle_, &ps);
        }
        Message.Result = 0;
        return;
    case WM_ERASEBKGND:
        if (!layerClass)
            break;
        {
            RECT r{};
            GetClientRect(handle_, &r);
            ::FillRect(reinterpret_cast<HDC>(Message.WParam), &r, ColorBrush());
        }
        // A nonzero result tells the system the background is erased.
        Message.Result = 1;
        return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORLISTBOX:
    {
        // A reflected color message lets the child set its own text and background colors from its
        // font and color.
        HDC dc = reinterpret_cast<HDC>(Message.WParam);
        SetTextColor(dc, ColorToRGB(Font()->Color()));
        SetBkColor(dc, ColorToRGB(EffectiveColor()));
        Message.Result = reinterpret_cast<LRESULT>(ColorBrush());
        return;
    }
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONUP: case WM_RBUTTONUP: case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        MouseMessage(Message);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // KeyDown already ran in IsKeyMsg for this message, so it is skipped once and the flag
        // cleared.
        if (keyDownSeen_)
            keyDownSeen_ = false;
        else
        {
            WORD key = static_cast<WORD>(Message.WParam);
            KeyDown(key, TShiftState::FromKeyboard());
            if (key == 0)
                return;
            Message.WParam = key;
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    {
        WORD key = static_cast<WORD>(Message.WParam);
        KeyUp(key, TShiftState::FromKeyboard());
        if (key == 0)
            return;
        Message.WParam = key;
        break;
    }
    case WM_CHAR:
    {
        char key = static_cast<char>(Message.WParam);
        KeyPress(key);
        if (key == 0)
            return;
        // Stored as unsigned char so characters above 127 are not sign-extended into WParam.
        Message.WParam = static_cast<unsigned char>(key);
        break;
    }
    case WM_SETFOCUS:
        OnEnter(this);
        break;
    case WM_KILLFOCUS:
        OnExit(this);
        break;
    case WM_SETCURSOR:
        // Only the cursor over this window's own client area is replaced, and crDefault leaves the
        // system's choice.
        if (Cursor() != crDefault && reinterpret_cast<HWND>(Message.WParam) == handle_ && LOWORD(Message.LParam) == HTCLIENT)
        {
            ::SetCursor(LoadCursor(nullptr, CursorId(Cursor())));
            // TRUE stops the default procedure from setting the class cursor over this one.
            Message.Result = TRUE;
            return;
        }
        break;
    default:
        break;
    }
    DefaultHandler(Message);
}

// ---- TCustomControl

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TCustomControl::PaintWindow(HDC dc)
{
    struct Release {
        TCanvas& canvas;
        // Detaches the device context on every exit, also when Paint throws, since the context is
        // valid only during this paint.
        ~Release() { canvas.SetHandle(nullptr); }
    } release{canvas_};
    canvas_.SetHandle(dc);
    canvas_.Font()->Assign(*Font());
    // Each paint starts from the control's font and effective color with a solid brush, whatever
    // the last Paint left on the canvas.
    canvas_.Brush()->SetColor(EffectiveColor());
    canvas_.Brush()->SetStyle(bsSolid);
    Paint();
}
