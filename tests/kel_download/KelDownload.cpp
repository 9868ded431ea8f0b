// Stand-in of the download library for the tests: fetches files over HTTP/1.0 from a server
// on this machine. The server base is "http://host:port/folder"; the wizard, which is given no
// server, takes it from the environment variable KELDOWNLOAD_SERVER. As a wizard does, it shows
// a window of its own and runs its own message loop until its files have come. Built with
// KEL_DOWNLOAD_BROKEN it is a broken library: every download fails and the wizard is missing.
#include <winsock2.h>
#include <windows.h>

#include <string>
#include <vector>

#include "KelDownloadApi.h"

namespace {

#ifndef KEL_DOWNLOAD_BROKEN
// The largest file fetched.
const std::size_t kMaxBytes = 64u << 20;

struct TUrl {
    std::string host;
    unsigned short port = 80;
    std::string folder;  // without a trailing "/"
};

bool ParseBase(const std::string& base, TUrl& url)
{
    const std::string scheme = "http://";
    if (base.compare(0, scheme.size(), scheme) != 0)
        return false;
    const std::string rest = base.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    url.folder = slash == std::string::npos ? std::string() : rest.substr(slash);
    while (!url.folder.empty() && url.folder.back() == '/')
        url.folder.pop_back();
    const std::size_t colon = authority.find(':');
    url.host = authority.substr(0, colon);
    if (colon != std::string::npos)
        url.port = static_cast<unsigned short>(std::strtoul(authority.c_str() + colon + 1, nullptr, 10));
    return !url.host.empty() && url.port != 0;
}

class TSocket {
public:
    TSocket() : socket_(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {}
    ~TSocket()
    {
        if (socket_ != INVALID_SOCKET)
            closesocket(socket_);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    SOCKET Get() const { return socket_; }

private:
    SOCKET socket_;
};

// The body of a 200 answer to GET of the path; false for anything else.
bool Fetch(const TUrl& url, const std::string& remote, std::vector<char>& body)
{
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return false;
    struct TCleanup {
        ~TCleanup() { WSACleanup(); }
    } cleanup;
    TSocket socket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(url.port);
    address.sin_addr.s_addr = inet_addr(url.host == "localhost" ? "127.0.0.1" : url.host.c_str());
    if (socket.Get() == INVALID_SOCKET || address.sin_addr.s_addr == INADDR_NONE ||
        connect(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;
    const std::string request = "GET " + url.folder + "/" + remote + " HTTP/1.0\r\nHost: " + url.host + "\r\n\r\n";
    if (send(socket.Get(), request.data(), static_cast<int>(request.size()), 0) != static_cast<int>(request.size()))
        return false;
    std::vector<char> answer;
    char chunk[8192];
    for (;;) {
        const int got = recv(socket.Get(), chunk, sizeof chunk, 0);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        answer.insert(answer.end(), chunk, chunk + got);
        if (answer.size() > kMaxBytes)
            return false;
    }
    const std::string head(answer.begin(), answer.end());
    const std::size_t end = head.find("\r\n\r\n");
    const bool ok = head.compare(0, 12, "HTTP/1.0 200") == 0 || head.compare(0, 12, "HTTP/1.1 200") == 0;
    if (end == std::string::npos || !ok)
        return false;
    body.assign(answer.begin() + static_cast<long>(end + 4), answer.end());
    return true;
}

// Makes the folders of the local path and writes the bytes.
bool Store(const std::string& local, const std::vector<char>& body)
{
    for (std::size_t slash = local.find('\\'); slash != std::string::npos; slash = local.find('\\', slash + 1))
        CreateDirectoryA(local.substr(0, slash).c_str(), nullptr);
    HANDLE file = CreateFileA(local.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = body.empty() || WriteFile(file, body.data(), static_cast<DWORD>(body.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == body.size();
}

int Download(const char* remote, const std::string& local, const char* base)
{
    TUrl url;
    std::vector<char> body;
    if (!remote || !base || !ParseBase(base, url) || !Fetch(url, remote, body))
        return 0;
    return Store(local, body) ? 1 : 0;
}

// The wizard's files and its result.
struct TJob {
    std::string base;
    std::vector<std::string> paths;
    int result = 1;
};

DWORD WINAPI FetchAll(LPVOID parameter)
{
    TJob& job = *static_cast<TJob*>(parameter);
    for (const std::string& remote : job.paths) {
        std::string local = remote;
        for (char& c : local)
            if (c == '/')
                c = '\\';
        if (Download(remote.c_str(), local, job.base.c_str()) != 1)
            job.result = 0;
    }
    return 0;
}

// The wizard's window over its owner while a thread fetches the files; the wizard's own loop
// handles every message of the thread meanwhile. A WM_QUIT met is put back for the caller.
int RunWizard(HWND owner, const std::string& title, TJob& job)
{
    HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, "STATIC", title.c_str(), WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                  100, 100, 320, 80, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    HANDLE thread = CreateThread(nullptr, 0, FetchAll, &job, 0, nullptr);
    if (!thread)
        FetchAll(&job);
    while (thread) {
        const DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0)
            break;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                WaitForSingleObject(thread, INFINITE);
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    if (thread)
        CloseHandle(thread);
    if (window)
        DestroyWindow(window);
    return job.result;
}
#endif

}

extern "C" {

__declspec(dllexport) int __cdecl _DownloadFile(int, const char* remote, const char* local, const char* base,
                                                const char*, const char*)
{
#ifdef KEL_DOWNLOAD_BROKEN
    (void)remote;
    (void)local;
    (void)base;
    return 0;
#else
    return local ? Download(remote, local, base) : 0;
#endif
}

#ifndef KEL_DOWNLOAD_BROKEN
__declspec(dllexport) int __cdecl _DowloadFilesFromVector(HWND owner, const char* title, const TKelPathList* list)
{
    char base[1024] = {};
    const DWORD length = GetEnvironmentVariableA("KELDOWNLOAD_SERVER", base, sizeof base);
    if (!list || list->count < 0 || length == 0 || length >= sizeof base)
        return 0;
    TJob job;
    job.base = base;
    for (int i = 0; i < list->count; ++i)
        job.paths.push_back(list->paths[i] ? list->paths[i] : "");
    return RunWizard(owner, title ? title : "", job);
}
#endif

}
