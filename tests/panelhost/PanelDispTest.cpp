/*
 * Tests TPanelDisp, which loads a panel module library from a path, attaches the page interface it
 * returns, routes command lines to that page and frees the library on unload. Each test builds a
 * Host: a form filled by the panel, a recording TSendEventFunc as the sender, and counters for the
 * unload and mouse-up events. KeptModule holds its own reference to a module and reads the log the
 * test page writes, so the order of page calls can be compared as one string; MappedPanelModule
 * then shows whether the library is still mapped. Message boxes, posted steps under a nested box
 * and a child process cover the error, re-entrancy and fault paths.
 */
#include "PanelDisp/EDisp.h"
#include "PanelDisp/TPanelDisp.h"
#include "PanelDisp/TSendEventFunc.h"
#include "support/Boxes.h"
#include "support/PanelModules.h"
#include "support/PostedSteps.h"
#include "vcl/Forms.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The test panel modules beside the test program: TPNL\Kel_TBL.dll, TPNR\Kel_TBL.dll (without
// _ReleaseInterface) and TPNF\Kel_TBL.dll (its _GetInterface throws EClientInitFailed).
namespace {

using testenv::MappedPanelModule;
using testenv::PanelModulePath;
using KeptModule = testenv::KeptPanelModule;

// A panel on a form, with a recording sender, unload event and mouse-up event.
struct Host {
    // The sender gets its callback before it is handed to the panel, so every line a page sends is
    // recorded. OnMouseUp is counted to tell whether the panel itself handled a click.
    Host()
    {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        panel = new TPanelDisp(form);
        panel->SetParent(form);
        panel->SetAlign(alClient);
        sender.SetCallback(TPanelSendEvent(this, &Host::Sent));
        panel->SetSender(&sender);
        panel->SetOnUnload(TUnloadEvent(this, &Host::Unloaded));
        panel->OnMouseUp = TMouseEvent(this, &Host::PanelMouseUp);
    }
    // The form owns the panel, so deleting the form also destroys the panel.
    ~Host() { delete form; }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Records each send as "prefix|command", with a null prefix shown as "(null)"; an empty prefix
    // with ECHO gives "|ECHO".
    void Sent(const char* command, const char* prefix) { sent.push_back(std::string(prefix ? prefix : "(null)") + "|" + command); }
    void Unloaded() { ++unloads; }
    void PanelMouseUp(TObject*, TMouseButton, TShiftState, int, int) { ++panelMouseUps; }

    void Load(const char* club) { panel->LoadModule(bcbAnsiString(PanelModulePath(club).c_str())); }
    // The EDisp code of the load, 0 when it loaded.
    int LoadError(const char* club)
    {
        try {
            Load(club);
        } catch (const EDisp& e) {
            EXPECT_EQ(e.Path().CStr(), PanelModulePath(club));
            return e.Code();
        }
        return 0;
    }
    // Perform delivers the message synchronously, with the point (10,10) packed into lParam.
    void Click(UINT message) { panel->Perform(message, 0, MAKELPARAM(10, 10)); }

    TForm* form;
    TPanelDisp* panel;
    TSendEventFunc sender;
    std::vector<std::string> sent;
    int unloads = 0;
    int panelMouseUps = 0;
};

// The calls the test page logs after _GetInterface during a successful attach: SetWindow twice,
// SetSender, Create, Show, then SetHostInterface with null.
const char* const AttachOrder = "SetWindow;SetWindow;SetSender;Create;Show;SetHostInterface null;";

TEST(PanelDisp, LoadAttachesThePageInOrderAndUnloadReleasesItThenFreesTheLibrary)
{
    // kept holds a reference of its own, so the log stays readable after the panel unloads; only
    // after Release does the library become unmapped.
    KeptModule kept("TPNL");
    {
        Host host;
        // The parameter reaches _GetInterface, as the logged "_GetInterface alice;" shows.
        host.panel->SetParam("alice");
        host.Load("TPNL");
        EXPECT_TRUE(host.panel->IsLoaded());
        EXPECT_EQ(kept.Log(), std::string("_GetInterface alice;") + AttachOrder);
        host.panel->UnloadModule();
        EXPECT_FALSE(host.panel->IsLoaded());
        // Unloading logs Hide, then _ReleaseInterface, then the page destructor, in that order.
        EXPECT_EQ(kept.Log(), std::string("_GetInterface alice;") + AttachOrder + "Hide;_ReleaseInterface;~TTestPage;");
    }
    kept.Release();
    EXPECT_EQ(MappedPanelModule("TPNL"), nullptr) << "the panel freed its reference";
}

TEST(PanelDisp, EdgeCases)
{
    struct Case {
        const char* name;
        std::function<void(Host&)> run;
    };
    const std::vector<Case> cases = {
        {"a named line without a page reaches nothing",
         [](Host& host) {
             // Without a page, SendCommand returns 0 and the page sends nothing.
             EXPECT_EQ(host.panel->SendCommand("TABLE_CMD ECHO", "TPNL"), 0);
             EXPECT_TRUE(host.sent.empty());
         }},
        {"only the page's exact name, or no name, gets the line",
         [](Host& host) {
             KeptModule kept("TPNL");
             host.Load("TPNL");
             // The name match is exact and case-sensitive: "tpnl", "TPNLX" and "TPN" return 0 and
             // never reach ProcessCommand, while a null name reaches the page.
             EXPECT_EQ(host.panel->SendCommand("TABLE_CMD ECHO", "TPNL"), 1);
             EXPECT_EQ(host.panel->SendCommand("TABLE_CMD ONE", "tpnl"), 0);
             EXPECT_EQ(host.panel->SendCommand("TABLE_CMD TWO", "TPNLX"), 0);
             EXPECT_EQ(host.panel->SendCommand("TABLE_CMD THREE", "TPN"), 0);
             EXPECT_EQ(host.panel->SendCommand("TABLE_CMD ANY", nullptr), 1);
             EXPECT_EQ(host.sent, (std::vector<std::string>{"|ECHO", "COMMAND TPNL - -|ECHO"}));
             const std::string log = kept.Log();
             EXPECT_NE(log.find("ProcessCommand TABLE_CMD ECHO;"), std::string::npos);
             EXPECT_NE(log.find("ProcessCommand TABLE_CMD ANY;"), std::string::npos);
             EXPECT_EQ(log.find("TABLE_CMD ONE"), std::string::npos);
             EXPECT_EQ(log.find("TABLE_CMD TWO"), std::string::npos);
             EXPECT_EQ(log.find("TABLE_CMD THREE"), std::string::npos);
         }},
        {"attaching the attached page again calls nothing",
         [](Host& host) {
             KeptModule kept("TPNL");
             host.Load("TPNL");
             const std::string before = kept.Log();
             TClientInterface* page = host.panel->Client();
             // SetClient returns the previous page; passing the page that is already attached
             // returns it and logs no calls.
             EXPECT_EQ(host.panel->SetClient(page), page);
             EXPECT_EQ(kept.Log(), before);
         }},
        {"a library that is not there is 1000001",
         [](Host& host) {
             EXPECT_EQ(host.LoadError("NOSUCHCLUB"), EDisp::LibraryNotLoaded);
             EXPECT_FALSE(host.panel->IsLoaded());
         }},
        {"a library without _ReleaseInterface is 1000002 and nothing stays loaded",
         [](Host& host) {
             EXPECT_EQ(host.LoadError("TPNR"), EDisp::ExportMissing);
             EXPECT_FALSE(host.panel->IsLoaded());
             // The library is unmapped again after the missing export is found.
             EXPECT_EQ(MappedPanelModule("TPNR"), nullptr);
         }},
        {"EUnload from a click raises OnUnload once, without a box, and the panel never sees the click",
         [](Host& host) {
             testenv::ScopedBoxAnswer boxes;
             host.Load("TPNL");
             // The test page answers a left-button-up with EUnload. The panel turns that into
             // exactly one OnUnload, shows no box, and does not pass the click on to OnMouseUp.
             host.Click(WM_LBUTTONUP);
             EXPECT_EQ(host.unloads, 1);
             EXPECT_TRUE(boxes.Boxes().empty());
             EXPECT_EQ(host.panelMouseUps, 0);
         }},
        {"another exception from WndProc shows the box, then the panel handles the message",
         [](Host& host) {
             testenv::ScopedBoxAnswer boxes;
             host.Load("TPNL");
             // A right-button-up makes the page throw some other exception. The panel shows "Got
             // exceptions" captioned with ClientDispatch, still handles the message itself so
             // OnMouseUp fires, and keeps the page loaded.
             host.Click(WM_RBUTTONUP);
             auto seen = boxes.Boxes();
             ASSERT_EQ(seen.size(), 1u);
             EXPECT_EQ(seen[0].text, "Got exceptions");
             EXPECT_EQ(seen[0].caption, "TPanelDisp::ClientDispatch");
             EXPECT_EQ(host.panelMouseUps, 1);
             EXPECT_EQ(host.unloads, 0);
             EXPECT_TRUE(host.panel->IsLoaded());
         }},
        {"WM_ERASEBKGND without a page is swallowed",
         [](Host& host) {
             // A 4x4 white memory bitmap: the returned 0 and the pixel that is still white show
             // the erase went no further.
             HDC dc = CreateCompatibleDC(nullptr);
             HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
             HGDIOBJ old = SelectObject(dc, bitmap);
             RECT all{0, 0, 4, 4};
             FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
             EXPECT_EQ(host.panel->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
             EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
             SelectObject(dc, old);
             DeleteObject(bitmap);
             DeleteDC(dc);
         }},
        {"a second UnloadModule does nothing",
         [](Host& host) {
             KeptModule kept("TPNL");
             host.Load("TPNL");
             host.panel->UnloadModule();
             const std::string before = kept.Log();
             // A second unload leaves the log unchanged.
             host.panel->UnloadModule();
             EXPECT_EQ(kept.Log(), before);
         }},
        {"the sender without a callback sends nothing; the first SetCallback returns an unbound one",
         [](Host&) {
             TSendEventFunc sender;
             // A send without a callback is dropped.
             sender.Send("LOST", "COMMAND X - -");
             std::vector<std::string> sent;
             struct Recorder {
                 std::vector<std::string>* sent;
                 void Sent(const char* command, const char*) { sent->push_back(command); }
             } recorder{&sent};
             // SetCallback returns the previous callback: the first call returns an unbound one
             // (false), the second returns the one bound just before (true).
             EXPECT_FALSE(sender.SetCallback(TPanelSendEvent(&recorder, &Recorder::Sent)));
             EXPECT_TRUE(sender.SetCallback(TPanelSendEvent(&recorder, &Recorder::Sent)));
             sender.Send("SENT", nullptr);
             EXPECT_EQ(sent, std::vector<std::string>{"SENT"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        c.run(host);
    }
}

TEST(PanelDisp, InitFailureOfTheModuleBecomes1000003AndTheLibraryIsFreed)
{
    // No reference of the test's own: the library goes while the panel handles its exception.
    Host host;
    host.panel->SetParam("alice");
    // TPNF's _GetInterface throws EClientInitFailed, which is reported as AttachFailed.
    EXPECT_EQ(host.LoadError("TPNF"), EDisp::AttachFailed);
    EXPECT_FALSE(host.panel->IsLoaded());
    EXPECT_EQ(MappedPanelModule("TPNF"), nullptr);
}

TEST(PanelDisp, AFailedAttachDetachesAndReleasesThePageAndFreesTheLibrary)
{
    KeptModule kept("TPNL");
    Host host;
    // With this parameter the test page fails in Create. The log shows that the attach stops after
    // Create, with no Show, and goes straight to Hide, _ReleaseInterface and the destructor.
    host.panel->SetParam("FAIL_CREATE");
    EXPECT_EQ(host.LoadError("TPNL"), EDisp::AttachFailed);
    EXPECT_FALSE(host.panel->IsLoaded());
    EXPECT_EQ(kept.Log(), "_GetInterface FAIL_CREATE;SetWindow;SetWindow;SetSender;Create;Hide;_ReleaseInterface;~TTestPage;");
    kept.Release();
    EXPECT_EQ(MappedPanelModule("TPNL"), nullptr);
}

TEST(PanelDisp, UnloadUnderThePageBoxDetachesAtOnceAndReleasesWhenTheBoxIsAnswered)
{
    KeptModule kept("TPNL");
    Host host;
    host.Load("TPNL");
    // The first step opens the page's box through BOX, and the later steps run while that box is
    // up. The unload detaches at once (IsLoaded is false, commands get 0, Hide is logged), but
    // _ReleaseInterface and the destructor wait until the box is answered and BoxClosed is logged.
    testenv::PostedSteps steps;
    steps.Post([&] { EXPECT_EQ(host.panel->SendCommand("TABLE_CMD BOX", "TPNL"), 1); });
    steps.Post([&] {
        host.panel->UnloadModule();
        EXPECT_FALSE(host.panel->IsLoaded());
        EXPECT_EQ(host.panel->SendCommand("TABLE_CMD ECHO", "TPNL"), 0);
    });
    steps.Post(testenv::AnswerBox("TPNL box"));
    steps.Run();
    // GetName is called before ProcessCommand so the page name can be matched against "TPNL". No
    // parameter was set, so the log reads "_GetInterface ;".
    EXPECT_EQ(kept.Log(), std::string("_GetInterface ;") + AttachOrder +
                              "GetName;ProcessCommand TABLE_CMD BOX;Hide;BoxClosed;_ReleaseInterface;~TTestPage;");
    kept.Release();
    EXPECT_EQ(MappedPanelModule("TPNL"), nullptr);
}

TEST(PanelDisp, ALoadUnderThePageBoxKeepsTheFreshlyAttachedPage)
{
    KeptModule kept("TPNL");
    Host host;
    host.Load("TPNL");
    testenv::PostedSteps steps;
    steps.Post([&] { host.panel->SendCommand("TABLE_CMD BOX", "TPNL"); });
    // Unloading and loading again while the box is up: the release that was held back must not hit
    // the new page, so no _ReleaseInterface is logged and the new page still answers ECHO.
    steps.Post([&] {
        host.panel->UnloadModule();
        host.Load("TPNL");
    });
    steps.Post(testenv::AnswerBox("TPNL box"));
    steps.Run();
    ASSERT_TRUE(host.panel->IsLoaded());
    EXPECT_EQ(kept.Log().find("_ReleaseInterface"), std::string::npos) << kept.Log();
    EXPECT_EQ(host.panel->SendCommand("TABLE_CMD ECHO", "TPNL"), 1);
    EXPECT_EQ(host.sent.size(), 2u);
    host.panel->UnloadModule();
    kept.Release();
    EXPECT_EQ(MappedPanelModule("TPNL"), nullptr);
}

TEST(PanelDisp, ACommandThatThrowsIsReportedAndTheNextLineArrives)
{
    testenv::ScopedBoxAnswer boxes;
    Host host;
    host.Load("TPNL");
    // A throwing ProcessCommand gives 0 and one box captioned with SendCommand. The ECHO that
    // follows still arrives, and it alone yields both recorded sends.
    EXPECT_EQ(host.panel->SendCommand("TABLE_CMD THROW", "TPNL"), 0);
    auto seen = boxes.Boxes();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Got exceptions");
    EXPECT_EQ(seen[0].caption, "TPanelDisp::SendCommand");
    EXPECT_EQ(host.panel->SendCommand("TABLE_CMD ECHO", "TPNL"), 1);
    EXPECT_EQ(host.sent, (std::vector<std::string>{"|ECHO", "COMMAND TPNL - -|ECHO"}));
}

// A page whose name fills the whole buffer it is given, without a terminating zero.
class FullNamePage : public TClientInterface {
public:
    void Create() override {}
    int ProcessCommand(const char*) override { return 7; }
    // Fills all size bytes with 'B' and leaves no terminating zero.
    void GetName(char* buffer, int size) override { std::fill(buffer, buffer + size, 'B'); }
};

TEST(PanelDisp, ANameThatFillsTheBufferIsCutAtItsSize)
{
    Host host;
    FullNamePage page;
    host.panel->SetClient(&page);
    // The page name is read only up to the buffer's size: a 255-character name of 'B's matches,
    // but 256 does not.
    EXPECT_EQ(host.panel->SendCommand("LINE", std::string(255, 'B').c_str()), 7);
    EXPECT_EQ(host.panel->SendCommand("LINE", std::string(256, 'B').c_str()), 0);
    // The page lives on the stack and is destroyed before host, so it is detached first.
    host.panel->SetClient(nullptr);
}

}

namespace {

// Run in a process of its own by the test below: a page that faults in a dispatched message.
TEST(PanelDispFault, DISABLED_PageFaultsUnderTheApplicationLoop)
{
    // A fault that nothing handles ends the process with its code, without a debugger.
    SetUnhandledExceptionFilter([](EXCEPTION_POINTERS* e) -> LONG {
        // Ends the process with the exception code as its exit code, which the parent test reads.
        TerminateProcess(GetCurrentProcess(), e->ExceptionRecord->ExceptionCode);
        return EXCEPTION_EXECUTE_HANDLER;
    });
    Host host;
    host.Load("TPNL");
    // The message is posted rather than performed, so it is dispatched from the application loop
    // inside ProcessMessages.
    PostMessageA(host.panel->Handle(), WM_MBUTTONUP, 0, MAKELPARAM(10, 10));
    Application->ProcessMessages();
}

TEST(PanelDispFault, AnAccessViolationOfAPageIsNotHiddenAndTheProgramEnds)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    // Reruns this program limited to the disabled test, with disabled tests enabled and gtest's
    // exception catching turned off, so the fault reaches the process filter.
    std::string command = std::string("\"") + exe +
                          "\" --gtest_filter=PanelDispFault.DISABLED_PageFaultsUnderTheApplicationLoop"
                          " --gtest_also_run_disabled_tests --gtest_catch_exceptions=0";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    DWORD exitCode = 0;
    {
        // While waiting up to 30 seconds for the child to end, any box it opens is recorded, and
        // none should appear.
        testenv::DialogAnswerer boxes(process.dwProcessId);
        EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0) << "the program ends";
        EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].caption;
    }
    GetExitCodeProcess(process.hProcess, &exitCode);
    // The exit code must be the access violation code, showing that the fault was not swallowed.
    EXPECT_EQ(exitCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    // Ends the child if the wait timed out, then closes both handles.
    TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}
