#pragma once
#include <windows.h>

// Posted to the result window after each round: wParam 0 when all echoes of the round
// were answered, 1 when one failed; lParam the round's average echo time in ms (0 after
// a failed round).
constexpr UINT WM_PING_RESULT = 2304;

struct EPing {
    virtual ~EPing() = default;
};
struct EPingBadLibrary : EPing {};
struct EWSAError : EPing {};
struct EPingCantResolve : EPing {};
struct EPingHostUnreachable : EPing {};
