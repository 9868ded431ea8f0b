/*
 * Loads the program's built panel modules and checks them from outside. Each module must export
 * exactly three names, its pages must follow the family's rules on windows, names and command
 * answers, and no combination of release and detach may delete a page twice. TLoadedModule wraps
 * LoadLibraryA and binds each export by name at every call. ModuleCase rows give a module's file,
 * its page name, whether it keeps one page, and its answer to a command line. A probe module then
 * checks that the profile page finds the host's player lists only when the host object is of that
 * class.
 */
#include "ClientExceptions.h"
#include "IUserCtrl/IUserCtrl.h"
#include "PanelExports.h"
#include "support/PeImage.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// A panel module of the program folder, loaded for one test.
class TLoadedModule {
public:
    // A failed load leaves a null handle, which each test asserts against before going on.
    explicit TLoadedModule(const std::string& path) : m_Module(LoadLibraryA(path.c_str())) {}
    ~TLoadedModule() { Free(); }
    TLoadedModule(const TLoadedModule&) = delete;
    TLoadedModule& operator=(const TLoadedModule&) = delete;

    HMODULE Handle() const { return m_Module; }
    // The handle is cleared, so the destructor after an explicit Free does nothing more.
    void Free()
    {
        if (m_Module)
            FreeLibrary(m_Module);
        m_Module = nullptr;
    }
    // The export is looked up at every call. A missing name gives a null pointer, which Get,
    // Release and Entry call without checking.
    template <class F> F Bind(const char* name) const
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m_Module, name)));
    }
    TClientInterface* Get(HWND window, const char* param) const
    {
        return Bind<TGetInterfaceFunc>("_GetInterface")(window, param);
    }
    void Release(TClientInterface* page) const { Bind<TReleaseInterfaceFunc>("_ReleaseInterface")(page); }
    // Calling the exported entry point directly, with the module's own handle, lets a test run a
    // detach while the module stays loaded.
    BOOL Entry(DWORD reason, LPVOID reserved) const
    {
        return Bind<TDllEntryPointFunc>("DllEntryPoint")(m_Module, reason, reserved);
    }

private:
    HMODULE m_Module;
};

HWND Window(int n)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(n));
}

// The buffer is filled with 'x' first, so any byte written at or past size would show. The name is
// read only up to size characters.
std::string PageName(TClientInterface* page, int size)
{
    char buffer[256];
    std::fill(buffer, buffer + sizeof buffer, 'x');
    page->GetName(buffer, size);
    EXPECT_EQ(buffer[size], 'x') << "nothing written past the size";
    return std::string(buffer, strnlen(buffer, static_cast<size_t>(size)));
}

struct ModuleCase {
    const char* file;
    const char* name;
    bool onePage;
    // The page's answer to a line.
    int answer;
};

// gtest calls this to name each row by its module file in test output.
void PrintTo(const ModuleCase& c, std::ostream* os)
{
    *os << c.file;
}

class PanelModuleTable : public ::testing::TestWithParam<ModuleCase> {
protected:
    // Module files are given relative to the binary folder of the test environment.
    std::string Path() const { return testenv::BinDir() + GetParam().file; }
};

TEST_P(PanelModuleTable, ExportsExactlyItsThreeNames)
{
    // The export names are read from the file, without loading the module.
    std::vector<std::string> names = testenv::ReadExports(Path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"DllEntryPoint", "_GetInterface", "_ReleaseInterface"}));
}

TEST_P(PanelModuleTable, PagesFollowTheFamilyContract)
{
    const ModuleCase& c = GetParam();
    TLoadedModule module(Path());
    ASSERT_NE(module.Handle(), nullptr) << GetLastError();
    TClientInterface* first = module.Get(Window(1), "me");
    TClientInterface* second = module.Get(Window(2), "me");
    ASSERT_TRUE(first && second);
    // The one-page module returns the same page and moves it to the latest window. The others
    // return a new page each time and leave its window unset.
    if (c.onePage) {
        EXPECT_EQ(first, second);
        EXPECT_EQ(second->GetWindow(), Window(2));
    } else {
        EXPECT_NE(first, second);
        EXPECT_EQ(first->GetWindow(), nullptr) << "the host window is the host's SetWindow to give";
        EXPECT_EQ(second->GetWindow(), nullptr);
    }
    // The name must fit the size: at 2 only its first character and the terminator, at 1 only the
    // terminator.
    EXPECT_EQ(PageName(second, 255), c.name);
    EXPECT_EQ(PageName(second, 2), std::string(c.name, 1));
    EXPECT_EQ(PageName(second, 1), "");
    EXPECT_EQ(second->ProcessCommand("NICKNAME x"), c.answer);
    // A one-page module gave the same page twice, so it is released once.
    module.Release(first);
    if (!c.onePage)
        module.Release(second);
}

// Release, a second release, process detach and the unloading's own detach: each page deleted once.
TEST_P(PanelModuleTable, DetachAfterReleaseDeletesNothingTwice)
{
    TLoadedModule module(Path());
    ASSERT_NE(module.Handle(), nullptr) << GetLastError();
    TClientInterface* page = module.Get(Window(1), "me");
    module.Release(page);
    module.Release(page);
    // After the double release the detach must find nothing left to delete, and the module must
    // still answer Get afterwards.
    EXPECT_EQ(module.Entry(DLL_PROCESS_DETACH, nullptr), TRUE);
    TClientInterface* again = module.Get(Window(2), "me");
    ASSERT_NE(again, nullptr);
    // This page is left for the detach, which must delete it and "again" without touching anything
    // released later.
    module.Get(Window(3), "me");
    EXPECT_EQ(module.Entry(DLL_PROCESS_DETACH, nullptr), TRUE);
    module.Release(again);
    // Any other reason only returns TRUE.
    for (DWORD reason : {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH})
        EXPECT_EQ(module.Entry(reason, nullptr), TRUE);
    // This page is left for the detach that the unload in Free runs.
    module.Get(Window(4), "me");
    module.Free();
}

INSTANTIATE_TEST_SUITE_P(Modules, PanelModuleTable,
                         ::testing::Values(ModuleCase{"BG\\Kel_TBL.dll", "BG", true, 1},
                                           ModuleCase{"SHARE\\profilepane.dll", "__INFO", false, 0},
                                           ModuleCase{"BG\\ratingpane.dll", "BG", false, 0}));

// A page made outside the module.
class TStrangerPage : public TClientInterface {
public:
    // The flag is set on destruction, so the test sees whether a module deleted a page it did not
    // make.
    explicit TStrangerPage(bool& deleted) : m_Deleted(deleted) {}
    ~TStrangerPage() override { m_Deleted = true; }
    void Create() override {}

private:
    bool& m_Deleted;
};

// Each many-page module first gets a page of its own, so its list is not empty. Releasing a page
// it did not make, or null, must leave that page alone; the stranger is destroyed only at the end
// of its scope.
TEST(PageListModulesTest, ReleaseLeavesAPageNotListedAlone)
{
    for (const char* file : {"SHARE\\profilepane.dll", "BG\\ratingpane.dll"}) {
        TLoadedModule module(testenv::BinDir() + file);
        ASSERT_NE(module.Handle(), nullptr) << file;
        bool deleted = false;
        {
            TStrangerPage stranger(deleted);
            module.Get(nullptr, "me");
            module.Release(&stranger);
            module.Release(nullptr);
            EXPECT_FALSE(deleted) << file;
        }
        EXPECT_TRUE(deleted);
    }
}

// The client's player lists as the test program makes them.
class TTestUserCtrl : public IUserCtrl {
public:
    // The nick asked about is kept, so the test can see that the probe's interface reached this
    // object.
    bool IsNotHear(const char* nick) override
    {
        asked = nick;
        return true;
    }
    bool SetNotHear(const char*, bool) override { return true; }
    bool SetFriend(const char*, bool) override { return true; }
    bool IsFriend(const char*) override { return false; }
    bool SetNewPassword(const char*) override { return true; }
    std::string asked;
};

class TOtherHost : public IDispInterface {};

using TProbeUserCtrlFunc = IUserCtrl* (*)(TClientInterface* page);

// The profile page's checked cast, inside a module, of host objects made by the program.
TEST(ProfilePageHostTest, CastFindsTheClientsPlayerListsOnly)
{
    // The probe module lies beside the test executable, not in the binary folder of the test
    // environment.
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string dir(exe);
    TLoadedModule probe(dir.substr(0, dir.find_last_of('\\') + 1) + "panelmods_profileprobe.dll");
    ASSERT_NE(probe.Handle(), nullptr) << GetLastError();
    // _ProbeUserCtrl casts the page to the profile page class and returns that page's view of its
    // host interface.
    auto userCtrl = probe.Bind<TProbeUserCtrlFunc>("_ProbeUserCtrl");
    ASSERT_NE(userCtrl, nullptr);
    TClientInterface* page = probe.Get(nullptr, "me");

    EXPECT_EQ(userCtrl(page), nullptr) << "no host interface";
    TTestUserCtrl lists;
    page->SetHostInterface(&lists);
    IUserCtrl* seen = userCtrl(page);
    ASSERT_EQ(seen, static_cast<IUserCtrl*>(&lists));
    EXPECT_TRUE(seen->IsNotHear("Ivan"));
    EXPECT_EQ(lists.asked, "Ivan");
    // A host object of another class must give no player lists, even though it is set as the host
    // interface.
    TOtherHost other;
    page->SetHostInterface(&other);
    EXPECT_EQ(userCtrl(page), nullptr) << "an object of another class";
    probe.Release(page);
}

}
