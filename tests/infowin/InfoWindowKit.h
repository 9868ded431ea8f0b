#pragma once
#include "InfoWindow/IInfoOwner.h"
#include "InfoWindow/TSheetInfo.h"
#include "InfoWindow/TfrmInfo.h"
#include "Lobby/TTabSheetEx.h"
#include "ProcAddress/ProcAddress.h"
#include "ProgramFolder/ProgramFolder.h"
#include "vcl/Forms.h"
#include <memory>
#include <string>
#include <vector>

// The test pages beside the test program: <folder>\ratingpane.dll, named after the folder.
inline AnsiString PagePath(const char* folder, const char* file = "ratingpane.dll")
{
    return ProgramFolder() + folder + "\\" + file;
}

// A reference of the test's own to a test page's module: its log stays readable after the
// window freed it.
class PageLog {
public:
    explicit PageLog(const char* folder, const char* file = "ratingpane.dll")
        : m_Module(LoadLibraryA(PagePath(folder, file).c_str()))
    {
    }
    ~PageLog() { FreeLibrary(m_Module); }
    PageLog(const PageLog&) = delete;
    PageLog& operator=(const PageLog&) = delete;
    // The calls logged, the host's name checks left out.
    std::string Text() const
    {
        auto log = ProcAddress<const char* (*)()>(m_Module, "_TestLog");
        std::string text = log ? log() : "(no log)";
        const std::string nameCheck = "GetName;";
        for (size_t at = text.find(nameCheck); at != std::string::npos; at = text.find(nameCheck, at))
            text.erase(at, nameCheck.size());
        return text;
    }
    bool Has(const std::string& part) const { return Text().find(part) != std::string::npos; }

private:
    HMODULE m_Module;
};

// The lobby as the information window sees it: the own login "alice", the lines sent, the
// windows that closed.
class FakeLobby : public TForm, public IInfoOwner {
public:
    FakeLobby() : TForm(nullptr) {}
    AnsiString GetOwnLogin() const override { return "alice"; }
    void SendMessageToServer(const char* text) override { Sent.push_back(text); }
    void InfoWindowClosed(TfrmInfo* window) override { Closed.push_back(window); }

    std::vector<std::string> Sent;
    std::vector<TfrmInfo*> Closed;
};

// A window as the lobby opens it: the general page on "__INFO", the game type IWA after it.
struct OpenWindow {
    OpenWindow()
    {
        window = new TfrmInfo(&lobby);
        window->AddPage("__INFO", "Общая", 0, PagePath("__INFO"), nullptr);
        window->AddPage("IWA", "Игра А", -1, "", nullptr);
        window->ActivatePageByKey("__INFO", false);
        window->Show();
    }
    // A tab chosen as the user chooses it.
    void ChooseTab(TTabSheet* tab)
    {
        window->PageControl1->SetActivePage(tab);
        window->PageControl1Change(window->PageControl1);
    }
    TTabSheet* Tab(const char* key) const { return window->FindSheet(key)->Tab(); }

    FakeLobby lobby;
    TfrmInfo* window;
};
