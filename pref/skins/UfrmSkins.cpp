/*
 * Runs the skins dialog. On show it downloads the server catalogue into PREF\skin.new and lists
 * its sections beside those of the installed catalogue PREF\skin.ins. Installing fetches the
 * skin's file through the download wizard, checks that it reads as a skin and only then copies the
 * server section into the installed catalogue. Activating hands the chosen name to SkinClosure.
 * TBusy, BeforeDestruction and Dispatch work together so that a close or release requested while a
 * handler runs frees the dialog only after the last handler returns.
 */
#include "UfrmSkins.h"

#include <windows.h>

#include "KelDownloadApi.h"
#include "KelLibrary.h"
#include "PrefExcept.h"
#include "ProgramFolder/ProgramFolder.h"
#include "SkinDataCheck.h"
#include "SkinPaths.h"
#include "TSettingsWriter/TSettingsWriter.h"
#include "vcl/IniFiles.h"

TfrmSkins* frmSkins = nullptr;

namespace {

const char* const kServerCatalogue = "PREF\\skin.new";
const char* const kInstalledCatalogue = "PREF\\skin.ins";
const char* const kSettingsFile = "PREF\\prams.ini";
const char* const kInfoCaption = "Информация";
const char* const kWizardError = "TfrmSkins::DownloadWizardExecute: Error";
// A catalogue over this size is not read.
const LONGLONG kMaxCatalogueBytes = 1 << 20;
// The longest skin name quoted to the player.
const int kShownName = 64;

AnsiString ProgramFile(const char* relative)
{
    return ProgramFolder() + relative;
}

bool IsReadableCatalogue(const AnsiString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // A missing path or a folder fails. The size joins both halves, so a catalogue of exactly 1
    // MiB is read and one byte more is not.
    return (LONGLONG(data.nFileSizeHigh) << 32 | data.nFileSizeLow) <= kMaxCatalogueBytes;
}

void FillWithSections(TSkinListBox* list, const AnsiString& path)
{
    // Sections are appended; a caller that must start over clears the list first.
    if (!IsReadableCatalogue(path))
        return;
    TStringList sections;
    TIniFile(path).ReadSections(&sections);
    for (int i = 0; i < sections.Count(); ++i)
        list->Add(sections.Strings[i]);
}

AnsiString ShownName(const AnsiString& name)
{
    // SubString is 1-based, so a 70-character name shows as its first 64 characters followed by
    // "...".
    return name.Length() > kShownName ? name.SubString(1, kShownName) + "..." : name;
}

TLabel* MakeLabel(TForm* form, const char* caption, int left, int top)
{
    TLabel* label = new TLabel(form);
    label->SetParent(form);
    label->SetCaption(caption);
    label->SetBounds(left, top, label->Width(), label->Height());
    return label;
}

TButton* MakeButton(TForm* form, const char* caption, int left, int top, int width, TNotifyEvent onClick)
{
    TButton* button = new TButton(form);
    button->SetParent(form);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, 25);
    button->OnClick = onClick;
    return button;
}

TSkinListBox* MakeList(TForm* form, int top, TNotifyEvent onClick)
{
    TSkinListBox* list = new TSkinListBox(form);
    list->SetParent(form);
    list->SetBounds(8, top, 210, 110);
    list->OnClick = onClick;
    return list;
}

}

// Counts the dialog's handlers on the stack; the last one to return frees a dialog whose
// release was asked meanwhile.
class TfrmSkins::TBusy {
public:
    explicit TBusy(TfrmSkins& form) : form_(form) { ++form_.busy_; }
    ~TBusy()
    {
        // The count drops before the check, so only the outermost handler releases the dialog.
        if (--form_.busy_ == 0 && form_.releasePending_)
            form_.Release();
    }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;

private:
    TfrmSkins& form_;
};

TfrmSkins::TfrmSkins(TComponent* AOwner, const bcbAnsiString& currentSkin)
    : TForm(AOwner), CurrentSkin(currentSkin)
{
    BuildForm();
    // Missing DOWNLOAD keys fall back to the defaults; the password defaults to empty.
    const TIniFile settings(ProgramFile(kSettingsFile));
    ServerBase = settings.ReadString("DOWNLOAD", "SERVER", "http://games.zarvo.net/download");
    User = settings.ReadString("DOWNLOAD", "USER", "anonymous");
    Password = settings.ReadString("DOWNLOAD", "PASSWORD", "");
    OnShow = TNotifyEvent(this, &TfrmSkins::FormShow);
    OnClose = TCloseEvent(this, &TfrmSkins::FormClose);
}

TfrmSkins::~TfrmSkins()
{
    // The global is cleared so it never points to a destroyed dialog.
    if (frmSkins == this)
        frmSkins = nullptr;
}

void TfrmSkins::BuildForm()
{
    SetCaption("Скины");
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    SetPosition(poScreenCenter);
    SetClientSize(470, 340);

    lServer = MakeLabel(this, "На сервере:", 8, 8);
    lbServerSkins = MakeList(this, 26, TNotifyEvent(this, &TfrmSkins::lbServerSkinsClick));
    bLoading = MakeButton(this, "Загрузить выделенное", 8, 140, 210, TNotifyEvent(this, &TfrmSkins::bLoadingClick));

    lLocal = MakeLabel(this, "Установленные:", 8, 176);
    lbLocalSkins = MakeList(this, 194, TNotifyEvent(this, &TfrmSkins::lbLocalSkinsClick));
    bActivate = MakeButton(this, "Активизировать", 8, 308, 210, TNotifyEvent(this, &TfrmSkins::bActivateClick));

    lDesignedCaption = MakeLabel(this, "Разработчик:", 230, 26);
    lDesigned = MakeLabel(this, "", 320, 26);
    lDataCaption = MakeLabel(this, "Дата:", 230, 46);
    lData = MakeLabel(this, "", 320, 46);
    lSizeCaption = MakeLabel(this, "Размер:", 230, 66);
    lSize = MakeLabel(this, "", 320, 66);
    lDescription = MakeLabel(this, "Примечание:", 230, 90);
    mDescription = new TMemo(this);
    mDescription->SetParent(this);
    mDescription->SetReadOnly(true);
    mDescription->SetWordWrap(true);
    mDescription->SetScrollBars(ssVertical);
    mDescription->SetBounds(230, 108, 232, 196);
    bClose = MakeButton(this, "Закрыть", 362, 308, 100, TNotifyEvent(this, &TfrmSkins::bCloseClick));
}

void TfrmSkins::FormShow(TObject*)
{
    TBusy busy(*this);
    // The server list is filled only when the download reports 1; otherwise it stays empty and
    // only installed skins show.
    if (DownloadCatalogue() == 1)
        LoadServerList();
    LoadLocalList();
    UpdateCaption();
}

void TfrmSkins::FormClose(TObject*, TCloseAction& Action)
{
    // The downloaded catalogue is deleted on close, so the next show lists only what a new
    // download brings.
    DeleteFileA(ProgramFile(kServerCatalogue).c_str());
    if (frmSkins == this)
        frmSkins = nullptr;
    Action = caFree;
}

void TfrmSkins::bCloseClick(TObject*)
{
    Close();
}

int TfrmSkins::DownloadCatalogue()
{
    try {
        // While library lives, the current folder is the program's, so the relative local path
        // kServerCatalogue lands in the program's PREF folder. Any exception counts as failure and
        // gives 0.
        TKelLibrary library;
        const auto download = library.Find<TKelDownloadFile>(KEL_DOWNLOAD_FILE);
        if (!download)
            return 0;
        return download(0, "PREF/skin.new", kServerCatalogue, ServerBase.c_str(), User.c_str(), Password.c_str());
    } catch (...) {
        return 0;
    }
}

int TfrmSkins::DownloadWizardExecute(const AnsiString& path)
{
    try {
        TKelLibrary library;
        if (!library.Loaded()) {
            ShowMessageBox(Handle(), "Не возможно загрузить мастера закачек", kWizardError, MB_OK | MB_ICONERROR);
            return 0;
        }
        const auto wizard = library.Find<TKelDownloadFiles>(KEL_DOWNLOAD_FILES);
        if (!wizard) {
            ShowMessageBox(Handle(), "Модуль мастера закачек испорчен", kWizardError, MB_OK | MB_ICONERROR);
            return 0;
        }
        // The wizard gets a one-entry list holding the download path; the same path, relative to
        // the current folder, is where it stores the file.
        const char* const paths[] = {path.c_str()};
        const TKelPathList list{1, paths};
        return wizard(Application->Handle(), "What is this?", &list);
    } catch (...) {
        return 0;
    }
}

void TfrmSkins::LoadServerList()
{
    FillWithSections(lbServerSkins, ProgramFile(kServerCatalogue));
}

void TfrmSkins::LoadLocalList()
{
    lbLocalSkins->Clear();
    FillWithSections(lbLocalSkins, ProgramFile(kInstalledCatalogue));
}

void TfrmSkins::UpdateCaption()
{
    SetCaption(CurrentSkin.IsEmpty() ? AnsiString("Скины") : "Скины - <" + AnsiString(CurrentSkin.CStr()) + ">");
}

bcbAnsiString TfrmSkins::CleanItemName(const bcbAnsiString& text)
{
    bcbAnsiString name = text;
    // Trailing CR and LF are cut from a list text before it names a catalogue section.
    if (!name.IsEmpty())
        name.TrimRight("\r\n");
    return name;
}

void TfrmSkins::ShowDetails(TSkinListBox* list, const AnsiString& catalogue)
{
    const int index = list->ItemIndex();
    // When nothing is chosen or the text is empty, the details of the last shown skin stay.
    if (index < 0 || list->Item(index).IsEmpty())
        return;
    const AnsiString name = CleanItemName(list->Item(index));
    const TIniFile ini(catalogue);
    lDesigned->SetCaption(ini.ReadString(name, "DESIGNED", ""));
    lData->SetCaption(ini.ReadString(name, "DATA", ""));
    lSize->SetCaption(ini.ReadString(name, "SIZE", ""));
    mDescription->Lines()->SetText(ini.ReadString(name, "DESCRIPTION", ""));
}

void TfrmSkins::lbServerSkinsClick(TObject*)
{
    ShowDetails(lbServerSkins, ProgramFile(kServerCatalogue));
}

void TfrmSkins::lbLocalSkinsClick(TObject*)
{
    ShowDetails(lbLocalSkins, ProgramFile(kInstalledCatalogue));
}

void TfrmSkins::bLoadingClick(TObject*)
{
    TBusy busy(*this);
    const int index = lbServerSkins->ItemIndex();
    if (index < 0)
        return;
    // The installed list is reloaded only after a successful install.
    if (InstallSkin(CleanItemName(lbServerSkins->Item(index))))
        LoadLocalList();
}

bool TfrmSkins::InstallSkin(const AnsiString& name)
{
    const TIniFile server(ProgramFile(kServerCatalogue));
    const std::string serverPath = server.ReadString(name, "SERVER_PATH", "").str();
    // Name and path are checked before anything is downloaded, so a bad catalogue entry fetches
    // nothing; a name over 255 characters is refused.
    if (name.IsEmpty() || std::size_t(name.Length()) > skinpaths::kMaxSkinName ||
        !skinpaths::IsPlainServerPath(serverPath)) {
        Tell("Скин '" + ShownName(name) + "' не загружен: сервер указал недопустимый путь");
        return false;
    }
    if (DownloadWizardExecute(skinpaths::DownloadPath(serverPath)) != 1) {
        Tell("Скин '" + ShownName(name) + "' не загружен, повторите закачку");
        return false;
    }
    const std::string installedPath = skinpaths::InstalledPath(serverPath);
    // The wizard stored the file at DownloadPath relative to the program folder, for example
    // "PREF/skins/blue.gfu". That is the same file as "PREF\" joined to the installed path
    // "skins\blue.gfu".
    if (!skinpaths::ReadsAsSkin(ProgramFolder().str() + "PREF\\" + installedPath)) {
        Tell("Скин '" + ShownName(name) + "' загружен с ошибками и не установлен");
        return false;
    }
    // Only a file that reads as a skin reaches the installed catalogue. PATH there is relative to
    // its PREF folder, since the reader resolves it from the catalogue's folder.
    TStringList values;
    server.ReadSectionValues(name, &values);
    TSettingsWriter installed(ProgramFile(kInstalledCatalogue));
    for (int i = 0; i < values.Count(); ++i) {
        // Keys are matched trimmed and upper-cased but written under the server's own spelling.
        const AnsiString key = values.Names(i).Trim().UpperCase();
        // The installed PATH comes from SERVER_PATH alone.
        if (key == "PATH" || key.IsEmpty())
            continue;
        if (key == "SERVER_PATH")
            installed.WriteString(name, "PATH", installedPath);
        else
            installed.WriteString(name, values.Names(i), values.ValueFromIndex(i));
    }
    return true;
}

void TfrmSkins::bActivateClick(TObject*)
{
    TBusy busy(*this);
    const int index = lbLocalSkins->ItemIndex();
    if (index < 0 || lbLocalSkins->Item(index).IsEmpty())
        return;
    // Without SkinClosure only the caption is refreshed. CurrentSkin changes only when the closure
    // returns, and Pref_SkinNotFound is reported through MessageClosure. Other exceptions pass out
    // after TBusy has counted the handler off.
    if (SkinClosure) {
        try {
            CurrentSkin = SkinClosure(lbLocalSkins->Item(index));
        } catch (const Pref_SkinNotFound& e) {
            if (MessageClosure)
                MessageClosure(kInfoCaption,
                               bcbAnsiString("Скин '") + e.GetText() + "' на машине не установлен, повторите закачку");
            return;
        }
    }
    UpdateCaption();
}

void TfrmSkins::Tell(const AnsiString& text)
{
    if (MessageClosure)
        MessageClosure(kInfoCaption, text);
}

void TfrmSkins::BeforeDestruction()
{
    // Callbacks and the global are dropped first so nothing reaches the dialog during teardown.
    SkinClosure = nullptr;
    MessageClosure = nullptr;
    if (frmSkins == this)
        frmSkins = nullptr;
    // While a handler is still on the stack, the dialog leaves its owner's list so the owner does
    // not free it, and it is hidden. It then skips TForm's BeforeDestruction, leaving the release
    // to the last TBusy.
    if (busy_ > 0) {
        if (Owner())
            Owner()->RemoveComponent(this);
        SetVisible(false);
        releasePending_ = true;
        return;
    }
    TForm::BeforeDestruction();
}

void TfrmSkins::Dispatch(TMessage& Message)
{
    // A release posted while a handler runs is held back as releasePending_, and TBusy's
    // destructor calls Release again when the count reaches zero.
    if (Message.Msg == CM_RELEASE && busy_ > 0) {
        releasePending_ = true;
        return;
    }
    TForm::Dispatch(Message);
}
