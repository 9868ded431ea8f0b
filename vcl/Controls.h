#pragma once
#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include <windows.h>
#include <typeindex>
#include <vector>

// One window message as a control's message handlers see it.
struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

// Messages of the layer itself (above the private range applications use).
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_RELEASE = CM_BASE + 1;   // a form destroys itself
constexpr UINT CM_DIALOGKEY = CM_BASE + 2; // WParam: Enter, Escape or Tab; Result 1 when handled
// Notifications a parent window receives from its child controls, handed back to the child.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = int; // TAnchorKind flags

using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crNo = -18,
                  crHandPoint = -21, crSizeAll = -22, crHSplit = -14, crVSplit = -15;

// The window a control asks for: filled by CreateParams, which a derived class may extend.
// WinClassName names either a window class of the system (BUTTON, EDIT, ...), which the
// control then subclasses, or a class of the layer registered from WindowClass.
struct TCreateParams {
    AnsiString Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    WNDCLASSA WindowClass{};
    char WinClassName[64] = {};
};

class TWinControl;

// The module (program or library) whose code this is: its windows and resources.
HINSTANCE ModuleInstance();

// What every control has: place, visibility, colours, font, cursor, alignment and the input events.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return TRect(left_, top_, left_ + width_, top_ + height_); }
    virtual TRect ClientRect() const { return TRect(0, 0, width_, height_); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
    void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
    virtual void SetClientSize(int width, int height);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all its parents.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    TColor Color() const { return color_; }
    // Setting a colour ends ParentColor.
    void SetColor(TColor color);
    // While set, the control shows its parent's colour.
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    // The colour the control shows.
    TColor EffectiveColor() const;
    TFont* Font() { return &font_; }
    // While set, the font follows the parent's font.
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    // The short and long help of the control: "short|long".
    AnsiString Hint;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);

    // The caption or text: the window text of a windowed control.
    virtual AnsiString Caption() const { return caption_; }
    virtual void SetCaption(const AnsiString& caption);
    AnsiString Text() const { return Caption(); }
    void SetText(const AnsiString& text) { SetCaption(text); }

    virtual void Invalidate() = 0;
    virtual void Update() = 0;
    void Repaint() { Invalidate(); Update(); }
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    // Handles one message: WndProc, then the message map of Dispatch, then DefaultHandler.
    LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void WndProc(TMessage& Message);
    virtual void Dispatch(TMessage& Message);
    virtual void DefaultHandler(TMessage& Message) = 0;

    // Runs the click as a user's click would.
    virtual void Click();

    TNotifyEvent OnResize;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    virtual void Resize();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DblClick();
    // Called after Color or Font changed.
    virtual void ColorChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    virtual void CaptionChanged() {}
    // The parent lays its aligned and anchored children out again.
    void RequestAlign();

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    AnsiString caption_;
    bool visible_ = true;
    bool enabled_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = false;
    // Set between a mouse press in the control and its release: the release then clicks.
    bool clickPending_ = false;

private:
    friend class TWinControl;
    void ParentFontChanged(TObject*);
    void FontChange(TObject*);

    TWinControl* parent_ = nullptr;
    TFont font_;
    bool parentFont_ = true;
    bool fontFromParent_ = false;
    TCursor cursor_ = crDefault;
    TAlign align_ = alNone;
    TAnchors anchors_ = akLeft | akTop;
    // The anchored distances to the parent's right and bottom edges.
    int anchorRight_ = 0, anchorBottom_ = 0;
};

// A control with a window of its own. The window is made on first use of Handle(), with the
// parameters of CreateParams of the object's own class. A window made while a base class
// was being constructed is brought to the class's parameters at the next use of Handle():
// style and extended style in place, a different window class by making the window again.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded() { Handle(); }
    // The control of a window of this module, nullptr for any other window.
    static TWinControl* FromHandle(HWND wnd);

    void SetParent(TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() const override;
    void SetVisible(bool visible) override;
    AnsiString Caption() const override;
    void SetCaption(const AnsiString& caption) override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;

    bool Focused() const;
    bool CanFocus() const;
    void SetFocus();
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);

    void Invalidate() override;
    void Update() override;
    // Lays the aligned and anchored children out in the client area.
    void Realign();

    void DefaultHandler(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // The keyboard pre-processing of the message loop: key events before translation, then
    // the dialog keys. true when the message was handled and is not to be dispatched.
    static bool IsKeyMsg(MSG& msg);

protected:
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // Called once the window exists, before its children's windows are made.
    virtual void CreateHandleDone() {}
    // true while the control's window waits until the control is shown or its handle is asked
    // for: its parent's window does not make it.
    virtual bool WindowWaits() const { return false; }
    void RecreateWnd();
    // Applies the style and extended style of CreateParams to the window, keeping it as it is
    // shown or hidden; a different window class makes the window again.
    void UpdateStyles();
    // Paints the control into the DC (WM_PAINT, or WM_PAINT with a DC in WParam).
    virtual void PaintWindow(HDC dc) {}
    // The part of the client area that aligned children share.
    virtual void AdjustClientRect(TRect& rect) {}
    // true when the control keeps this key (Enter, Escape, Tab, arrows) for itself.
    virtual bool WantsKey(WORD key);
    // The form-level handling of Enter, Escape and Tab: true when handled.
    virtual bool DialogKey(WORD key, TShiftState shift);
    // A menu shortcut of the form: true when a command ran.
    virtual bool IsShortCut(WORD key, TShiftState shift) { return false; }
    // A key pressed: OnKeyDown, then KeyDown of the parents up to the form (form key preview).
    virtual void KeyDown(WORD& key, TShiftState shift);
    virtual void KeyUp(WORD& key, TShiftState shift);
    virtual void KeyPress(char& key);
    void FontChanged() override;
    void EnabledChanged() override;
    // Background brush for the colour messages of a child control of the system.
    HBRUSH ColorBrush();
    // Makes the windows of the child controls.
    void CreateChildHandles();
    // The original window procedure of a subclassed system control.
    WNDPROC defWndProc_ = nullptr;

private:
    friend class TControl;
    static LRESULT CALLBACK InitWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK StdWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Attach(HWND wnd);
    void Detach();
    void CheckParams();
    void UpdateBoundsFromWindow();
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    bool HandleChildMessage(TMessage& Message);
    void MouseMessage(TMessage& Message);

    HWND handle_ = nullptr;
    std::type_index paramsOf_ = typeid(void);
    std::vector<TControl*> controls_;
    bool tabStop_ = false;
    bool keyDownSeen_ = false;
    bool aligning_ = false;
    int lastClientWidth_ = -1, lastClientHeight_ = -1;
    TBrush colorBrush_;
};

// A windowed control that paints itself on a canvas.
class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* AOwner);
    // Valid during Paint: the canvas over the paint DC.
    TCanvas* Canvas() { return &canvas_; }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;

private:
    TCanvas canvas_;
};
