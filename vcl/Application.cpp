/*
 * Runs the global application object: its hidden window, the message loop and exception reporting.
 * Work passed to DeferWork is queued in g_deferred and runs only while no TCodeLevel is alive.
 * ProcessMessage opens a level around each message, so work deferred during a message runs when
 * the outermost level closes. RunDeferredWork raises the depth itself, so work deferred from
 * deferred work is appended and drained by the same loop. HandleException routes any exception,
 * wrapped in an Exception when needed, to OnException or to a message box.
 */
#include "vcl/Forms.h"
#include <commctrl.h>
#include <deque>
#include <utility>

namespace {
// Before the application: the forms it owns are destroyed after its own members and may
// still defer work then.
struct TDeferredWork {
    // First in, first out: work runs in the order it was deferred.
    std::deque<std::function<void()>> queue;
    int depth = 0; // code levels running, and deferred work running
};
TDeferredWork g_deferred;

void RunDeferredWork()
{
    ++g_deferred.depth;
    while (!g_deferred.queue.empty())
    {
        // Moved out and popped before running, so work that defers more work or throws leaves the
        // queue in order.
        std::function<void()> work = std::move(g_deferred.queue.front());
        g_deferred.queue.pop_front();
        try
        {
            work();
        }
        catch (...)
        {
            // The failure is reported and draining goes on, so one throwing item does not strand
            // the rest or leave the depth raised.
            Application->HandleException(Application);
        }
    }
    --g_deferred.depth;
}

TApplication g_application;

// The executable's file name without its directory and without anything from the first dot:
// "C:\apps\zarvo.tool.exe" gives "zarvo".
AnsiString ModuleTitle()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    AnsiString name(path);
    // Scans from the end, so the last separator wins.
    for (int i = name.Length(); i >= 1; --i)
        if (name[i] == '\\' || name[i] == '/')
        {
            name = name.SubString(i + 1, name.Length());
            break;
        }
    const int dot = name.Pos(".");
    return dot > 0 ? name.SubString(1, dot - 1) : name;
}
}

TApplication* const Application = &g_application;

TCodeLevel::TCodeLevel()
{
    ++g_deferred.depth;
}

TCodeLevel::~TCodeLevel()
{
    // Only the outermost level drains the queue, so nested levels never run deferred work in the
    // middle of a message.
    if (--g_deferred.depth == 0 && !g_deferred.queue.empty())
        RunDeferredWork();
}

TApplication::TApplication() : TComponent(nullptr), Title(ModuleTitle()) {}

TApplication::~TApplication()
{
    // Only a window that Handle created is destroyed.
    if (ownHandle_ && handle_)
        DestroyWindow(handle_);
}

void TApplication::Initialize()
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&icc);
}

LRESULT CALLBACK TApplication::AppWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

HWND TApplication::Handle()
{
    // Created on the first request and reused afterwards.
    if (!handle_)
    {
        HINSTANCE instance = GetModuleHandleA(nullptr);
        WNDCLASSA wc{};
        wc.lpfnWndProc = AppWndProc;
        wc.hInstance = instance;
        wc.lpszClassName = "TZarvoApplication";
        RegisterClassA(&wc);
        handle_ = CreateWindowExA(WS_EX_TOOLWINDOW, "TZarvoApplication", Title.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                                  nullptr, instance, nullptr);
        ownHandle_ = true;
    }
    return handle_;
}

void TApplication::FormGone(TCustomForm* form)
{
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::ProcessMessage(MSG& msg)
{
    TCodeLevel level;
    // Key messages that IsKeyMsg claims are neither translated nor dispatched.
    if (!TWinControl::IsKeyMsg(msg))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void TApplication::DeferWork(std::function<void()> work)
{
    g_deferred.queue.push_back(std::move(work));
    // Outside any level the work runs at once, before DeferWork returns.
    if (g_deferred.depth == 0)
        RunDeferredWork();
}

void TApplication::ProcessMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // WM_QUIT stops draining; messages behind it stay queued.
        if (msg.message == WM_QUIT)
        {
            terminated_ = true;
            return;
        }
        ProcessMessage(msg);
    }
}

void TApplication::HandleMessage()
{
    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 on error, and both end the loop.
    if (GetMessageA(&msg, nullptr, 0, 0) <= 0)
    {
        terminated_ = true;
        return;
    }
    ProcessMessage(msg);
}

void TApplication::Run()
{
    // Cleared so that Run can be entered again after an earlier termination.
    terminated_ = false;
    if (mainForm_ && ShowMainForm)
        mainForm_->Show();
    while (!terminated_)
        HandleMessage();
}

void TApplication::Terminate()
{
    // Only posts WM_QUIT; Run ends when HandleMessage retrieves it.
    PostQuitMessage(0);
}

int TApplication::MessageBox(const char* text, const char* caption, UINT flags)
{
    HWND owner = GetActiveWindow();
    return ShowMessageBox(owner, text, caption, flags);
}

void TApplication::ShowException(Exception* E)
{
    MessageBox(E->Message.c_str(), Title.c_str(), MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject* Sender)
{
    // Meaningful only inside a catch block; with no exception in flight it returns.
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    try
    {
        try
        {
            std::rethrow_exception(current);
        }
        catch (Exception& e)
        {
            if (OnException)
                OnException(Sender, e);
            else
                ShowException(&e);
        }
        catch (...)
        {
            AnsiString text;
            bool described = false;
            // Describers are tried in order, and the first that returns true supplies the text.
            for (TExceptionDescriber describe : describers_)
                if ((described = describe(current, text)))
                    break;
            if (!described)
            {
                try
                {
                    std::rethrow_exception(current);
                }
                catch (const std::exception& e)
                {
                    text = e.what();
                }
                catch (...)
                {
                    text = "Unknown exception";
                }
            }
            // Any foreign exception is wrapped so that OnException always receives an Exception.
            Exception wrapped(text);
            if (OnException)
                OnException(Sender, wrapped);
            else
                ShowException(&wrapped);
        }
    }
    catch (...)
    {
        // A failing exception handler must not unwind into Win32 either.
    }
}
