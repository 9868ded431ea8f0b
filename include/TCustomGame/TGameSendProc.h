#pragma once

// The client's send function handed to a game module: sends one line (without its LF).
using TGameSendProc = void (*)(const char* line);
