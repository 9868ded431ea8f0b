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

}
