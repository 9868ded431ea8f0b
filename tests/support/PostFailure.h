#pragma once
#include <windows.h>
#include <functional>

namespace testenv {

// Replaces PostMessageA in the import table of one module while it lives: a post for which the
// predicate holds fails as when the receiving thread's message queue is full, every other post
// goes through. One at a time.
class ScopedPostFailure {
public:
    using Predicate = std::function<bool(HWND window, UINT message)>;
    ScopedPostFailure(HMODULE module, Predicate fail);
    ~ScopedPostFailure();
    ScopedPostFailure(const ScopedPostFailure&) = delete;
    ScopedPostFailure& operator=(const ScopedPostFailure&) = delete;
    // Posts made to fail so far.
    int Failed() const;

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

}
