#pragma once
#include "Login/ILobbyHandOver.h"
#include "Login/ILoginConnection.h"
#include "Option/TOption.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <functional>

class TfrmSetUserData;

// Makes the login window's server connection.
using TConnectionFactory = std::function<ILoginConnection*(TfrmSetUserData* form)>;

// The login window, the client's main form: lets the user log in or register, keeps the
// settings, carries the handshake forward and reports the server's shutdown notices.
class TfrmSetUserData : public TForm {
public:
    // The settings files beside the program and the connection of SetConnectionFactory.
    explicit TfrmSetUserData(TComponent* AOwner);
    TfrmSetUserData(TComponent* AOwner, const TOption& option, TConnectionFactory factory);
    ~TfrmSetUserData() override;

    // The connection every login window of the program makes.
    static void SetConnectionFactory(TConnectionFactory factory);

    void SetLobby(ILobbyHandOver* lobby) { lobby_ = lobby; }
    TOption& Option() { return option_; }
    ILoginConnection* Connection() const { return connection_; }
    // The text after the code of the last "SHUTDOWN"; set by the line parser.
    void SetShutdownText(const AnsiString& text) { shutdownText_ = text; }

    void AddLogLine(const AnsiString& text);
    void EnableInputs(bool enable);
    // The connection ended: logs the text, enables the fields, forgets a registration.
    void ReportConnectionEnd(const AnsiString& text);
    void ShowSettings();

    void OnLoginStep(WPARAM step);
    void OnServerShutdown(int code);
    void PasswordAccepted();

    TImage* Image1;
    TPageControl* pcConnectData;
    TTabSheet* tsAuthorith;
    TEdit* eNameUser;
    TEdit* eUserPass;
    TCheckBox* cbSaveLoginPass;
    TTabSheet* tsNewUser;
    TEdit* eNewNick;
    TEdit* eNewPassword;
    TCheckBox* cbNewUserSave;
    TTabSheet* tsServerInfo;
    TEdit* eAddressServer;
    TEdit* ePortServer;
    TMemo* mLog;
    TSpeedButton* SpeedButton1;
    TButton* bCancel;
    TButton* bOK;

    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void bOKClick(TObject* Sender);
    void bCancelClick(TObject* Sender);
    void eUserPassKeyPress(TObject* Sender, char& Key);
    void Image1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SpeedButton1Click(TObject* Sender);

protected:
    void Dispatch(TMessage& Message) override;

private:
    void BuildControls();
    void PaintBanner();
    TLabel* AddLabel(TWinControl* parent, const char* caption, int left, int top);
    TEdit* AddEdit(TWinControl* parent, int left, int top);
    TCheckBox* AddCheckBox(TWinControl* parent, const char* caption, int left, int top);
    TTabSheet* AddPage(const char* caption);
    TButton* AddButton(const char* caption, int left, int top, int width);
    void CompleteLogin();
    // Shows an information box; always false, for a failed input check.
    bool Refuse(const char* text);
    bool TakeInputs();

    AnsiString shutdownText_;
    TOption option_;
    TConnectionFactory factory_;
    ILoginConnection* connection_ = nullptr;
    ILobbyHandOver* lobby_ = nullptr;
};
