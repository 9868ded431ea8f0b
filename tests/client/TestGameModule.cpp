// A game module of the tests: the six exports record every call in a log that the test
// reads through _TestLog. "THROW" as a command line throws out of _ProcessCommand, and
// "ECHO" answers with the module's type name through the client's send function, "LOG"
// with the type name, "LOG" and the log. "BOX" says the type name and "BOX", then shows a box
// captioned with the type name and " box" and logs "BoxClosed" once it is answered. "WNDBOX"
// does the same from a window of the module, as a party window's own error box: the call
// returns at once and the box is shown when the window's message arrives.
#include <windows.h>
#include <stdexcept>
#include <string>

namespace {
using TGameSendProc = void (*)(const char*);
std::string g_log;
std::string g_typeName;
int g_parties = 0;
TGameSendProc g_send = nullptr;

const UINT WM_SHOW_BOX = WM_USER + 1;
HWND g_window = nullptr;
HMODULE g_instance = nullptr;

std::string Text(const char* s)
{
    return s ? s : "(null)";
}

void SayAndShowBox()
{
    if (g_send)
        g_send((g_typeName + " BOX").c_str());
    MessageBoxA(nullptr, "BOX", (g_typeName + " box").c_str(), MB_OK);
    g_log += "BoxClosed;";
}

LRESULT CALLBACK ModuleWindowProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SHOW_BOX) {
        SayAndShowBox();
        return 0;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

// A hidden window whose procedure lives in the module, made on first use.
HWND ModuleWindow()
{
    if (!g_window) {
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&ModuleWindowProc), &g_instance);
        WNDCLASSA wc{};
        wc.lpfnWndProc = ModuleWindowProc;
        wc.hInstance = g_instance;
        wc.lpszClassName = "TestGameModuleWindow";
        RegisterClassA(&wc);
        g_window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, g_instance, nullptr);
    }
    return g_window;
}
}

extern "C" {

int _InitApplicationHandle(const char* typeName, HWND, void (*)())
{
    g_typeName = Text(typeName);
    g_log += "Init " + g_typeName + ";";
    return 1;
}

int _AddParty(int owner, TGameSendProc send, const char* club, const char* room, const char* table, const char* name)
{
    g_send = send;
    ++g_parties;
    g_log += "Add " + std::to_string(owner) + "|" + Text(club) + "|" + Text(room) + "|" + Text(table) + "|" +
             Text(name) + ";";
    return 1;
}

int _ProcessCommand(const char* club, const char* room, const char* table, const char* name, const char* line)
{
    g_log += "Cmd " + Text(club) + "|" + Text(room) + "|" + Text(table) + "|" + Text(name) + "|" + Text(line) + ";";
    if (Text(line) == "THROW")
        throw std::runtime_error("party failed");
    if (Text(line) == "ECHO" && g_send)
        g_send((g_typeName + " ECHO").c_str());
    if (Text(line) == "LOG" && g_send)
        g_send((g_typeName + " LOG " + g_log).c_str());
    if (Text(line) == "BOX")
        SayAndShowBox();
    if (Text(line) == "WNDBOX")
        PostMessageA(ModuleWindow(), WM_SHOW_BOX, 0, 0);
    return 1;
}

#ifndef TEST_MODULE_WITHOUT_DELETE_PARTY
int _DeleteParty(const char*, const char*, const char*, const char*)
{
    g_log += "Delete;";
    return 0;
}
#endif

int _DeleteAllParty()
{
    g_log += "DeleteAll;";
    g_parties = 0;
    if (g_window) {
        DestroyWindow(g_window);
        g_window = nullptr;
        UnregisterClassA("TestGameModuleWindow", g_instance);
    }
    return 1;
}

int _GetColParty()
{
    return g_parties;
}

const char* _TestLog()
{
    return g_log.c_str();
}
}
