// What the lobby uses of the login window and of the server connection.
#include "Lobby/TfrmMClient.h"

#include "Connection/TConnectServer.h"
#include "GameProducer/TGameProducer.h"
#include "Option/TOption.h"
#include "Statistic/TZarvoStatistic.h"
#include "vcl/Forms.h"
#include "vcl/MessageBox.h"
#include "vcl/StdCtrls.h"

void TfrmMClient::SetLoginWindow(TCustomForm* loginWindow, TOption* options, ILoginConnection* connection)
{
    m_LoginWindow = loginWindow;
    m_Options = options;
    m_Connection = dynamic_cast<TConnectServer*>(connection);
    m_Watchdog.reset();
    if (m_Connection) {
        m_Watchdog.reset(new TServerWatchdog(Handle(), m_Connection, this));
        m_Connection->SetLobby(this);
        // What the parties send leaves through this connection; the modules get the application window.
        TConnectServer* server = m_Connection;
        SetGameLineSink([server](const AnsiString& line) { server->Send(bcbAnsiString(line), true); });
        server->GameProducer().SetApplicationHandle(Application->Handle());
    }
}

void TfrmMClient::SetLobbyCaption(const AnsiString& caption)
{
    SetCaption(caption);
}

TGameProducer* TfrmMClient::Producer() const
{
    return m_Connection ? &m_Connection->GameProducer() : nullptr;
}

TOption* TfrmMClient::Options() const
{
    return m_Options;
}

bool TfrmMClient::LoggedIn() const
{
    return m_Connection && m_Connection->Processor()->IsLoggedIn();
}

AnsiString TfrmMClient::ParserDecimalText() const
{
    return m_Connection ? AnsiString(m_Connection->Processor()->DecimalText()) : AnsiString();
}

AnsiString TfrmMClient::ClubTitle(const AnsiString& word) const
{
    if (m_Connection)
        return m_Connection->GetClubTitle(bcbAnsiString(word));
    return word.IsEmpty() ? AnsiString("Холл") : word;
}

void TfrmMClient::ApplyNewPassword(const AnsiString& password)
{
    if (m_Options)
        m_Options->SetPassword(password);
    if (auto* field = m_LoginWindow ? dynamic_cast<TEdit*>(m_LoginWindow->FindComponent("eUserPass")) : nullptr)
        field->SetText(password);
}

void TfrmMClient::ShowLoginWindow(bool show)
{
    if (m_LoginWindow)
        show ? m_LoginWindow->Show() : m_LoginWindow->Hide();
}

bool TfrmMClient::LoginWindowVisible() const
{
    return m_LoginWindow && m_LoginWindow->Visible();
}

void TfrmMClient::CloseLoginWindow()
{
    if (m_LoginWindow)
        m_LoginWindow->Close();
}

void TfrmMClient::ConnectToServer()
{
    if (m_Connection)
        m_Connection->Connect();
}

void TfrmMClient::DisconnectFromServer()
{
    if (m_Connection)
        m_Connection->Disconnect();
}

void TfrmMClient::SetPingResult(int milliseconds, int state)
{
    if (!m_Connection)
        return;
    m_Connection->Statistics().PingTime = milliseconds;
    m_Connection->Statistics().PingState = state;
}

void TfrmMClient::ConnectionEnded()
{
    m_Ping.Stop();
    // A reconnection after a server loss that did not come through, or a session that the
    // server ended after a notice: the login window, whose log tells why, takes over from the
    // emptied lobby. A loss being handled or a connection on its way keeps the lobby.
    if (Visible() && IsLinkAlive() && !LoggedIn() && !(m_Connection && m_Connection->IsOpen())) {
        ResetLobby();
        Hide();
        ShowLoginWindow(true);
    }
}

void TfrmMClient::SendMessageToServer(const char* text)
{
    if (!m_Connection) {
        ShowMessageBox(nullptr, "TfrmMClient::SendMessageToServer:CServer interface is NULL", "Error",
                       MB_OK | MB_ICONERROR);
        return;
    }
    if (!m_Connection->Processor()) {
        ShowMessageBox(nullptr, "TfrmMClient::SendMessageToServer:CProcessor interface is NULL", "Error",
                       MB_OK | MB_ICONERROR);
        return;
    }
    m_Connection->Processor()->Send(bcbAnsiString(text));
}
