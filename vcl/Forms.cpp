/*
 * Forms on top of TCustomControl: window styles from the border settings, showing, placing,
 * closing, freeing and modal loops. Showing runs AfterConstruction, creates the window, places it
 * once and fires OnShow before it appears. Closing goes through CloseQuery and DoClose, then
 * hides, minimises, ends the program or posts CM_RELEASE, which FreeWhenUnused turns into a
 * deferred deletion. ShowModal runs its own message loop and checks ModalResult after each
 * message.
 */
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include <algorithm>

// The topmost parent, returned only when it is a form.
TCustomForm* GetParentForm(TControl* control)
{
    while (control && control->Parent())
        control = control->Parent();
    return dynamic_cast<TCustomForm*>(control);
}

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner)
{
    visible_ = false;
    color_ = clBtnFace;
    width_ = 320;
    height_ = 240;
}

TCustomForm::~TCustomForm()
{
    // OnDestroy runs here unless a release already ran it; the menu is detached from the window.
    BeforeDestruction();
    if (menu_)
        menu_->SetWindow(nullptr);
    Application->FormGone(this);
}

void TCustomForm::AfterConstruction()
{
    // Both CreateForm and the first Show call this; OnCreate runs once.
    if (created_)
        return;
    created_ = true;
    OnCreate(this);
}

void TCustomForm::BeforeDestruction()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    OnDestroy(this);
}

void TCustomForm::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    TBorderIcons icons = borderIcons_;
    switch (borderStyle_)
    {
    // Each style narrows the icons it allows: bsDialog with the default icons keeps only
    // biSystemMenu, so it gets no minimise or maximise box.
    case bsNone: style |= WS_POPUP; icons = 0; break;
    case bsSingle: style |= WS_CAPTION; break;
    case bsSizeable: style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog:
        style |= WS_POPUP | WS_CAPTION;
        exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        icons &= biSystemMenu | biHelp;
        break;
    case bsToolWindow: style |= WS_CAPTION; exStyle |= WS_EX_TOOLWINDOW; icons &= biSystemMenu; break;
    case bsSizeToolWin: style |= WS_CAPTION | WS_THICKFRAME; exStyle |= WS_EX_TOOLWINDOW; icons &= biSystemMenu; break;
    }
    if (icons & biSystemMenu)
    {
        style |= WS_SYSMENU;
        if (icons & biMinimize) style |= WS_MINIMIZEBOX;
        if (icons & biMaximize) style |= WS_MAXIMIZEBOX;
    }
    if (!enabled_)
        style |= WS_DISABLED;
    // A child window cannot be WS_POPUP.
    if (parentWindow_)
        style = (style & ~WS_POPUP) | WS_CHILD;
    Params.Style = style;
    Params.ExStyle = exStyle;
    Params.WndParent = parentWindow_;
    Params.WindowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    lstrcpynA(Params.WinClassName, "TZarvoForm", sizeof Params.WinClassName);
}

void TCustomForm::CreateHandleDone()
{
    if (menu_)
        menu_->SetWindow(Handle());
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    UpdateStyles();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons)
{
    borderIcons_ = icons;
    UpdateStyles();
}

void TCustomForm::SetParentWindow(HWND parent)
{
    if (parentWindow_ == parent)
        return;
    parentWindow_ = parent;
    // Before the window exists CreateParams picks up parentWindow_; afterwards left_/top_ are
    // reapplied in the new parent's coordinates.
    if (!HandleAllocated())
        return;
    UpdateStyles();
    ::SetParent(Handle(), parent);
    SetWindowPos(Handle(), nullptr, left_, top_, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TCustomForm::SetMenu(TMainMenu* menu)
{
    if (menu_ == menu)
        return;
    if (menu_)
        menu_->SetWindow(nullptr);
    menu_ = menu;
    if (menu_ && HandleAllocated())
        menu_->SetWindow(Handle());
}

void TCustomForm::ClampToConstraints(int& width, int& height) const
{
    // Zero limits are skipped; maximums apply last, so width 100 with MinWidth 200 and MaxWidth
    // 150 ends at 150.
    if (Constraints.MinWidth > 0) width = std::max(width, Constraints.MinWidth);
    if (Constraints.MinHeight > 0) height = std::max(height, Constraints.MinHeight);
    if (Constraints.MaxWidth > 0) width = std::min(width, Constraints.MaxWidth);
    if (Constraints.MaxHeight > 0) height = std::min(height, Constraints.MaxHeight);
}

void TCustomForm::SetBounds(int left, int top, int width, int height)
{
    ClampToConstraints(width, height);
    TCustomControl::SetBounds(left, top, width, height);
}

TRect TCustomForm::ClientRect() const
{
    // The frame is known only once the window exists.
    const_cast<TCustomForm*>(this)->HandleNeeded();
    return TCustomControl::ClientRect();
}

void TCustomForm::PlaceOnShow()
{
    // Placed only on the first show, so later moves by the user are kept.
    if (placed_)
        return;
    placed_ = true;
    RECT area{};
    switch (position_)
    {
    case poScreenCenter:
    case poDesktopCenter:
        area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        break;
    case poMainFormCenter:
    case poOwnerFormCenter:
    {
        // Centres on the main form when it is another form with a window, else on the screen.
        TCustomForm* main = Application->MainForm();
        if (main && main != this && main->HandleAllocated())
            area = main->BoundsRect();
        else
            area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        break;
    }
    // poDesigned and poDefault keep the current bounds.
    default:
        return;
    }
    // A 320x240 form on 1920x1080 lands at (800, 420).
    SetBounds(area.left + (area.right - area.left - Width()) / 2, area.top + (area.bottom - area.top - Height()) / 2,
              Width(), Height());
}

void TCustomForm::SetVisible(bool visible)
{
    if (visible == Visible())
        return;
    if (visible)
    {
        // OnCreate before the window exists; visible_ is set before OnShow, and the window appears
        // only after it.
        AfterConstruction();
        HWND wnd = Handle();
        PlaceOnShow();
        visible_ = true;
        OnShow(this);
        ShowWindow(wnd, SW_SHOW);
        SetForegroundWindow(wnd);
    }
    else
    {
        OnHide(this);
        visible_ = false;
        if (HandleAllocated())
            ShowWindow(Handle(), SW_HIDE);
    }
}

bool TCustomForm::Active() const
{
    return HandleAllocated() && GetActiveWindow() == const_cast<TCustomForm*>(this)->Handle();
}

TWinControl* TCustomForm::ActiveControl() const
{
    if (Active())
    {
        // The first window up from the focus that maps to a control; focus on the form itself
        // gives nullptr.
        for (HWND wnd = GetFocus(); wnd; wnd = GetParent(wnd))
            if (TWinControl* control = FromHandle(wnd))
                return control == this ? nullptr : control;
    }
    return activeControl_;
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    activeControl_ = control;
    if (control && Active() && control->CanFocus())
        control->SetFocus();
}

namespace {
struct DisabledWindows {
    HWND keep;
    std::vector<HWND> windows;
};

BOOL CALLBACK DisableWindow(HWND wnd, LPARAM param)
{
    auto* state = reinterpret_cast<DisabledWindows*>(param);
    // Only visible, enabled windows other than the form are disabled and recorded, so windows
    // already disabled stay so.
    if (wnd != state->keep && IsWindowVisible(wnd) && IsWindowEnabled(wnd))
    {
        EnableWindow(wnd, FALSE);
        state->windows.push_back(wnd);
    }
    return TRUE;
}
}

int TCustomForm::ShowModal()
{
    if (Visible() || modal_)
        throw Exception("Cannot make a visible window modal");
    DisabledWindows disabled{Handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    auto enableOthers = [&disabled] {
        for (HWND wnd : disabled.windows)
            if (IsWindow(wnd))
                EnableWindow(wnd, TRUE);
        disabled.windows.clear();
    };
    ModalResult = mrNone;
    modal_ = true;
    // Deferred work, such as a release, waits until this loop ends.
    TCodeLevel level;
    try
    {
        Show();
        while (ModalResult == mrNone)
        {
            MSG msg;
            // GetMessageA returns 0 on WM_QUIT and -1 on error; both end the loop.
            if (GetMessageA(&msg, nullptr, 0, 0) <= 0)
            {
                // The program ends: the outer loop gets its quit message again.
                PostQuitMessage(static_cast<int>(msg.wParam));
                ModalResult = mrCancel;
                break;
            }
            Application->ProcessMessage(msg);
            // caNone or a refused CloseQuery resets the result and keeps the loop running; caFree
            // also posts a release.
            if (ModalResult != mrNone)
            {
                TCloseAction action = caHide;
                if (!CloseQuery())
                    ModalResult = mrNone;
                else
                {
                    DoClose(action);
                    if (action == caNone)
                        ModalResult = mrNone;
                    else if (action == caFree)
                        Release();
                }
            }
        }
    }
    catch (...)
    {
        modal_ = false;
        enableOthers();
        throw;
    }
    modal_ = false;
    enableOthers();
    Hide();
    return ModalResult;
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action)
{
    OnClose(this, action);
}

void TCustomForm::Close()
{
    // The modal loop itself runs CloseQuery and OnClose.
    if (modal_)
    {
        ModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone)
        return;
    // For the main form every action but caNone ends the program.
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        ShowWindow(Handle(), SW_MINIMIZE);
    else
        Release();
}

void TCustomForm::Release()
{
    // Posted, so the form outlives the handler that called Release; Dispatch routes it to
    // FreeWhenUnused.
    PostMessageA(Handle(), CM_RELEASE, 0, 0);
}

void TCustomForm::FreeWhenUnused()
{
    if (released_)
        return;
    released_ = true;
    // Hidden under its own move loop, the form would never get the release that ends the loop:
    // the unmapped window loses the pointer's grab, and the release goes to the window beneath.
    // It hides once the loop has ended.
    if (Visible() && !sizeMoving_)
        Hide();
    // If the owner frees the form first, the weak reference has expired and deletion is skipped.
    const std::weak_ptr<char> life = life_;
    Application->DeferWork([this, life] {
        if (life.expired())
            return;
        // OnDestroy runs while the whole object exists, before the destructors.
        BeforeDestruction();
        delete this;
    });
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift)
{
    return menu_ && menu_->IsShortCut(key, shift);
}

void TCustomForm::Dispatch(TMessage& Message)
{
    switch (Message.Msg)
    {
    case CM_RELEASE:
        FreeWhenUnused();
        return;
    case WM_CLOSE:
        Close();
        return;
    case WM_COMMAND:
        // LParam 0 marks a menu or accelerator command rather than a control notification.
        if (Message.LParam == 0 && menu_ && menu_->DispatchCommand(LOWORD(Message.WParam)))
            return;
        break;
    case WM_INITMENUPOPUP:
        if (menu_)
            menu_->PopupOpening(reinterpret_cast<HMENU>(Message.WParam));
        break;
    case WM_ACTIVATE:
        if (LOWORD(Message.WParam) == WA_INACTIVE)
        {
            // Remembers the focused child so reactivation restores it.
            HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus))
                focus_ = focus;
            OnDeactivate(this);
            break;
        }
        OnActivate(this);
        // A nonzero HIWORD means minimised. Otherwise focus goes to the saved child, else
        // ActiveControl, else the first tab stop.
        if (!HIWORD(Message.WParam))
        {
            HWND target = focus_ && IsWindow(focus_) && IsChild(Handle(), focus_) ? focus_ : nullptr;
            if (!target && activeControl_ && activeControl_->CanFocus())
                target = activeControl_->Handle();
            if (!target)
                target = GetNextDlgTabItem(Handle(), nullptr, FALSE);
            if (target)
            {
                ::SetFocus(target);
                Message.Result = 0;
                return;
            }
        }
        break;
    case WM_ENTERSIZEMOVE:
        sizeMoving_ = true;
        break;
    case WM_EXITSIZEMOVE:
        sizeMoving_ = false;
        if (released_ && Visible())
            Hide();
        break;
    case WM_GETMINMAXINFO:
    {
        // Constraints also bound sizing by the user; zero entries keep the system's limits.
        auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
        if (Constraints.MinWidth > 0) info->ptMinTrackSize.x = Constraints.MinWidth;
        if (Constraints.MinHeight > 0) info->ptMinTrackSize.y = Constraints.MinHeight;
        if (Constraints.MaxWidth > 0) info->ptMaxTrackSize.x = Constraints.MaxWidth;
        if (Constraints.MaxHeight > 0) info->ptMaxTrackSize.y = Constraints.MaxHeight;
        Message.Result = 0;
        return;
    }
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}
