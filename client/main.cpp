#include "Connection/TConnectServer.h"
#include "Lobby/TfrmMClient.h"
#include "Login/TfrmSetUserData.h"
#include "Startup/SingleInstance.h"
#include "Startup/TLoginWindowLink.h"
#include "TLog/TLog.h"
#include "vcl/Forms.h"
#include "vcl/SysUtils.h"

namespace {
TfrmSetUserData* frmSetUserData = nullptr;
TfrmMClient* frmMClient = nullptr;

ILoginConnection* MakeConnection(TfrmSetUserData* form)
{
    return new TConnectServer(new TLoginWindowLink(form));
}

// Frees a form as its owner would: OnDestroy runs while the form is whole.
void DestroyForm(TCustomForm* form)
{
    if (!form)
        return;
    form->BeforeDestruction();
    delete form;
}

// The forms go before the program's statics: their destructors use the timer registry and
// the controls' window property. The lobby goes first, as it uses the login window's connection.
void DestroyForms()
{
    DestroyForm(frmMClient);
    frmMClient = nullptr;
    if (frmSetUserData)
        frmSetUserData->SetLobby(nullptr);
    DestroyForm(frmSetUserData);
    frmSetUserData = nullptr;
}
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    TLog log;
    if (!Startup::HasSkipSwitch(Startup::ArgumentsOf(GetCommandLineA())) && Startup::AnotherCopyRuns()) {
        Startup::BringRunningCopyForward();
        return 0;
    }
    try {
        Application->Initialize();
        TfrmSetUserData::SetConnectionFactory(MakeConnection);
        Application->CreateForm(frmSetUserData);
        Application->CreateForm(frmMClient);
        frmSetUserData->SetLobby(frmMClient);
        frmMClient->SetLoginWindow(frmSetUserData, &frmSetUserData->Option(), frmSetUserData->Connection());
        Application->Run();
    } catch (Exception& e) {
        Application->ShowException(&e);
    }
    try {
        DestroyForms();
    } catch (Exception& e) {
        Application->ShowException(&e);
    }
    return 0;
}
