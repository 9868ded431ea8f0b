/*
 * Drives the skins dialog of a running table through real clicks: it lists server and installed
 * skins, fetches a server skin over HTTP through a download library copied beside the program,
 * installs it into skin.ins and activates it. The SkinsDialog fixture points the program at the
 * harness's local file server, publishes a server catalogue and skin files, and lets each test put
 * no library, a working one or a broken one in place. Tests check the caption, the list contents,
 * the keys written to skin.ins, the error-window text and the message boxes. They also check that
 * unplain server paths, damaged or missing files and a read-only catalogue change nothing, and a
 * final plain test checks the skinpaths rules directly.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "PrefTableKit.h"
#include "SkinPaths.h"
#include "SmallWindowsKit.h"
#include "TPictureCard.h"
#include "UfrmError.h"
#include "UfrmSkins.h"
#include "support/UserInput.h"
#include "form_interface/TPartyProducer.h"
#include "support/PrefTableFiles.h"
#include "support/Screenshot.h"
#include "support/TestEnv.h"
#include "vcl/MessageBox.h"

using smallwindows::WindowText;
using tablekit::Text;

namespace {

// The caption expected on the message boxes shown when the download wizard cannot run.
const char kWizardError[] = "TfrmSkins::DownloadWizardExecute: Error";

// Server skins besides the catalogue of the test files: paths that the server must not give.
const char kMoreServerSkins[] =
    "[Обратная косая]\r\nSERVER_PATH=/skins\\evil.gfu\r\n\r\n"
    "[Двойная косая]\r\nSERVER_PATH=/skins//blue.gfu\r\n\r\n"
    "[Устройство]\r\nSERVER_PATH=/skins/nul.gfu\r\n\r\n"
    "[Точка]\r\nSERVER_PATH=/skins/./blue.gfu\r\n\r\n"
    "[Свой путь]\r\nSERVER_PATH=/skins/own.gfu\r\nPATH=..\\..\\evil.gfu\r\nDESIGNED=Кто-то\r\n\r\n";

// Reads the whole file as bytes. A file that cannot be opened gives "", so a missing file compares
// equal to an empty one.
std::string ReadAll(const std::string& path)
{
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        text.append(chunk, got);
    CloseHandle(file);
    return text;
}

// True for any existing file or folder.
bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Reads one INI value with "-" as the default, so an absent key reads as "-" rather than "", which
// is what the tests expect for a removed key.
std::string Ini(const std::string& path, const std::string& section, const std::string& key)
{
    char value[1024] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "-", value, sizeof value, path.c_str());
    return value;
}

// The list's item texts, in list order.
std::vector<std::string> Items(const TSkinListBox* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->Count(); ++i)
        items.push_back(Text(list->Item(i)));
    return items;
}

// Forces a full repaint, child controls included, and pumps messages for 100 ms so the screenshot
// shows the current state.
void ShowShot(HWND wnd, const char* name)
{
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testenv::Pump(100);
    testenv::SaveScreenshot(wnd, name);
}

// The first window is above the second one in the z-order.
bool Above(HWND upper, HWND lower)
{
    // Walks down the z-order from upper through GW_HWNDNEXT. It is true only if lower appears
    // somewhere below upper in that sibling chain.
    for (HWND wnd = GetWindow(upper, GW_HWNDNEXT); wnd; wnd = GetWindow(wnd, GW_HWNDNEXT))
        if (wnd == lower)
            return true;
    return false;
}

// Every line the second table passes to its send callback.
std::vector<std::string> g_otherSent;
void OtherSend(const char* line)
{
    g_otherSent.push_back(line);
}

// The path that identifies the second table, distinct from the fixture's own table.
TPath OtherTablePath()
{
    TPath other;
    other.SetName("alice");
    other.Append("PREF");
    other.Append("1");
    other.Append("8");
    return other;
}

// Which download library UseLibrary puts beside the program.
enum class TLibrary { None, Working, Broken };

// A table of alice with the skins of the test files, the server's catalogue and skin files on
// the harness's HTTP file server, and the download library's stand-in beside the program.
class SkinsDialog : public tablekit::PrefTable {
protected:
    // The base table fixture is set up first, and the test stops if the harness gives no
    // file-server port. The server base is written both to the environment and to prams.ini. The
    // server catalogue is the test files' catalogue followed by kMoreServerSkins, blue.gfu holds
    // the second look and own.gfu the tiny look. Open() comes last, so the table starts with all
    // of this in place.
    void SetUp() override
    {
        PrefTable::SetUp();
        const std::string port = testenv::Env("ZARVO_FILESERVER_PORT");
        ASSERT_FALSE(port.empty()) << "the harness's file server is not running";
        serverRoot_ = testenv::WindowsPath(testenv::Env("ZARVO_FILESERVER_ROOT")) + "\\";
        base_ = "http://127.0.0.1:" + port;
        SetEnvironmentVariableA("KELDOWNLOAD_SERVER", base_.c_str());
        SetServer(base_);
        prefskin::MakeFolders(serverRoot_ + "PREF\\skins\\");
        const std::string catalogue = preftable::ServerCatalogue() + kMoreServerSkins;
        prefskin::SaveFile(serverRoot_ + "PREF\\skin.new", prefskin::Bytes(catalogue.begin(), catalogue.end()));
        prefskin::SaveFile(serverRoot_ + "PREF\\skins\\blue.gfu", prefskin::SkinData(prefskin::SecondLook()));
        prefskin::SaveFile(serverRoot_ + "PREF\\skins\\own.gfu", prefskin::SkinData(prefskin::TinyLook()));
        UseLibrary(TLibrary::Working);
        installed_ = Root() + "PREF\\skin.ins";
        ASSERT_TRUE(Open());
    }

    // After the base teardown, removes the library copy, the skins fetched locally, the local
    // server catalogue and prams.ini. It also removes the server-side skin files that tests may
    // have overwritten.
    void TearDown() override
    {
        PrefTable::TearDown();
        DeleteFileA((Root() + "KelDownload.dll").c_str());
        for (const char* file : {"skins\\blue.gfu", "skins\\own.gfu", "skin.new", "prams.ini"})
            DeleteFileA((Root() + "PREF\\" + file).c_str());
        DeleteFileA((serverRoot_ + "PREF\\skins\\blue.gfu").c_str());
        DeleteFileA((serverRoot_ + "PREF\\skins\\own.gfu").c_str());
    }

    // The current copy is always deleted first, so None leaves no library at all. The FALSE
    // argument lets CopyFileA overwrite an existing target.
    static void UseLibrary(TLibrary library)
    {
        const std::string target = Root() + "KelDownload.dll";
        DeleteFileA(target.c_str());
        if (library == TLibrary::None)
            return;
        const std::string source =
            Root() + (library == TLibrary::Working ? "kel_download\\KelDownload.dll" : "kel_download\\broken\\KelDownload.dll");
        ASSERT_TRUE(CopyFileA(source.c_str(), target.c_str(), FALSE));
    }

    // The server base goes in the DOWNLOAD section, under the SERVER key, of prams.ini.
    static void SetServer(const std::string& base)
    {
        WritePrivateProfileStringA("DOWNLOAD", "SERVER", base.c_str(), (Root() + "PREF\\prams.ini").c_str());
    }

    // The dialog opened from the table's menu.
    TfrmSkins* OpenDialog()
    {
        // Menu item N5 opens the dialog, and frmSkins is the global dialog pointer. The method
        // waits up to 3000 ms for it to become visible and then pumps for 50 ms, returning the
        // pointer whether or not the wait succeeded.
        Table()->N5->Click();
        if (!frmSkins)
            return nullptr;
        testenv::WaitFor([] { return frmSkins && frmSkins->Visible(); }, 3000);
        testenv::Pump(50);
        return frmSkins;
    }

    // The installed skin chosen and "activate" clicked: it is reported as not installed and the
    // table keeps the standard skin.
    void ExpectActivationRefused(TfrmSkins* dialog, const std::string& name)
    {
        ASSERT_TRUE(ClickItem(dialog->lbLocalSkins, IndexOf(dialog->lbLocalSkins, name)));
        ASSERT_TRUE(ClickButton(dialog->bActivate, [&] { return !ErrorText().empty(); }));
        ExpectErrorWindow("Информация", "Скин '" + name + "' на машине не установлен, повторите закачку");
        EXPECT_EQ(WindowText(dialog->Handle()), "Скины - <Стандартный>");
        EXPECT_EQ(Text(Table()->m_Pictures->GetReader().GetCurrentSkinName()), "Стандартный");
    }

    // A real click on the list's item; true once taken and the item is chosen.
    static bool ClickItem(TSkinListBox* list, int index)
    {
        // Scrolls the item to the top so its rectangle is on screen. It then clicks 10 pixels in
        // from the left at the vertical middle and waits until ItemIndex equals index.
        SendMessageA(list->Handle(), LB_SETTOPINDEX, index, 0);
        const RECT rect = list->ItemRect(index);
        return userinput::ClickFor(frmSkins->Handle(), list->Handle(), POINT{rect.left + 10, (rect.top + rect.bottom) / 2},
                                   [&] { return list->ItemIndex() == index; });
    }

    // A real click on the button; true once taken and done tells that it was handled.
    static bool ClickButton(TButton* button, const std::function<bool()>& done)
    {
        // The click is sent to the button's top-level window at a point inside the button.
        return userinput::ClickFor(GetAncestor(button->Handle(), GA_ROOT), button->Handle(),
                                   userinput::PointIn(button->Handle()), done);
    }

    // Returns -1 when no item has that text; Load treats this as failure.
    static int IndexOf(TSkinListBox* list, const std::string& name)
    {
        for (int i = 0; i < list->Count(); ++i)
            if (Text(list->Item(i)) == name)
                return i;
        return -1;
    }

    // The server skin chosen by a click and "Загрузить выделенное" clicked; true once the local
    // list was filled again or the table's error window tells something.
    bool Load(TfrmSkins* dialog, const std::string& name)
    {
        // An absent name or a click that was not taken returns false before anything is loaded.
        const int index = IndexOf(dialog->lbServerSkins, name);
        if (index < 0 || !ClickItem(dialog->lbServerSkins, index))
            return false;
        const int before = dialog->lbLocalSkins->Count();
        return ClickButton(dialog->bLoading, [&] {
            // The load counts as handled once the installed list changes size, the table's error
            // window shows, or any message box has been recorded.
            return dialog->lbLocalSkins->Count() != before || (Table()->m_ErrorForm && Table()->m_ErrorForm->Visible()) ||
                   !Boxes().empty();
        });
    }

    std::string ErrorText() const
    {
        // Gives "" while no error window is visible. Otherwise it gives the caption, ": " and the
        // memo text, for example "Информация: ..." ending in "\r\n" from the memo lines.
        if (!Table()->m_ErrorForm || !Table()->m_ErrorForm->Visible())
            return "";
        return WindowText(Table()->m_ErrorForm->Handle()) + ": " +
               Text(static_cast<TfrmError*>(Table()->m_ErrorForm)->Memo1->Lines()->Text());
    }

    std::string serverRoot_;
    std::string base_;
    std::string installed_;
};

// The expected server list: the test catalogue's skins in order, then the five sections of
// kMoreServerSkins.
std::vector<std::string> ServerNames()
{
    std::vector<std::string> names;
    for (const preftable::TServerSkin& skin : preftable::ServerSkins())
        names.push_back(skin.name);
    for (const char* name : {"Обратная косая", "Двойная косая", "Устройство", "Точка", "Свой путь"})
        names.push_back(name);
    return names;
}

// The installed skins present at the start of every test.
const std::vector<std::string> kInstalled = {"Стандартный", "Зелёное сукно"};

}

// Walks the main path: the lists and details, then a fetch, an install and an activation of the
// first server skin. Closing the dialog removes the local server catalogue, and reopening fetches
// it again.
TEST_F(SkinsDialog, ListsShowDetailsAndASecondSkinIsFetchedInstalledAndActivated)
{
    TfrmSkins* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog->Handle()), "Скины - <Стандартный>");
    // The server list shows every section, including those whose paths are refused later, so
    // listing does not filter by path.
    EXPECT_EQ(Items(dialog->lbServerSkins), ServerNames());
    EXPECT_EQ(Items(dialog->lbLocalSkins), kInstalled);
    EXPECT_TRUE(Exists(Root() + "PREF\\skin.new"));

    // Details of a server skin, then of an installed one without them.
    const preftable::TServerSkin& blue = preftable::ServerSkins()[0];
    ASSERT_TRUE(ClickItem(dialog->lbServerSkins, 0));
    EXPECT_EQ(WindowText(dialog->lDesigned->Handle()), preftable::Designed(blue));
    EXPECT_EQ(WindowText(dialog->lData->Handle()), preftable::Date(blue));
    EXPECT_EQ(WindowText(dialog->lSize->Handle()), preftable::Size(blue));
    EXPECT_EQ(WindowText(dialog->mDescription->Handle()), preftable::Description(blue));
    ShowShot(dialog->Handle(), "pref_skins_dialog_details");
    // Installed item 1 has no details, so the designer label must clear.
    ASSERT_TRUE(ClickItem(dialog->lbLocalSkins, 1));
    EXPECT_EQ(WindowText(dialog->lDesigned->Handle()), "");

    // Fetched, checked and installed with its keys, SERVER_PATH made PATH.
    ASSERT_TRUE(Load(dialog, blue.name));
    EXPECT_EQ(ErrorText(), "");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Items(dialog->lbLocalSkins), (std::vector<std::string>{"Стандартный", "Зелёное сукно", blue.name}));
    // After the install, the local file must match the server's byte for byte. PATH comes from
    // SERVER_PATH, so "/skins/blue.gfu" becomes "skins\\blue.gfu", SERVER_PATH is gone ("-") and
    // other keys such as DESIGNED and EXTRA are copied across.
    EXPECT_EQ(ReadAll(Root() + "PREF\\skins\\blue.gfu"), ReadAll(serverRoot_ + "PREF\\skins\\blue.gfu"));
    EXPECT_EQ(Ini(installed_, blue.name, "PATH"), "skins\\blue.gfu");
    EXPECT_EQ(Ini(installed_, blue.name, "SERVER_PATH"), "-");
    EXPECT_EQ(Ini(installed_, blue.name, "DESIGNED"), preftable::Designed(blue));
    EXPECT_EQ(Ini(installed_, blue.name, "EXTRA"), "copied 0");

    // Activated: the table draws with it, the caption names it.
    ASSERT_TRUE(ClickItem(dialog->lbLocalSkins, 2));
    // The activation counts as handled once the caption no longer names the standard skin.
    ASSERT_TRUE(ClickButton(dialog->bActivate, [&] { return WindowText(dialog->Handle()) != "Скины - <Стандартный>"; }));
    EXPECT_EQ(WindowText(dialog->Handle()), "Скины - <" + blue.name + ">");
    EXPECT_EQ(Text(Table()->m_Pictures->GetReader().GetCurrentSkinName()), blue.name);
    EXPECT_EQ(Table()->m_Pictures->GetCardWidth(), prefskin::SecondLook().cardWidth);
    ShowShot(dialog->Handle(), "pref_skins_dialog_activated");

    // "Закрыть" deletes the server catalogue; the next opening fetches it again.
    ASSERT_TRUE(ClickButton(dialog->bClose, [] { return frmSkins == nullptr; }));
    EXPECT_FALSE(Exists(Root() + "PREF\\skin.new"));
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Items(dialog->lbServerSkins), ServerNames());
    EXPECT_TRUE(Exists(Root() + "PREF\\skin.new"));
}

// A catalogue of installed skins that may not be written: the fetched skin stays out of it and the
// dialog goes on. Only the settings box of the run may come up (it is shown once a run, so an
// earlier test of this program may have had it).
TEST_F(SkinsDialog, AReadOnlyCatalogueOfInstalledSkinsStopsNeitherTheInstallNorTheDialog)
{
    // Only the first server skin is fetched while skin.ins cannot be written.
    TfrmSkins* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    const std::string catalogue = ReadAll(installed_);
    // Keeps skin.ins from being written for as long as this object lives.
    testenv::WriteProtectedFile protectedCatalogue(installed_);
    ASSERT_TRUE(ClickItem(dialog->lbServerSkins, 0));
    // Calls the click handler directly, so the checks that follow run once it has returned.
    dialog->bLoadingClick(dialog->bLoading);
    EXPECT_EQ(ErrorText(), "");
    for (const testenv::BoxSeen& box : Boxes())
        EXPECT_EQ(box.caption, "Настройки не сохранены") << box.text;
    EXPECT_LE(Boxes().size(), 1u);
    // The catalogue is unchanged and the installed list stays the same, yet the fetched file is on
    // disk.
    EXPECT_EQ(ReadAll(installed_), catalogue);
    EXPECT_EQ(ReadAll(Root() + "PREF\\skins\\blue.gfu"), ReadAll(serverRoot_ + "PREF\\skins\\blue.gfu"));
    EXPECT_EQ(Items(dialog->lbLocalSkins), kInstalled);
    ASSERT_TRUE(ClickButton(dialog->bClose, [] { return frmSkins == nullptr; }));
}

// Four ways the server catalogue cannot be had: no library, a broken library, a port nothing
// answers on, and a base path without the catalogue. Each must give an empty server list, the
// installed list and no message box.
TEST_F(SkinsDialog, WithoutTheServerCatalogueOnlyTheInstalledSkinsShow)
{
    struct Case {
        const char* what;
        TLibrary library;
        std::string server;
    } cases[] = {
        {"no library", TLibrary::None, base_},
        {"a broken library", TLibrary::Broken, base_},
        {"a server that cannot be reached", TLibrary::Working, "http://127.0.0.1:1"},
        {"a server without the catalogue", TLibrary::Working, base_ + "/nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseLibrary(c.library);
        SetServer(c.server);
        TfrmSkins* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->lbServerSkins->Count(), 0);
        EXPECT_EQ(Items(dialog->lbLocalSkins), kInstalled);
        if (c.library == TLibrary::None)
            ShowShot(dialog->Handle(), "pref_skins_dialog_no_library");
        dialog->Close();
        // Waits for the dialog to go before the next case, since OpenDialog would otherwise reuse
        // the same frmSkins.
        ASSERT_TRUE(testenv::WaitFor([] { return frmSkins == nullptr; }, 3000));
    }
    EXPECT_TRUE(Boxes().empty());
}

// The library is swapped only after the dialog opens, so the server list was already filled by a
// working library. Boxes() keeps every box of the test, so the expected count rises only for the
// cases that name a box. Each case then closes the table and reopens it with the working library,
// so the next case starts fresh.
TEST_F(SkinsDialog, AWizardThatIsMissingOrFailsInstallsNothingAndTellsThePlayer)
{
    const std::string before = ReadAll(installed_);
    const std::string blue = preftable::ServerSkins()[0].name;
    struct Case {
        const char* what;
        TLibrary library;
        const char* box;
        const char* served;  // the skin file on the server: "" none
    } cases[] = {
        {"no library", TLibrary::None, "Не возможно загрузить мастера закачек", "skin"},
        {"no wizard in the library", TLibrary::Broken, "Модуль мастера закачек испорчен", "skin"},
        {"the file missing on the server", TLibrary::Working, "", ""},
    };
    size_t boxes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmSkins* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        // An empty served field removes the skin file from the server, so the fetch finds nothing.
        if (!*c.served)
            DeleteFileA((serverRoot_ + "PREF\\skins\\blue.gfu").c_str());
        UseLibrary(c.library);
        ASSERT_TRUE(Load(dialog, blue));
        testenv::Pump(100);
        if (*c.box) {
            ASSERT_EQ(Boxes().size(), ++boxes);
            EXPECT_EQ(Boxes().back().caption, kWizardError);
            EXPECT_EQ(Boxes().back().text, c.box);
            // The box must carry the error icon.
            EXPECT_EQ(Boxes().back().flags & MB_ICONMASK, UINT(MB_ICONERROR));
        }
        EXPECT_EQ(Boxes().size(), boxes);
        // Every case ends with the same error text, whatever the cause.
        EXPECT_EQ(ErrorText(), "Информация: Скин '" + blue + "' не загружен, повторите закачку\r\n");
        EXPECT_EQ(ReadAll(installed_), before);
        EXPECT_EQ(Items(dialog->lbLocalSkins), kInstalled);
        ShowShot(dialog->Handle(), "pref_skins_dialog_wizard_failed");
        CloseAll();
        UseLibrary(TLibrary::Working);
        ASSERT_TRUE(Open());
    }
}

// The refused names are "Без пути", the five extra sections of kMoreServerSkins and every server
// skin marked hostile. Each must give the invalid-path error and leave skin.ins unchanged.
TEST_F(SkinsDialog, ServerPathsThatAreNotPlainNamesAreRefused)
{
    const std::string before = ReadAll(installed_);
    std::vector<std::string> refused = {"Без пути", "Обратная косая", "Двойная косая", "Устройство", "Точка"};
    for (const preftable::TServerSkin& skin : preftable::ServerSkins())
        if (skin.hostile)
            refused.push_back(skin.name);
    TfrmSkins* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Load(dialog, name));
        // Names longer than 64 characters are expected cut to 64 characters followed by "...".
        const std::string shown = name.size() > 64 ? name.substr(0, 64) + "..." : name;
        EXPECT_EQ(ErrorText(), "Информация: Скин '" + shown + "' не загружен: сервер указал недопустимый путь\r\n");
        EXPECT_EQ(ReadAll(installed_), before);
        // The window is hidden after each name so that Load's wait and ErrorText respond to the
        // next error and not to this one.
        if (Table()->m_ErrorForm)
            Table()->m_ErrorForm->Hide();
    }
    EXPECT_TRUE(Boxes().empty());
    // No file may appear above the program's folder or under skins through the refused paths.
    EXPECT_FALSE(Exists(Root() + "..\\..\\evil.dat"));
    EXPECT_FALSE(Exists(Root() + "PREF\\skins\\evil.gfu"));

    // The installed PATH comes from SERVER_PATH only, whatever PATH the server section has.
    ASSERT_TRUE(Load(dialog, "Свой путь"));
    EXPECT_EQ(Ini(installed_, "Свой путь", "PATH"), "skins\\own.gfu");
    EXPECT_EQ(Ini(installed_, "Свой путь", "DESIGNED"), "Кто-то");
}

// Each bad file in turn replaces blue.gfu on the server: 5000 'x' bytes, an empty file, every
// damaged skin file, and cards one pixel past their strip. Each must be fetched, then refused as
// loaded with errors, with skin.ins unchanged.
TEST_F(SkinsDialog, AFetchedFileThatIsNotASkinIsNotInstalled)
{
    const std::string before = ReadAll(installed_);
    const std::string blue = preftable::ServerSkins()[0].name;
    std::vector<std::pair<std::string, prefskin::Bytes>> files = {{"text", prefskin::Bytes(5000, 'x')},
                                                                  {"empty", prefskin::Bytes()}};
    for (const prefskin::TDamagedFile& damaged : prefskin::DamagedSkinData())
        files.emplace_back(damaged.name, damaged.bytes);
    files.emplace_back("cards_past_their_strip", prefskin::SkinDataWithArgs(prefskin::SecondLook(), 0, {61, 80, 13}));
    TfrmSkins* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    for (const auto& file : files) {
        SCOPED_TRACE(file.first);
        prefskin::SaveFile(serverRoot_ + "PREF\\skins\\blue.gfu", file.second);
        ASSERT_TRUE(Load(dialog, blue));
        EXPECT_EQ(ErrorText(), "Информация: Скин '" + blue + "' загружен с ошибками и не установлен\r\n");
        EXPECT_EQ(ReadAll(installed_), before);
        if (Table()->m_ErrorForm)
            Table()->m_ErrorForm->Hide();
    }
}

TEST_F(SkinsDialog, ActivatingASkinWithoutItsFileKeepsTheTableSkin)
{
    // The section names a file that does not exist, so activating it must be refused.
    WritePrivateProfileStringA("Пропавший", "PATH", "skins\\gone.gfu", installed_.c_str());
    TfrmSkins* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ExpectActivationRefused(dialog, "Пропавший");
    ShowShot(dialog->Handle(), "pref_skins_dialog_not_installed");
}

// A skin whose picture the system cannot make is refused as not installed; the table keeps its
// skin.
TEST_F(SkinsDialog, ActivatingASkinWhosePictureCannotBeMadeKeepsTheTableSkin)
{
    // The file is written and listed directly, without a fetch, and deleted at the end of the
    // test.
    prefskin::SaveFile(Root() + "PREF\\skins\\wide.gfu", prefskin::TooWideSkinData(prefskin::SecondLook()));
    WritePrivateProfileStringA("Широкий", "PATH", "skins\\wide.gfu", installed_.c_str());
    TfrmSkins* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ExpectActivationRefused(dialog, "Широкий");
    EXPECT_EQ(Table()->m_Pictures->GetCardWidth(), prefskin::StandardLook().cardWidth);
    DeleteFileA((Root() + "PREF\\skins\\wide.gfu").c_str());
}

// A second table is registered with OtherSend. Opening the dialog from its menu must return the
// same dialog and raise it above that table. The activation then changes only the first table's
// skin.
TEST_F(SkinsDialog, ASecondTableBringsTheSameDialogForwardThatKeepsReportingToTheFirst)
{
    TfrmSkins* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(PartyProducer().AddParty<TfrmPref>(0, OtherSend, OtherTablePath()), 1);
    auto* other = static_cast<TfrmPref*>(PartyProducer().FindParty(OtherTablePath())->GetForm());
    other->Show();
    testenv::Pump(100);
    other->N5->Click();
    testenv::Pump(100);
    EXPECT_EQ(frmSkins, dialog);
    EXPECT_TRUE(Above(dialog->Handle(), other->Handle()));

    ASSERT_TRUE(ClickItem(dialog->lbLocalSkins, 1));
    ASSERT_TRUE(ClickButton(dialog->bActivate, [&] { return WindowText(dialog->Handle()) != "Скины - <Стандартный>"; }));
    EXPECT_EQ(Text(Table()->m_Pictures->GetReader().GetCurrentSkinName()), "Зелёное сукно");
    EXPECT_EQ(Text(other->m_Pictures->GetReader().GetCurrentSkinName()), "Стандартный");
}

namespace {
// The dialog whose box takes the tables down, and what it was like right after.
TfrmSkins* g_boxDialog = nullptr;
// Set by DeleteTablesUnderBox when, after every table is deleted, the dialog's window still exists
// while frmSkins and both closures are already cleared.
bool g_dialogWhole = false;

// A box shown while the party registry takes every table down, as the lobby may do meanwhile.
int DeleteTablesUnderBox(HWND, const char*, const char*, UINT)
{
    // The handle is read before the deletion. Afterwards the window and the dialog object are
    // checked, so the handler's own box call is still running when its tables go. Returns IDOK as
    // the box's answer.
    const HWND window = g_boxDialog->Handle();
    PartyProducer().DeleteAllParty();
    g_dialogWhole = IsWindow(window) && !frmSkins && !g_boxDialog->SkinClosure && !g_boxDialog->MessageClosure;
    return IDOK;
}
}

TEST_F(SkinsDialog, TheDialogGoesWithTheTableThatOpenedIt)
{
    // Taken down with the table: the next table makes a dialog of its own.
    TfrmSkins* dialog = OpenDialog();
    // In the first part, CloseAll must destroy the dialog along with its table, and the reopened
    // table must get a new dialog that it owns.
    ASSERT_NE(dialog, nullptr);
    const HWND first = dialog->Handle();
    CloseAll();
    EXPECT_EQ(frmSkins, nullptr);
    EXPECT_FALSE(IsWindow(first));
    ASSERT_TRUE(Open());
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Owner(), Table());

    // Taken down while its wizard's box is up: the dialog outlives its handler, then goes; the
    // handler tells no one.
    UseLibrary(TLibrary::None);
    ASSERT_TRUE(ClickItem(dialog->lbServerSkins, 0));
    const HWND second = dialog->Handle();
    g_boxDialog = dialog;
    const TMessageBoxFunc answer = SetMessageBoxFunc(DeleteTablesUnderBox);
    const bool gone = ClickButton(dialog->bLoading, [] { return frmSkins == nullptr; });
    // The previous box function is put back before any assertion, so a failed check cannot leave
    // the replacement installed.
    SetMessageBoxFunc(answer);
    ASSERT_TRUE(gone);
    EXPECT_TRUE(g_dialogWhole);
    // The window is destroyed later, within 3 s, and no table remains.
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsWindow(second); }, 3000));
    EXPECT_EQ(Table(), nullptr);
}

TEST(SkinServerPath, OnlyPlainNamesBelowTheServerFolderPass)
{
    // DownloadPath prepends "PREF", so this path, of kMaxDownloadPath-4 characters, maps to a
    // download path of exactly kMaxDownloadPath characters. One more 'a' goes past that length and
    // is refused.
    const std::string longest = "/" + std::string(skinpaths::kMaxDownloadPath - 5, 'a');
    struct Case {
        std::string path;
        bool plain;
    } cases[] = {
        {"/skins/blue.gfu", true},   {"/a", true},          {"/SKINS/GREEN/cards.dat", true},
        {"/a.b/c d.gfu", true},      {longest, true},       {longest + "a", false},
        {"", false},                 {"/", false},          {"skins/blue.gfu", false},
        {"/skins/", false},          {"//skins", false},    {"/skins//blue.gfu", false},
        {"/../evil.dat", false},     {"/skins/..", false},  {"/./blue.gfu", false},
        {"/.../x", false},           {"/C:/evil.dat", false}, {"/skins\\evil.dat", false},
        {"/nul.gfu", false},         {"/skins/COM1", false}, {"/lpt9.txt", false},
        {"/skins/blue.", false},     {"/skins/blue ", false}, {"/a*b", false},
        {"/a?b", false},             {std::string("/a\x01z"), false}, {"/a|b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(skinpaths::IsPlainServerPath(c.path), c.plain);
    }
    // The server path maps to "PREF" plus the path for the download, and to the path without its
    // leading slash, with backslashes, for the installed PATH key.
    EXPECT_EQ(skinpaths::DownloadPath("/skins/blue.gfu"), "PREF/skins/blue.gfu");
    EXPECT_EQ(skinpaths::InstalledPath("/skins/blue.gfu"), "skins\\blue.gfu");
    EXPECT_EQ(skinpaths::InstalledPath("/a"), "a");
}
