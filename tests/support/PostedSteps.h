#pragma once
#include <windows.h>
#include <deque>
#include <functional>

namespace testenv {

// Steps posted to a window of their own and dispatched by the application's loop, as the
// client's windows are; the steps behind one that shows a box run inside the box's loop.
class PostedSteps {
public:
    PostedSteps();
    ~PostedSteps();
    PostedSteps(const PostedSteps&) = delete;
    PostedSteps& operator=(const PostedSteps&) = delete;
    void Post(std::function<void()> step);
    // Dispatches the posted steps through the application's loop.
    void Run();

private:
    static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND wnd_ = nullptr;
    std::deque<std::function<void()>> steps_;
};

// A step that answers the box of this thread with the caption.
std::function<void()> AnswerBox(const char* caption);

}
