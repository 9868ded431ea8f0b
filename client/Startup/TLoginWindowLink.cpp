/*
 * Exposes the login form to the connection. The socket component is created here and owned by this
 * link, which the form owns; every other call forwards to the form.
 */
#include "Startup/TLoginWindowLink.h"
#include "Login/TfrmSetUserData.h"
#include "vcl/ScktComp.h"

TLoginWindowLink::TLoginWindowLink(TfrmSetUserData* form)
    : TComponent(form), form_(form), socket_(new TClientSocket(this))
{
}

HWND TLoginWindowLink::LoginHandle()
{
    return form_->Handle();
}

TOption& TLoginWindowLink::Option()
{
    return form_->Option();
}

void TLoginWindowLink::AddLogLine(const AnsiString& text)
{
    form_->AddLogLine(text);
}

void TLoginWindowLink::ReportConnectionEnd(const AnsiString& text)
{
    form_->ReportConnectionEnd(text);
}

void TLoginWindowLink::SetShutdownText(const AnsiString& text)
{
    form_->SetShutdownText(text);
}
