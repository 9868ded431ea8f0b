/*
 * Replaces a window's procedure to count one kind of message, passing every message on to the
 * previous procedure; the destructor puts that procedure back. The counter lives in a single
 * static, so only one may exist at a time.
 */
#pragma once
#include <windows.h>

// Counts one message of a window while it lives.
class MessageCounter {
public:
    MessageCounter(HWND window, UINT message) : window_(window), message_(message)
    {
        Active() = this;
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
    }
    ~MessageCounter()
    {
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        Active() = nullptr;
    }
    int Count() const { return count_; }

private:
    static MessageCounter*& Active()
    {
        static MessageCounter* active = nullptr;
        return active;
    }
    // Reads the static because a window procedure gets no pointer to its counter.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        MessageCounter* self = Active();
        if (message == self->message_)
            ++self->count_;
        return CallWindowProcA(self->previous_, window, message, wParam, lParam);
    }

    HWND window_;
    UINT message_;
    WNDPROC previous_ = nullptr;
    int count_ = 0;
};
