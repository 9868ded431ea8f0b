#pragma once
#include <windows.h>

// The six functions a game module exports by name, as the client calls them. Texts are
// zero-terminated code page 1251 text valid for the call only.
namespace GameModuleApi {

// The client's send function handed to a module: one line without its LF.
using TGameSendProc = void (*)(const char* line);
// The callback handed to _InitApplicationHandle; modules ignore it.
using TModuleCallback = void (*)();

using AddPartyFunc = int (*)(int owner, TGameSendProc send, const char* club, const char* room, const char* table,
                             const char* name);
using DeletePartyFunc = int (*)(const char* club, const char* room, const char* table, const char* name);
using ProcessCommandFunc = int (*)(const char* club, const char* room, const char* table, const char* name,
                                   const char* line);
using DeleteAllPartyFunc = int (*)();
using InitApplicationHandleFunc = int (*)(const char* typeName, HWND application, TModuleCallback callback);
using GetColPartyFunc = int (*)();

}
