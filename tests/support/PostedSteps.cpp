#include "support/PostedSteps.h"
#include "vcl/Forms.h"
#include <gtest/gtest.h>

namespace testenv {

PostedSteps::PostedSteps()
{
    // Runs test steps as posted messages. Post stores a step and posts WM_APP with the step's
    // index to a message-only window. Run pumps the application's loop, and Proc calls the step at
    // that index.
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TestPostedSteps";
    RegisterClassA(&wc);
    wnd_ = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    // Lets the static Proc find this object's steps.
    SetWindowLongPtrA(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

PostedSteps::~PostedSteps()
{
    DestroyWindow(wnd_);
}

void PostedSteps::Post(std::function<void()> step)
{
    steps_.push_back(std::move(step));
    // Only the index travels in wParam; the step stays in steps_.
    PostMessageA(wnd_, WM_APP, steps_.size() - 1, 0);
}

void PostedSteps::Run()
{
    Application->ProcessMessages();
}

LRESULT CALLBACK PostedSteps::Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_APP)
        return DefWindowProcA(wnd, msg, wParam, lParam);
    reinterpret_cast<PostedSteps*>(GetWindowLongPtrA(wnd, GWLP_USERDATA))->steps_[wParam]();
    return 0;
}

std::function<void()> AnswerBox(const char* caption)
{
    return [caption] {
        HWND box = FindWindowA("#32770", caption);
        ASSERT_NE(box, nullptr) << caption;
        // Posted, not sent, so the click is handled by the box's own loop.
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
}

}
