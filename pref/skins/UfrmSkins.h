#pragma once
#include <functional>

#include "TSkinListBox.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The skins dialog: the server's skins ("PREF\skin.new", fetched at each show, deleted at the
// close) beside the installed ones ("PREF\skin.ins"); a server skin is fetched and installed,
// an installed one made current on the table that opened the dialog. It goes with that table.
class TfrmSkins : public TForm {
public:
    // Given a skin name, makes it current on the table; the name now current. May throw
    // Pref_SkinNotFound.
    using TSkinClosure = std::function<bcbAnsiString(const bcbAnsiString&)>;
    // Shows the caption and the text to the player.
    using TMessageClosure = std::function<void(const bcbAnsiString&, const bcbAnsiString&)>;

    TfrmSkins(TComponent* AOwner, const bcbAnsiString& currentSkin);
    ~TfrmSkins() override;

    TLabel* lServer;
    TSkinListBox* lbServerSkins;
    TButton* bLoading;
    TLabel* lLocal;
    TSkinListBox* lbLocalSkins;
    TButton* bActivate;
    TLabel* lDesignedCaption;
    TLabel* lDesigned;
    TLabel* lDataCaption;
    TLabel* lData;
    TLabel* lSizeCaption;
    TLabel* lSize;
    TLabel* lDescription;
    TMemo* mDescription;
    TButton* bClose;

    // Download settings, from "PREF\prams.ini" [DOWNLOAD] SERVER, USER and PASSWORD.
    AnsiString ServerBase;
    AnsiString User;
    AnsiString Password;
    bcbAnsiString CurrentSkin;
    TSkinClosure SkinClosure;
    TMessageClosure MessageClosure;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void lbServerSkinsClick(TObject* Sender);
    void lbLocalSkinsClick(TObject* Sender);
    void bLoadingClick(TObject* Sender);
    void bActivateClick(TObject* Sender);
    void bCloseClick(TObject* Sender);

    int DownloadCatalogue();
    int DownloadWizardExecute(const AnsiString& path);
    void LoadServerList();
    void LoadLocalList();
    void UpdateCaption();
    static bcbAnsiString CleanItemName(const bcbAnsiString& text);

    // The owner going: the closures are dropped; while a handler of the dialog is on the stack
    // the dialog leaves the owner and is freed once the handler returns.
    void BeforeDestruction() override;
    void Dispatch(TMessage& Message) override;

private:
    class TBusy;
    void BuildForm();
    void ShowDetails(TSkinListBox* list, const AnsiString& catalogue);
    // Fetches and installs the server skin; false, the player told, when it is not installed.
    bool InstallSkin(const AnsiString& name);
    void Tell(const AnsiString& text);

    int busy_ = 0;
    bool releasePending_ = false;
};

// The open skins dialog of the module, nullptr when none.
extern TfrmSkins* frmSkins;
