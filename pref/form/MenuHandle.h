#pragma once
#include <windows.h>
#include <memory>
#include <type_traits>

struct TMenuDeleter {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
// A popup menu of Win32, destroyed with its owner.
using TPopupMenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, TMenuDeleter>;
