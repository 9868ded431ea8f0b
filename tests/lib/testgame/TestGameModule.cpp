#include "form_interface/GameModuleExports.h"
#include "testgame/TTestGame.h"
#include <cstring>

ZARVO_GAME_MODULE_EXPORTS(TTestGame)

// What only the tests use: the window log, and the module's own message-box function.
extern "C" {

__declspec(dllexport) int _TestTakeLog(char* buffer, int size)
{
    std::string log = TTestGame::TakeLog();
    std::strncpy(buffer, log.c_str(), static_cast<size_t>(size) - 1);
    buffer[size - 1] = '\0';
    return static_cast<int>(log.size());
}

__declspec(dllexport) void _TestSetMessageBoxFunc(TMessageBoxFunc f)
{
    SetMessageBoxFunc(f);
}

}
