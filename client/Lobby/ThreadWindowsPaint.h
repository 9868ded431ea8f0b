#pragma once

// Draws at once what waits to be drawn of the visible windows of the calling thread and of their
// children: a flood of posted messages keeps the message loop from ever giving them WM_PAINT.
void PaintThreadWindows();
