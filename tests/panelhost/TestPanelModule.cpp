// A panel module of the tests, copied as <club>\Kel_TBL.dll into a club folder. Its one page
// names itself after that folder, paints itself in PageColour and logs every call (WndProc
// only for mouse clicks) in a log that the test reads through _TestLog. Lines of the form
// "TABLE_CMD <command>": "ECHO" answers "ECHO" through the sender, once without and once with
// the prefix "COMMAND <club> - -"; "LOG" sends "LOG " and the log; "BOX" shows a box captioned
// "<club> box" and logs "BoxClosed" once it is answered. A left click throws EUnload, a right
// click another exception, a middle click writes through a null pointer. The parameter
// "FAIL_CREATE" makes Create throw.
// TEST_PANEL_INIT_FAILS: _GetInterface throws EClientInitFailed.
// TEST_PANEL_NAME: the page's name, in place of the folder's.
#include "ClientExceptions.h"
#include "TClientInterface.h"
#include "TSendEvent.h"
#include <windows.h>
#include <stdexcept>
#include <string>

namespace {
std::string g_log;

std::string ModuleFolderName()
{
#ifdef TEST_PANEL_NAME
    return TEST_PANEL_NAME;
#endif
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ModuleFolderName), &self);
    char path[MAX_PATH] = {};
    GetModuleFileNameA(self, path, MAX_PATH);
    std::string folder(path);
    folder.erase(folder.find_last_of('\\'));
    return folder.substr(folder.find_last_of('\\') + 1);
}

const COLORREF PageColour = RGB(40, 160, 90);

class TTestPage : public TClientInterface {
public:
    explicit TTestPage(const std::string& param) : m_Name(ModuleFolderName()), m_Param(param)
    {
        g_log += "_GetInterface " + param + ";";
    }
    ~TTestPage() override { g_log += "~TTestPage;"; }
    void Create() override
    {
        g_log += "Create;";
        if (m_Param == "FAIL_CREATE")
            throw std::runtime_error("no page");
    }
    void Hide() override { g_log += "Hide;"; }
    void Show() override
    {
        g_log += "Show;";
        InvalidateRect(m_Window, nullptr, TRUE);
    }
    HWND SetWindow(HWND window) override
    {
        g_log += window ? "SetWindow;" : "SetWindow null;";
        return TClientInterface::SetWindow(window);
    }
    IDispInterface* SetHostInterface(IDispInterface* host) override
    {
        g_log += host ? "SetHostInterface;" : "SetHostInterface null;";
        return TClientInterface::SetHostInterface(host);
    }
    TSendEvent* SetSender(TSendEvent* sender) override
    {
        g_log += sender ? "SetSender;" : "SetSender null;";
        return TClientInterface::SetSender(sender);
    }
    bool WndProc(UINT message, WPARAM, LPARAM, LRESULT* result) override
    {
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(m_Window, &ps);
            HBRUSH brush = CreateSolidBrush(PageColour);
            FillRect(dc, &ps.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(m_Window, &ps);
            *result = 0;
            return true;
        }
        case WM_LBUTTONUP:
            g_log += "WndProc left;";
            throw EUnload();
        case WM_RBUTTONUP:
            g_log += "WndProc right;";
            throw std::runtime_error("right click");
        case WM_MBUTTONUP:
            g_log += "WndProc middle;";
            *static_cast<volatile int*>(nullptr) = 1;
            return true;
        default:
            return false;
        }
    }
    int ProcessCommand(const char* line) override
    {
        const std::string text = line ? line : "(null)";
        g_log += "ProcessCommand " + text + ";";
        if (text == "TABLE_CMD ECHO" && m_Sender) {
            m_Sender->Send("ECHO", "");
            m_Sender->Send("ECHO", ("COMMAND " + m_Name + " - -").c_str());
        } else if (text == "TABLE_CMD LOG" && m_Sender) {
            m_Sender->Send(("LOG " + g_log).c_str(), nullptr);
        } else if (text == "TABLE_CMD BOX") {
            MessageBoxA(nullptr, "BOX", (m_Name + " box").c_str(), MB_OK);
            g_log += "BoxClosed;";
        } else if (text == "TABLE_CMD THROW") {
            throw std::runtime_error("command failed");
        }
        return 1;
    }
    void GetName(char* buffer, int size) override
    {
        g_log += "GetName;";
        if (buffer && size > 0)
            lstrcpynA(buffer, m_Name.c_str(), size);
    }

private:
    std::string m_Name;
    std::string m_Param;
};

TTestPage* g_page = nullptr;
}

extern "C" {

TClientInterface* _GetInterface(HWND hostWindow, const char* param)
{
#ifdef TEST_PANEL_INIT_FAILS
    g_log += "_GetInterface " + std::string(param ? param : "(null)") + ";";
    throw EClientInitFailed();
#endif
    if (!g_page)
        g_page = new TTestPage(param ? param : "(null)");
    g_page->SetWindow(hostWindow);
    return g_page;
}

void _ReleaseInterface(TClientInterface*)
{
    g_log += "_ReleaseInterface;";
    delete g_page;
    g_page = nullptr;
}

const char* _TestLog()
{
    return g_log.c_str();
}
}

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_DETACH) {
        delete g_page;
        g_page = nullptr;
    }
    return TRUE;
}
