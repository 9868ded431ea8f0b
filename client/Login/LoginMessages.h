#pragma once
#include <windows.h>

// Messages the server-line parser posts to the login window.
constexpr UINT WM_LOGIN_STEP = 1326;      // wParam: the handshake step below
constexpr UINT WM_SERVER_SHUTDOWN = 1334; // wParam: the server's reason code

// Handshake steps of WM_LOGIN_STEP.
constexpr WPARAM LoginStepUserOk = 1328;
constexpr WPARAM LoginStepPasswordOk = 1330;
constexpr WPARAM LoginStepProtocolOk = 1333;
