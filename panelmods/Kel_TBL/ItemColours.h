#pragma once
#include <windows.h>

// The caption colours of the room and back items.
const COLORREF kCaptionColour = 0x2AC2F6;
const COLORREF kCaptionShadow = 0x323232;
