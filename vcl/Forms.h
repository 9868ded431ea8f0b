#pragma once
#include "vcl/Controls.h"
#include "vcl/MessageBox.h"
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TMainMenu;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = int; // TBorderIcon flags
enum TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL, mrAbort = IDABORT, mrRetry = IDRETRY,
                       mrIgnore = IDIGNORE, mrYes = IDYES, mrNo = IDNO;

// Limits of a form's outer size; 0 means no limit.
struct TSizeConstraints {
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0;
};

// A top-level window built in code. Forms start hidden.
//
// OnCreate runs once the form is whole: from Application->CreateForm, or else at the first
// Show. OnDestroy runs while the form is still whole when an owner, Application or Release
// frees it; a form deleted directly runs OnDestroy from the base destructor, after its own
// class's part is gone, so handlers bound there must belong to another object.
// Private messages are handled by number in an override of Dispatch:
//
//     void TfrmLobby::Dispatch(TMessage& Message)
//     {
//         if (Message.Msg == WM_LOBBY_INPUT) DrainQueue();
//         else TForm::Dispatch(Message);
//     }
class TCustomForm : public TCustomControl {
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    void AfterConstruction();
    void BeforeDestruction() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    // A window (another form) that makes this form its child window: placed in its client
    // coordinates, clipped by it and moved with it; nullptr makes the form top-level again.
    HWND ParentWindow() const { return parentWindow_; }
    void SetParentWindow(HWND parent);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    // Applied to the outer size when it changes and while the user sizes the window.
    TSizeConstraints Constraints;

    void SetBounds(int left, int top, int width, int height) override;
    TRect ClientRect() const override;
    void SetVisible(bool visible) override;
    void Show() { SetVisible(true); BringToFront(); }
    bool Active() const;

    // Shows the form, disabling the other windows of the thread, until ModalResult is set.
    int ShowModal();
    TModalResult ModalResult = mrNone;
    // Close with OnCloseQuery and OnClose: hide, minimise, free (later) or nothing.
    // Closing the main form ends the program.
    void Close();
    // Frees the form later: a posted message hides it, and it is deleted once no window
    // procedure, timer procedure or modal loop of the module is running any more, so never
    // under one of its own handlers or under a dialog, box or drag opened by one.
    void Release();
    virtual bool CloseQuery();

    // The control that gets the focus when the form is activated.
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* control);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;
    // OnPaint, with Canvas() over the paint DC.
    void Paint() override { OnPaint(this); }
    bool IsShortCut(WORD key, TShiftState shift) override;
    virtual void DoClose(TCloseAction& action);

private:
    void PlaceOnShow();
    void FreeWhenUnused();
    void ClampToConstraints(int& width, int& height) const;

    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDesigned;
    TMainMenu* menu_ = nullptr;
    HWND parentWindow_ = nullptr;
    HWND focus_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    bool created_ = false;
    bool destroyed_ = false;
    bool placed_ = false;
    bool modal_ = false;
    bool released_ = false;
    // The system's loop that moves or sizes the form runs.
    bool sizeMoving_ = false;
    // Expires with the form: a deferred deletion skips a form its owner has freed meanwhile.
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// The form that holds the control, nullptr when none.
TCustomForm* GetParentForm(TControl* control);

// Code of the module running that a freed window could return into: a window procedure, a
// timer procedure, a modal loop. Work deferred meanwhile (TApplication::DeferWork) runs when
// the outermost such level ends.
class TCodeLevel {
public:
    TCodeLevel();
    ~TCodeLevel();
    TCodeLevel(const TCodeLevel&) = delete;
    TCodeLevel& operator=(const TCodeLevel&) = delete;
};

using TExceptionEvent = TClosure<TObject*, Exception&>;
// Gives the text of an exception of a class the layer does not know; false when it is not one.
using TExceptionDescriber = bool (*)(const std::exception_ptr& e, AnsiString& text);

// One per module: the message loop, the main form and the handling of exceptions that reach
// a window procedure, a timer or a thread start.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    // Makes a form owned by the application; the first one made becomes the main form.
    template <class T>
    void CreateForm(T*& form)
    {
        form = new T(this);
        if (!mainForm_)
            mainForm_ = form;
        form->AfterConstruction();
    }
    TCustomForm* MainForm() const { return mainForm_; }
    // Shows the main form and runs the message loop until Terminate.
    void Run();
    void ProcessMessages();
    // Waits for one message and handles it.
    void HandleMessage();
    // Keyboard pre-processing, translation and dispatch of one message.
    void ProcessMessage(MSG& msg);
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Runs work that must wait until no window procedure of the program or of a loaded module
    // is on the stack, such as freeing a window or a library whose code may be running under a
    // box or a menu: once the outermost loop has dispatched its message and the outermost
    // TCodeLevel has ended, or at once when none runs. Work deferred while deferred work runs
    // runs after it.
    void DeferWork(std::function<void()> work);

    // A hidden window of the application (made on first use), or the one given by SetHandle.
    HWND Handle();
    void SetHandle(HWND handle) { handle_ = handle; }

    AnsiString Title;
    bool ShowMainForm = true;

    int MessageBox(const char* text, const char* caption, UINT flags = MB_OK);
    void ShowException(Exception* E);
    // Call inside a catch block: OnException with the exception, or a message box with its text.
    void HandleException(TObject* Sender);
    void AddExceptionDescriber(TExceptionDescriber describer) { describers_.push_back(describer); }

    TExceptionEvent OnException;

private:
    static LRESULT CALLBACK AppWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    friend class TCustomForm;
    void FormGone(TCustomForm* form);

    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    HWND handle_ = nullptr;
    bool ownHandle_ = false;
    std::vector<TExceptionDescriber> describers_;
};

extern TApplication* const Application;
