/*
 * Test fixture around one TClientChess party window. SetUp builds it at ChessPartyPath, with Send
 * as its output and Hook as the desk's call hook; both append to file-local vectors that the Take
 * methods drain in order. Feed posts lines as input and waits until the window is idle or has
 * destroyed itself, in which case Destroyed has set chess_ to null. TearDown deletes the window,
 * pumps messages, removes the hook and deletes the per-process settings file.
 */
#include "ChessParty.h"
#include "support/ChessSkin.h"
#include "support/TestEnv.h"
#include <cctype>

// Row 0 is written first, so the figures with a nonzero Colour stand on rows 0 and 1 of the start
// position.
const char* const StartDiagram =
    "lhsdkshl\n"
    "pppppppp\n"
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "PPPPPPPP\n"
    "LHSDKSHL\n";

namespace {
// File-local because Send and Hook are plain function pointers with no fixture to write into;
// SetUp clears both.
std::vector<std::string> g_sent;
std::vector<std::string> g_calls;

void Send(const char* line)
{
    g_sent.push_back(line);
}

void Hook(TGraphicsDesk*, const bcbAnsiString& call)
{
    g_calls.push_back(call.CStr());
}

template <class T> T Take(T& items)
{
    // Swapping leaves the source empty, so each take returns only what came after the previous
    // one.
    T taken;
    taken.swap(items);
    return taken;
}
}

TPath ChessPartyPath()
{
    TPath path;
    path.SetName("alice");
    path.Append("CHESS");
    path.Append("1");
    path.Append("7");
    return path;
}

void ChessParty::SetUp()
{
    g_sent.clear();
    g_calls.clear();
    TGraphicsDesk::CallHook = Hook;
    // Static, so the skin is written once per process, before the first window is built.
    static const std::string skin = chessskin::WriteProgramChessSkin();
    chess_ = new TClientChess(0, ChessPartyPath(), Send);
    chess_->OnGameDestroy = TGameDestroyEvent(this, &ChessParty::Destroyed);
    chess_->SettingsPath = SettingsFile().c_str();
}

std::string ChessParty::SettingsFile()
{
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    return std::string(folder) + "zarvo-chess-settings-" + std::to_string(GetCurrentProcessId()) + ".ini";
}

void ChessParty::TearDown()
{
    delete chess_;
    testenv::Pump(20);
    TGraphicsDesk::CallHook = nullptr;
    DeleteFileA(SettingsFile().c_str());
}

void ChessParty::Destroyed(TCustomGame*)
{
    chess_ = nullptr;
}

void ChessParty::Feed(const std::vector<std::string>& lines)
{
    ASSERT_NE(chess_, nullptr);
    for (const std::string& line : lines)
        chess_->PostInput(TInputMessage(chess_->GetPath(), line.c_str()));
    // The !chess_ case covers lines that make the game destroy itself, so the wait stops instead
    // of reading a freed window.
    ASSERT_TRUE(testenv::WaitFor([this] { return !chess_ || (chess_->QueuedCount() == 0 && chess_->LockCount() == 0); }, 5000));
}

std::vector<std::string> ChessParty::TakeCalls()
{
    return Take(g_calls);
}

std::vector<std::string> ChessParty::TakeSent()
{
    return Take(g_sent);
}

std::vector<std::string> ChessParty::TakeCalls(const std::string& prefix)
{
    std::vector<std::string> matching;
    for (const std::string& call : Take(g_calls))
        if (call.rfind(prefix, 0) == 0)
            matching.push_back(call);
    return matching;
}

std::string ChessParty::Diagram() const
{
    std::string text;
    for (int row = 0; row < 8; ++row) {
        for (int file = 0; file < 8; ++file) {
            const TFigure* f = chess_->GetFigure(file, row);
            // Kind indexes "DPSHLK", so Kind 1 gives 'P'; a nonzero Colour turns the letter to
            // lower case on the next line.
            const char letter = f ? "DPSHLK"[f->Kind] : '.';
            text += f && f->Colour ? static_cast<char>(std::tolower(letter)) : letter;
        }
        text += '\n';
    }
    return text;
}

// Takes the row before the file, while GetFigure takes the file before the row.
TDeskPos ChessParty::Pos(int row, int file)
{
    TDeskPos pos;
    pos.Row = static_cast<unsigned char>(row);
    pos.File = static_cast<unsigned char>(file);
    return pos;
}
