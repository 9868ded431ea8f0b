#pragma once
#include <windows.h>

namespace testenv {

enum class MouseButton { Left, Right };

// The tests' mouse: the X server's pointer, moved and pressed through the harness's pointer helper
// (tests/harness/xpointer.py) as a physical mouse is, so that Wine takes it from the X server as a
// user's input. Each call returns once the X server has done it; the windows under the pointer
// take it when their threads read their input. Points are the screen's.
void MovePointer(POINT screen);
void PressButton(MouseButton button);
void ReleaseButton(MouseButton button);
// Where the X pointer is.
POINT PointerPlace();

}
