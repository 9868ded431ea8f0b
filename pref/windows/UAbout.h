#pragma once
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The compiler's date ("Dec 15 2006", "Jan  5 2007") as the about window shows it: month, day
// and year with single blanks.
bcbAnsiString FormatBuildDate(const char* compilerDate);

// The about window: the module's version on the tab "Клиент", the server's description on the
// tab "Сервер". Frees itself when closed.
class TfrmAbout : public TForm {
public:
    // A longer field of the server's description is cut.
    static constexpr int kMaxField = 255;

    explicit TfrmAbout(TComponent* AOwner);

    TPageControl* PageControl1;
    TTabSheet* tsClient;
    TTabSheet* tsServer;
    TLabel* lVersion;
    TLabel* lProtocol;
    TLabel* lDevelopers;
    TLabel* lDate;
    TImage* Image1;
    TLabel* lServerVersion;
    TLabel* lIdeas;
    TLabel* lImplementation;
    TLabel* lServerDate;
    TButton* BitBtn1;
    // Called with the window when it closes, before it is freed.
    TNotifyEvent CloseClosure;

    void ShowClientInfo();
    // The description "version#ideas#implementation#date".
    void SetServerInfo(const bcbAnsiString& text);

    void FormShow(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    void DrawPicture();
};
