#pragma once
#include <windows.h>

namespace testenv {

enum class MouseButton { Left, Right };

// The tests' mouse: the X server's pointer, moved and pressed through the harness's pointer helper
// (tests/harness/xpointer.py) as a physical mouse is, so that Wine takes it from the X server as a
// user's input. A move returns once the X server has done it; the window under the pointer takes it
// when its thread reads its input. A press or release returns once the system has queued it (the
// window's thread has read it), so that keys given after it come after it; it reads this thread's
// input meanwhile but dispatches nothing. Points are the screen's.
void MovePointer(POINT screen);
void PressButton(MouseButton button);
void ReleaseButton(MouseButton button);
// Where the X pointer is.
POINT PointerPlace();

// Whether the X server's keyboard input goes to the window (to its top-level window's X window).
// Wine gives its activation to the X server in its own time, and now and then not at all: until
// then a key pressed on the X server goes to the window that had the keyboard.
bool KeyboardAt(HWND wnd);

// Ctrl or Shift held for the keys given meanwhile: on the X server's keyboard, as a physical
// keyboard holds it, and in the system for the active window; the hold returns once the system has
// taken it. Wine takes the X server's Ctrl and Shift as the truth whenever it reads them again (an
// activation, a change of the window under the pointer) and lets go of them when the X server does
// not hold them: Ctrl given to the system alone could be gone before the R of Ctrl+R. Alt it keeps.
void HoldModifier(WORD vk);
void LetGoModifier(WORD vk);

}
