#pragma once
#include "ClientProcess.h"
#include "support/Boxes.h"
#include "support/FakeServer.h"
#include "support/MouseClicks.h"
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// The rest of the log-in up to the lobby, with a chat line in it; the client's own chat line
// tells the server that the lobby is shown, and the ping time starts from there.
inline std::string IntoLobby(const std::string& pingSeconds)
{
    return "send END_PLAYERS_LIST\n"
           "send CHAT_MSG 1 bob до\n"
           "expect CHAT_MSG привет\n"
           "send PING_TIME " +
           pingSeconds + "\n";
}

inline std::string IntoLobby(int pingSeconds)
{
    return IntoLobby(std::to_string(pingSeconds));
}

// The ping time announced by a script that never pings: the client's watch over the server does
// not run out within a test program's time, however busy the machine.
const int SilentPingSeconds = 600;

// A client in a program folder of its own that logs in to the server at once, its boxes
// answered with the button (each held up for holdMs), and its lobby once it shows the server's
// chat line and has said "привет". With the test game module, parties of the club "TMODA" open.
struct LobbyClient {
    LobbyClient(const char* folderName, const testenv::FakeServer& server, int answer, bool testModule = false,
                DWORD holdMs = 0, std::function<void(const testenv::BoxSeen&)> seen = nullptr)
        : folder(folderName)
    {
        if (testModule)
            folder.AddFile(testenv::WindowsPath(testenv::Env("ZARVO_BUILD_DIR")) + "\\tests\\TMODA\\Kel_DLL_TMODA.dll",
                           "TMODA\\Kel_DLL_TMODA.dll");
        Open(server, answer, holdMs, std::move(seen), "");
    }
    // The program under another name, its settings file with the further sections' text.
    LobbyClient(const char* folderName, const char* program, const std::string& sections,
                const testenv::FakeServer& server, int answer)
        : folder(folderName, program)
    {
        Open(server, answer, 0, nullptr, sections);
    }
    DWORD Id() const { return process->Id(); }

    ClientFolder folder;
    std::unique_ptr<testenv::ChildProcess> process;
    std::unique_ptr<testenv::DialogAnswerer> answerer;
    std::unique_ptr<LobbyWindow> lobby;

private:
    void Open(const testenv::FakeServer& server, int answer, DWORD holdMs,
              std::function<void(const testenv::BoxSeen&)> seen, const std::string& sections)
    {
        folder.WriteSavedLogin(server.Port(), "alice", "secret", sections);
        process = folder.Start();
        answerer.reset(new testenv::DialogAnswerer(process->Id(), answer, holdMs, std::move(seen)));
        lobby.reset(new LobbyWindow(process->Id(), "alice"));
        if (!lobby->WaitForChat("[1] bob >>до"))
            throw std::runtime_error("no chat line in the lobby: " + lobby->Chat());
        lobby->Say("привет");
    }
};

// The user turns to the lobby: a click into its chat input brings it to the front, away from
// whatever window of the client was there.
inline void TurnToLobby(const LobbyWindow& lobby)
{
    UserClicks(lobby.ChatInput(), POINT{5, 5});
    if (!testenv::WaitFor([&] { return GetForegroundWindow() == lobby.Handle(); }, 10000))
        throw std::runtime_error("the click into the lobby leaves it behind");
}
