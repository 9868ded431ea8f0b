/*
 * Tests forms and controls under real window messages: window re-creation, dispatch of a private
 * message number, painting into a given DC, alignment and anchors, reparenting, mouse and key
 * events, close actions, exceptions, modal forms, release inside nested loops, timers, menus and
 * z-order. The Forms fixture makes a 400×300 form before each test and deletes it afterwards, and
 * controls owned by it go with it. Small recording classes such as Painted, LifeForm and
 * ReleasingForm log what happened, and each test compares that log against the expected order.
 */
#include "VclTestSupport.h"
#include "lobby/MessageCounter.h"
#include "support/Boxes.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace vcltest;

namespace {

// 1226 falls in the WM_USER range, which starts at 1024.
constexpr UINT WM_PRIVATE = 1226;

// A control whose base constructor asks for the window, as skinned controls do.
class EagerBase : public TCustomControl {
public:
    // Calling Handle() in the constructor creates the window while only the base CreateParams is
    // in effect, since a virtual call made during base construction does not reach a derived
    // override.
    EagerBase(TComponent* owner, TWinControl* parent) : TCustomControl(owner)
    {
        SetParent(parent);
        baseHandle = Handle();
    }
    HWND baseHandle = nullptr;
};

class EagerDerived : public EagerBase {
public:
    using EagerBase::EagerBase;
protected:
    // Changing only styles lets the existing window be kept, so the handle stays the one the base
    // made.
    void CreateParams(TCreateParams& Params) override
    {
        EagerBase::CreateParams(Params);
        Params.ExStyle |= WS_EX_CLIENTEDGE;
        Params.Style |= WS_BORDER;
    }
};

class OwnClassDerived : public EagerBase {
public:
    using EagerBase::EagerBase;
protected:
    // A different class name cannot be applied to an existing window, so the window is created
    // again under that class.
    void CreateParams(TCreateParams& Params) override
    {
        EagerBase::CreateParams(Params);
        lstrcpynA(Params.WinClassName, "TestOwnClass", sizeof Params.WinClassName);
    }
};

// Paints its client area red and counts private messages.
class Painted : public TCustomControl {
public:
    explicit Painted(TComponent* owner) : TCustomControl(owner) {}
    // WM_PRIVATE is caught before the base dispatch, so Perform, SendMessageA and posted messages
    // all reach this counter and all get 42.
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg == WM_PRIVATE)
        {
            privateCount++;
            Message.Result = 42;
        }
        else
            TCustomControl::Dispatch(Message);
    }
    int privateCount = 0;
protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(ClientRect());
    }
};

class Forms : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->Initialize();
        form = new TForm(nullptr);
        form->SetCaption("Тестовая форма");
        form->SetBounds(50, 50, 400, 300);
    }
    void TearDown() override
    {
        delete form;
        Application->OnException = nullptr;
    }
    TForm* form = nullptr;
};

TEST_F(Forms, DerivedCreateParamsHonouredWhenBaseConstructorMadeTheWindow)
{
    auto* c = new EagerDerived(form, form);
    HWND wnd = c->Handle();
    EXPECT_EQ(wnd, c->baseHandle); // styles applied in place
    EXPECT_TRUE(GetWindowLongPtrA(wnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_TRUE(GetWindowLongPtrA(wnd, GWL_STYLE) & WS_BORDER);

    auto* o = new OwnClassDerived(form, form);
    char className[64] = "";
    GetClassNameA(o->Handle(), className, sizeof className);
    EXPECT_STREQ(className, "TestOwnClass"); // a different class makes the window again
    EXPECT_FALSE(IsWindow(o->baseHandle));
    EXPECT_EQ(TWinControl::FromHandle(o->Handle()), o);
}

TEST_F(Forms, PrivateMessagesByNumberPerformAndPosted)
{
    auto* p = new Painted(form);
    p->SetParent(form);
    EXPECT_EQ(p->Perform(WM_PRIVATE, 0, 0), 42);
    EXPECT_EQ(SendMessageA(p->Handle(), WM_PRIVATE, 0, 0), 42);
    PostMessageA(p->Handle(), WM_PRIVATE, 0, 0);
    // The third count comes only once the message loop has delivered the posted message.
    EXPECT_TRUE(PumpUntil([&] { return p->privateCount == 3; }));
}

TEST_F(Forms, PaintMessageWithDeviceContextPaintsIntoIt)
{
    auto* p = new Painted(form);
    p->SetParent(form);
    p->SetBounds(0, 0, 20, 10);
    TBitmap target;
    target.SetSize(20, 10);
    // A DC passed in wParam makes Paint draw into the bitmap instead of the window.
    p->Perform(WM_PAINT, reinterpret_cast<WPARAM>(target.Canvas()->Handle()), 0);
    EXPECT_EQ(GetPixel(target.Canvas()->Handle(), 5, 5), RGB(255, 0, 0));
}

// With a 300×200 client, top and bottom take full-width strips of 30 and 20 px, and left and right
// split the middle band from y 30 to 180. The client control fills x 50 to 260.
TEST_F(Forms, AlignLaysChildrenOutAgainOnResizeAndAnchorsKeepDistances)
{
    auto make = [&](TAlign align, int w, int h) {
        auto* c = new Painted(form);
        c->SetBounds(0, 0, w, h);
        c->SetParent(form);
        c->SetAlign(align);
        return c;
    };
    Painted* top = make(alTop, 10, 30);
    Painted* bottom = make(alBottom, 10, 20);
    Painted* left = make(alLeft, 50, 10);
    Painted* right = make(alRight, 40, 10);
    Painted* client = make(alClient, 1, 1);
    auto* anchored = new Painted(form);
    anchored->SetParent(form);
    anchored->SetBounds(100, 100, 30, 30);
    anchored->SetAnchors(akRight | akBottom);

    form->SetClientWidth(300);
    form->SetClientHeight(200);
    const int w = form->ClientWidth(), h = form->ClientHeight();
    ASSERT_EQ(w, 300);
    EXPECT_EQ(top->BoundsRect(), TRect(0, 0, w, 30));
    EXPECT_EQ(bottom->BoundsRect(), TRect(0, h - 20, w, h));
    EXPECT_EQ(left->BoundsRect(), TRect(0, 30, 50, h - 20));
    EXPECT_EQ(right->BoundsRect(), TRect(w - 40, 30, w, h - 20));
    EXPECT_EQ(client->BoundsRect(), TRect(50, 30, w - 40, h - 20));
    // Anchored to the right and bottom, the control must keep these gaps when the form grows.
    const int rightGap = w - anchored->Left(), bottomGap = h - anchored->Top();

    // A resize by the window system (not through SetBounds) lays them out again.
    form->Show();
    // Growing the window by 100 × 50 gives a 400 × 250 client area.
    SetWindowPos(form->Handle(), nullptr, 0, 0, form->Width() + 100, form->Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(form->ClientWidth(), 400);
    EXPECT_EQ(client->BoundsRect(), TRect(50, 30, 400 - 40, 250 - 20));
    EXPECT_EQ(bottom->Top(), 250 - 20);
    EXPECT_EQ(400 - anchored->Left(), rightGap);
    EXPECT_EQ(250 - anchored->Top(), bottomGap);
    RECT r{};
    GetWindowRect(client->Handle(), &r);
    EXPECT_EQ(r.right - r.left, client->Width()); // the windows moved too

    // Hiding the left panel lets the client control move to x 0.
    left->Hide();
    EXPECT_EQ(client->Left(), 0);
}

// Reparenting moves the window under b's handle and removes the control from a's control list.
TEST_F(Forms, ParentChangesAtRunTime)
{
    auto* a = new TForm(form);
    auto* b = new TForm(form);
    auto* p = new Painted(form);
    p->SetParent(a);
    HWND wnd = p->Handle();
    EXPECT_EQ(GetParent(wnd), a->Handle());
    p->SetParent(b);
    EXPECT_EQ(GetParent(p->Handle()), b->Handle());
    EXPECT_EQ(a->ControlCount(), 0);
    EXPECT_EQ(b->Controls(0), p);
}

struct MouseLog : TObject {
    // b is logged as a number: 0 for the left button and 1 for the right, as the expected logs
    // show.
    void Down(TObject*, TMouseButton b, TShiftState s, int x, int y) { log += "down" + IntToStr(b) + "@" + IntToStr(x) + "," + IntToStr(y) + " "; }
    void Up(TObject*, TMouseButton b, TShiftState, int x, int y) { log += "up" + IntToStr(b) + " "; }
    void Move(TObject*, TShiftState s, int x, int y) { log += "move" + AnsiString(s.Contains(ssLeft) ? "L" : "") + " "; }
    void Click(TObject*) { log += "click "; }
    void DblClick(TObject*) { log += "dbl "; }
    AnsiString log;
};

TEST_F(Forms, MouseEventsAndClickFromWindowMessages)
{
    auto* p = new Painted(form);
    p->SetParent(form);
    p->SetBounds(10, 10, 100, 50);
    MouseLog m;
    p->OnMouseDown = TMouseEvent(&m, &MouseLog::Down);
    p->OnMouseUp = TMouseEvent(&m, &MouseLog::Up);
    p->OnMouseMove = TMouseMoveEvent(&m, &MouseLog::Move);
    p->OnClick = TNotifyEvent(&m, &MouseLog::Click);
    p->OnDblClick = TNotifyEvent(&m, &MouseLog::DblClick);
    HWND wnd = p->Handle();
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
    SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 7));
    SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(6, 7));
    // OnClick comes before OnMouseUp.
    EXPECT_EQ(m.log.str(), "down0@5,7 moveL click up0 ");
    m.log = "";
    // Released outside: no click. Right button: no click.
    SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 7));
    SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(500, 7));
    SendMessageA(wnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 1));
    SendMessageA(wnd, WM_RBUTTONUP, 0, MAKELPARAM(1, 1));
    SendMessageA(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(1, 1));
    // A release outside the 100-pixel width gives no click; a double-click message gives dbl
    // followed by a down.
    EXPECT_EQ(m.log.str(), "down0@5,7 up0 down1@1,1 up1 dbl down0@1,1 ");
}

struct KeyLog : TObject {
    // Setting key to 0 for X swallows it, so no character event follows.
    void Down(TObject*, WORD& key, TShiftState) { log += "down" + IntToStr(key) + " "; if (key == 'X') key = 0; }
    void Press(TObject*, char& key) { log += "press" + IntToStr(static_cast<unsigned char>(key)) + " "; }
    AnsiString log;
};

TEST_F(Forms, KeyEventsFromPostedMessagesAndSwallowedKeys)
{
    auto* p = new Painted(form);
    p->SetParent(form);
    KeyLog k;
    p->OnKeyDown = TKeyEvent(&k, &KeyLog::Down);
    p->OnKeyPress = TKeyPressEvent(&k, &KeyLog::Press);
    form->Show();
    HWND wnd = p->Handle();
    PostMessageA(wnd, WM_KEYDOWN, 'A', 0);
    PostMessageA(wnd, WM_KEYDOWN, 'X', 0); // the handler takes it: no character follows
    PostMessageA(wnd, WM_KEYDOWN, VK_RETURN, 0);
    Pump(200);
    // Characters follow their key presses in the queue.
    EXPECT_EQ(k.log.str(), "down65 down88 down13 press97 press13 ");
}

// Records its own life and what happened around its closing.
class LifeForm : public TForm {
public:
    // The handlers are wired in the constructor, and the test chooses the close action through
    // action.
    LifeForm(TComponent* owner, std::vector<std::string>& log) : TForm(owner), log_(log)
    {
        OnCreate = TNotifyEvent(this, &LifeForm::FormCreate);
        OnShow = TNotifyEvent(this, &LifeForm::FormShow);
        OnClose = TCloseEvent(this, &LifeForm::FormClose);
        OnDestroy = TNotifyEvent(this, &LifeForm::FormDestroy);
        OnActivate = TNotifyEvent(this, &LifeForm::FormActivate);
    }
    ~LifeForm() override { log_.push_back("deleted"); }
    TCloseAction action = caHide;
private:
    void FormCreate(TObject*) { log_.push_back("create"); }
    void FormShow(TObject*) { log_.push_back("show"); }
    void FormActivate(TObject*) { log_.push_back("activate"); }
    void FormDestroy(TObject*) { log_.push_back("destroy"); }
    void FormClose(TObject*, TCloseAction& a)
    {
        a = action;
        log_.push_back("close");
        // Pump messages inside the handler: a freeing form must survive it.
        Pump(50);
        log_.push_back("close-end");
    }
    std::vector<std::string>& log_;
};

// caNone keeps the form shown and caHide hides it. caFree deletes it only after the handler's
// close-end, and it then leaves the owner's component list.
TEST_F(Forms, CloseActionsAndFreeOnCloseAfterTheHandler)
{
    std::vector<std::string> log;
    auto* f = new LifeForm(form, log);
    f->Show();
    EXPECT_TRUE(f->Visible());
    EXPECT_TRUE(IsWindowVisible(f->Handle()));

    f->action = caNone;
    f->Close();
    EXPECT_TRUE(IsWindowVisible(f->Handle()));
    f->action = caHide;
    f->Close();
    EXPECT_FALSE(IsWindowVisible(f->Handle()));
    EXPECT_FALSE(f->Visible());

    f->Show();
    f->action = caFree;
    HWND wnd = f->Handle();
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !log.empty() && log.back() == "deleted"; }));
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(form->ComponentCount(), 0);
    std::vector<std::string> expected{"create", "show", "activate", "close", "close-end", "close", "close-end",
                                      "show", "close", "close-end", "destroy", "deleted"};
    // Entries from index 3 on drop repeat activations, whose count depends on focus given by the
    // system; the first three entries are kept.
    log.erase(std::remove(log.begin() + 3, log.end(), "activate"), log.end());
    EXPECT_EQ(log, expected);
}

// Deleting the owner frees the form and its child window, and OnDestroy runs before the
// destructor.
TEST_F(Forms, OwnerFreesFormsAndControlsWithOnDestroyWhileWhole)
{
    std::vector<std::string> log;
    auto* owner = new TForm(nullptr);
    auto* f = new LifeForm(owner, log);
    auto* child = new Painted(f);
    child->SetParent(f);
    HWND formWnd = f->Handle(), childWnd = child->Handle();
    delete owner;
    EXPECT_FALSE(IsWindow(formWnd));
    EXPECT_FALSE(IsWindow(childWnd));
    EXPECT_EQ(log, (std::vector<std::string>{"destroy", "deleted"}));
}

class Thrower : public TObject {
public:
    void Throw(TObject*) { throw EConvertError("'abc' is not a valid integer value"); }
    void ThrowStd(TObject*) { throw std::runtime_error("std failure"); }
    void Caught(TObject* sender, Exception& e) { seen.push_back(e.Message.str()); senders.push_back(sender); }
    std::vector<std::string> seen;
    std::vector<TObject*> senders;
};

// Without OnException, the handler's exception becomes a stop-icon box with the message and the
// application title, captured by ScopedBoxAnswer.
TEST_F(Forms, ExceptionInHandlerReachesApplicationAndProgramGoesOn)
{
    auto* p = new Painted(form);
    p->SetParent(form);
    p->SetBounds(0, 0, 10, 10);
    Thrower t;
    p->OnClick = TNotifyEvent(&t, &Thrower::Throw);
    {
        testenv::ScopedBoxAnswer boxes;
        SendMessageA(p->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        SendMessageA(p->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "'abc' is not a valid integer value");
        EXPECT_EQ(boxes.Boxes()[0].caption, Application->Title.str());
        EXPECT_TRUE(boxes.Boxes()[0].flags & MB_ICONSTOP);
    }
    // With OnException set, a std::runtime_error reaches the handler as an Exception carrying its
    // text, with the control as sender.
    Application->OnException = TExceptionEvent(&t, &Thrower::Caught);
    p->OnClick = TNotifyEvent(&t, &Thrower::ThrowStd);
    PostMessageA(p->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    PostMessageA(p->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    // Being handled after the failing click shows that the loop went on.
    PostMessageA(p->Handle(), WM_PRIVATE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return p->privateCount == 1; }));
    EXPECT_EQ(t.seen, std::vector<std::string>{"std failure"});
    EXPECT_EQ(t.senders, std::vector<TObject*>{p});
}

// After 50 ms the timer records whether the owner window was disabled, stops itself and sets
// ModalResult, which ends ShowModal.
class ModalForm : public TForm {
public:
    explicit ModalForm(TComponent* owner) : TForm(owner)
    {
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        timer = new TTimer(this);
        timer->SetInterval(50);
        timer->OnTimer = TNotifyEvent(this, &ModalForm::Tick);
    }
    TTimer* timer;
    HWND ownerWnd = nullptr;
    bool ownerDisabled = false;
private:
    void Tick(TObject*)
    {
        ownerDisabled = !IsWindowEnabled(ownerWnd);
        timer->SetEnabled(false);
        ModalResult = mrOk;
    }
};

TEST_F(Forms, ShowModalReturnsModalResultAndDisablesOtherWindows)
{
    form->Show();
    auto* dialog = new ModalForm(form);
    dialog->SetBounds(0, 0, 200, 100);
    dialog->ownerWnd = form->Handle();
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_TRUE(dialog->ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    EXPECT_FALSE(dialog->Visible());
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    EXPECT_NEAR(dialog->Left(), (screenW - dialog->Width()) / 2, 1);
    EXPECT_TRUE(GetWindowLongPtrA(dialog->Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
}

// The ways a handler runs a message loop of its own.
enum class NestedLoop { System, Application, Modal };

// System drains the queue straight to window procedures without the application's hooks;
// Application uses ProcessMessages; Modal runs a full modal form that closes itself through its
// timer.
void RunNestedLoop(NestedLoop loop, TComponent* owner)
{
    switch (loop) {
    case NestedLoop::System: {
        // As a system dialog or box does: straight to the window procedures.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        break;
    }
    case NestedLoop::Application:
        Application->ProcessMessages();
        break;
    case NestedLoop::Modal: {
        auto* dialog = new ModalForm(owner);
        dialog->SetBounds(0, 0, 200, 100);
        dialog->ShowModal();
        delete dialog;
        break;
    }
    }
}

// Releases a form, then runs a loop, as a handler that opens a dialog while the line that
// closes its window arrives. After the loop it touches nothing of its own: before the mend
// the form was gone by then.
class ReleasingForm : public LifeForm {
public:
    explicit ReleasingForm(std::vector<std::string>& log) : LifeForm(nullptr, log), log_(log) {}
    // The handle, log and owner are copied into locals before Release and the loop, since the loop
    // may delete this form or the released one.
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg != WM_PRIVATE) {
            LifeForm::Dispatch(Message);
            return;
        }
        std::vector<std::string>& log = log_;
        const HWND wnd = Handle();
        const HWND releasedWnd = released->Handle();
        TForm* const owner = ownerOfReleased;
        released->Release();
        RunNestedLoop(loop, this);
        // The released form must be hidden even while it has not been deleted yet.
        if (!IsWindowVisible(releasedWnd))
            log.push_back("hidden");
        // Only when ownerOfReleased is set and the released form still exists is its owner deleted
        // here, inside the handler.
        if (owner && std::find(log.begin(), log.end(), "deleted") == log.end())
            delete owner;
        log.push_back(IsWindow(wnd) ? "handler-end" : "handler-end-destroyed");
    }
    TCustomForm* released = this;
    TForm* ownerOfReleased = nullptr;
    NestedLoop loop = NestedLoop::System;
private:
    std::vector<std::string>& log_;
};

// In every case the released form must be hidden and deleted exactly once. Its deletion follows
// handler-end, except when its owner frees it inside the handler.
TEST_F(Forms, ReleasedFormIsDeletedOnlyOnceNoHandlerOrLoopOfTheModuleRuns)
{
    const std::vector<std::string> afterHandler{"hidden", "handler-end", "destroy", "deleted"};
    struct Case {
        const char* name;
        NestedLoop loop;
        bool sent;       // to the window directly, as a module's window gets its messages
        bool other;      // the handler releases another form
        bool ownerFrees; // whose owner frees it before the handler returns
        std::vector<std::string> log;
    } cases[] = {
        {"system loop, posted", NestedLoop::System, false, false, false, afterHandler},
        {"system loop, sent", NestedLoop::System, true, false, false, afterHandler},
        {"application loop, sent", NestedLoop::Application, true, false, false, afterHandler},
        {"modal form, sent", NestedLoop::Modal, true, false, false, afterHandler},
        {"modal form, posted", NestedLoop::Modal, false, false, false, afterHandler},
        {"another form, sent", NestedLoop::System, true, true, false, afterHandler},
        {"another form its owner frees", NestedLoop::System, true, true, true,
         {"hidden", "destroy", "deleted", "handler-end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto* f = new ReleasingForm(log);
        f->SetBounds(60, 60, 200, 150);
        f->Show();
        TForm* owner = nullptr;
        std::vector<std::string> ownLog;
        if (c.other) {
            // The released form's life goes to the log; the handler's own form's elsewhere.
            f->OnDestroy = TNotifyEvent();
            owner = new TForm(nullptr);
            auto* other = new LifeForm(owner, log);
            other->SetBounds(300, 60, 200, 150);
            other->Show();
            f->released = other;
            if (c.ownerFrees)
                f->ownerOfReleased = owner;
        }
        f->loop = c.loop;
        if (c.sent)
            SendMessageA(f->Handle(), WM_PRIVATE, 0, 0);
        else
            PostMessageA(f->Handle(), WM_PRIVATE, 0, 0);
        PumpUntil([&] {
            return std::find(log.begin(), log.end(), "deleted") != log.end() &&
                   std::find(log.begin(), log.end(), "handler-end") != log.end();
        });
        // Lifecycle events that depend on showing are dropped before the comparison.
        log.erase(std::remove_if(log.begin(), log.end(),
                                 [](const std::string& e) { return e == "create" || e == "show" || e == "activate"; }),
                  log.end());
        EXPECT_EQ(log, c.log);
        if (c.other) {
            if (!c.ownerFrees)
                delete owner;
            // Deleting f still appends its destructor's "deleted", so the log is cut back to its
            // checked size.
            const size_t logged = log.size();
            delete f;
            log.resize(logged);
        }
    }
}

// At least two calls show that the timer keeps firing after a throw, and the sender is the timer.
TEST_F(Forms, TimerExceptionGoesToApplication)
{
    Thrower t;
    Application->OnException = TExceptionEvent(&t, &Thrower::Caught);
    auto* timer = new TTimer(form);
    timer->SetInterval(10);
    timer->OnTimer = TNotifyEvent(&t, &Thrower::Throw);
    EXPECT_TRUE(PumpUntil([&] { return t.seen.size() >= 2; }));
    EXPECT_EQ(t.senders[0], timer);
}

TEST_F(Forms, MenuCommandsAndShortCuts)
{
    auto* menu = new TMainMenu(form);
    auto* file = new TMenuItem(form);
    file->SetCaption("Выход");
    auto* reEnter = new TMenuItem(form);
    reEnter->SetCaption("Зайти под другим ником");
    reEnter->SetShortCut(ShortCut('R', TShiftState(ssCtrl)));
    auto* single = new TMenuItem(form);
    single->SetCaption("Одиночный щелчок");
    single->SetRadioItem(true);
    single->SetGroupIndex(2);
    auto* dbl = new TMenuItem(form);
    dbl->SetRadioItem(true);
    dbl->SetGroupIndex(2);
    menu->Items()->Add(file);
    file->Add(reEnter);
    file->Add(single);
    file->Add(dbl);
    form->SetMenu(menu);
    Recorder r;
    reEnter->OnClick = TNotifyEvent(&r, &Recorder::Notify);

    // WM_COMMAND carrying the item's command number runs its OnClick; number 0 matches no item and
    // gives 0.
    PostMessageA(form->Handle(), WM_COMMAND, reEnter->Command(), 0);
    EXPECT_TRUE(PumpUntil([&] { return r.count == 1; }));
    EXPECT_EQ(r.last, reEnter);
    EXPECT_TRUE(form->Perform(WM_COMMAND, 0, 0) == 0);

    // A matching enabled shortcut runs the click, which raises the count to 2; the same key
    // without Ctrl, or a disabled item, does not match.
    EXPECT_TRUE(menu->IsShortCut('R', TShiftState(ssCtrl)));
    EXPECT_FALSE(menu->IsShortCut('R', TShiftState()));
    EXPECT_EQ(r.count, 2);
    reEnter->SetEnabled(false);
    EXPECT_FALSE(menu->IsShortCut('R', TShiftState(ssCtrl)));

    // Items share radio group 2, so checking dbl unchecks single.
    single->SetChecked(true);
    dbl->SetChecked(true);
    EXPECT_FALSE(single->Checked());
    HMENU bar = GetMenu(form->Handle());
    ASSERT_NE(bar, nullptr);
    char text[64] = "";
    GetMenuStringA(GetSubMenu(bar, 0), 0, text, sizeof text, MF_BYPOSITION);
    // The menu text gets a tab and the shortcut's name.
    EXPECT_STREQ(text, "Зайти под другим ником\tCtrl+R");
    EXPECT_EQ(GetMenuState(GetSubMenu(bar, 0), dbl->Command(), MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // Deleting the item removes it from the main menu.
    delete file;
    EXPECT_EQ(menu->Items()->Count(), 0);
}

}

// Other programs share the screen and may show a window above ours at any time: the test looks at the
// order of its own two windows only.
static bool IsAbove(HWND upper, HWND lower)
{
    // Walks upward from lower through the windows above it in z-order.
    for (HWND w = GetWindow(lower, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
        if (w == upper)
            return true;
    return false;
}

TEST_F(Forms, BringToFrontRaisesAWindowBelowAndLeavesTheFirstAlone)
{
    auto first = std::make_unique<TForm>(nullptr);
    auto second = std::make_unique<TForm>(nullptr);
    first->Show();
    second->Show();
    ASSERT_TRUE(IsAbove(second->Handle(), first->Handle()));

    first->BringToFront();
    EXPECT_TRUE(IsAbove(first->Handle(), second->Handle()));
    // GW_HWNDNEXT shows that second lies directly below first.
    EXPECT_EQ(GetWindow(first->Handle(), GW_HWNDNEXT), second->Handle());

    // Already first: no move, so no message reaches the window. A window another program shows in
    // between makes the move right; such a round is tried again, and a window kept above
    // (always on top) leaves nothing to check.
    bool checked = false;
    for (int round = 0; round < 5 && !checked; ++round)
    {
        first->BringToFront();
        if (GetWindow(first->Handle(), GW_HWNDPREV))
            continue;
        MessageCounter moves(first->Handle(), WM_WINDOWPOSCHANGING);
        first->BringToFront();
        first->Show();
        if (GetWindow(first->Handle(), GW_HWNDPREV))
            continue;
        // A BringToFront and Show on a window already at the top should cause no
        // WM_WINDOWPOSCHANGING.
        EXPECT_EQ(moves.Count(), 0);
        checked = true;
    }
    if (!checked)
        GTEST_SKIP() << "another program's window stays above";
}
