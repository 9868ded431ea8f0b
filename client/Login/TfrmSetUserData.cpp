/*
 * Builds the login form in code and drives a log-in from its fields through a connection made by a
 * factory. bOKClick checks the fields in TakeInputs, stores them in the settings, disables the
 * inputs and calls Connect. The server-line parser then posts WM_LOGIN_STEP messages, which
 * Dispatch routes to OnLoginStep. That method sends the password, then the protocol check, then
 * completes the log-in by asking for the lists and handing over to the lobby. WM_SERVER_SHUTDOWN
 * logs the server's notice and enables the inputs again. Settings are loaded at OnCreate, where
 * they may start an automatic log-in, and are saved at every close.
 */
#include "Login/TfrmSetUserData.h"
#include "GameProducer/TGameProducer.h"
#include "Help/THelpTbl.h"
#include "Login/LoginMessages.h"
#include "MessageText/MessageText.h"
#include "vcl/Buttons.h"
#include "vcl/SysUtils.h"
#include <shellapi.h>

namespace {
// Used by the one-argument constructor. While it is empty, the form makes no connection, so
// Connect and the handshake steps do nothing.
TConnectionFactory g_connectionFactory;
// The welcome window, made at the first press of "Помощь".
THelpTbl* g_help = nullptr;

const char WebPage[] = "http://games.zarvo.net/";
const char InfoCaption[] = "Информация";

// True for a space, the byte 0xA0 or a colon anywhere in the name; an empty name gives false.
bool HasBlankOrColon(const AnsiString& name)
{
    for (char c : name.str())
        if (c == ' ' || c == '\xA0' || c == ':')
            return true;
    return false;
}
}

void TfrmSetUserData::SetConnectionFactory(TConnectionFactory factory)
{
    g_connectionFactory = std::move(factory);
}

// Uses default settings and copies the shared factory as it stands now, so a later
// SetConnectionFactory does not reach this form.
TfrmSetUserData::TfrmSetUserData(TComponent* AOwner)
    : TfrmSetUserData(AOwner, TOption(), g_connectionFactory)
{
}

// Only lays out the controls and hooks the events. The connection and the loading of settings wait
// for FormCreate.
TfrmSetUserData::TfrmSetUserData(TComponent* AOwner, const TOption& option, TConnectionFactory factory)
    : TForm(AOwner), option_(option), factory_(std::move(factory))
{
    SetCaption("Авторизация");
    SetBorderStyle(bsDialog);
    SetPosition(poDesktopCenter);
    SetClientSize(380, 362);
    BuildControls();
    OnCreate = TNotifyEvent(this, &TfrmSetUserData::FormCreate);
    OnDestroy = TNotifyEvent(this, &TfrmSetUserData::FormDestroy);
    OnClose = TCloseEvent(this, &TfrmSetUserData::FormClose);
}

// OnDestroy is cleared first so that FormDestroy does not run during destruction. The help window
// is shared by every form yet is deleted with this one. Deleting connection_ again does nothing
// after FormDestroy, because FormDestroy left it null.
TfrmSetUserData::~TfrmSetUserData()
{
    OnDestroy = nullptr;
    delete g_help;
    g_help = nullptr;
    delete connection_;
    connection_ = nullptr;
}

TLabel* TfrmSetUserData::AddLabel(TWinControl* parent, const char* caption, int left, int top)
{
    TLabel* label = new TLabel(this);
    label->SetParent(parent);
    label->SetCaption(caption);
    label->SetBounds(left, top, 118, 17);
    return label;
}

TEdit* TfrmSetUserData::AddEdit(TWinControl* parent, int left, int top)
{
    TEdit* edit = new TEdit(this);
    edit->SetParent(parent);
    edit->SetBounds(left, top, 200, 22);
    return edit;
}

// Each check box starts checked until ShowSettings or a registration sets it.
TCheckBox* TfrmSetUserData::AddCheckBox(TWinControl* parent, const char* caption, int left, int top)
{
    TCheckBox* box = new TCheckBox(this);
    box->SetParent(parent);
    box->SetCaption(caption);
    box->SetBounds(left, top, 200, 20);
    box->SetChecked(true);
    return box;
}

// The sheet joins pcConnectData, so BuildControls must make the page control before any page.
TTabSheet* TfrmSetUserData::AddPage(const char* caption)
{
    TTabSheet* page = new TTabSheet(this);
    page->SetPageControl(pcConnectData);
    page->SetCaption(caption);
    return page;
}

TButton* TfrmSetUserData::AddButton(const char* caption, int left, int top, int width)
{
    TButton* button = new TButton(this);
    button->SetParent(this);
    button->SetCaption(caption);
    button->SetBounds(left, top, width, 27);
    return button;
}

void TfrmSetUserData::BuildControls()
{
    Image1 = new TImage(this);
    Image1->SetParent(this);
    Image1->SetBounds(0, 0, 380, 56);
    Image1->SetCursor(crHandPoint);
    Image1->OnMouseUp = TMouseEvent(this, &TfrmSetUserData::Image1MouseUp);
    PaintBanner();

    pcConnectData = new TPageControl(this);
    pcConnectData->SetParent(this);
    pcConnectData->SetBounds(8, 62, 364, 140);
    pcConnectData->SetTabPosition(tpBottom);

    tsAuthorith = AddPage("Авторизация");
    AddLabel(tsAuthorith, "Имя пользователя:", 10, 14);
    eNameUser = AddEdit(tsAuthorith, 140, 10);
    // The log-in page limits the name to 9 characters and the password to 12; the new-player
    // fields get no limit.
    eNameUser->SetMaxLength(9);
    AddLabel(tsAuthorith, "Пароль:", 10, 44);
    eUserPass = AddEdit(tsAuthorith, 140, 40);
    // The lobby finds the field by its name to put a confirmed new password in.
    eUserPass->Name = "eUserPass";
    eUserPass->SetMaxLength(12);
    eUserPass->SetPasswordChar('*');
    cbSaveLoginPass = AddCheckBox(tsAuthorith, "Сохранить", 140, 70);

    tsNewUser = AddPage("Новый игрок");
    AddLabel(tsNewUser, "Придумайте имя:", 10, 14);
    eNewNick = AddEdit(tsNewUser, 140, 10);
    AddLabel(tsNewUser, "Пароль:", 10, 44);
    eNewPassword = AddEdit(tsNewUser, 140, 40);
    eNewPassword->SetPasswordChar('*');
    cbNewUserSave = AddCheckBox(tsNewUser, "Сохранить", 140, 70);

    tsServerInfo = AddPage("Сервер");
    AddLabel(tsServerInfo, "Адрес сервера:", 10, 14);
    eAddressServer = AddEdit(tsServerInfo, 140, 10);
    // These defaults stay shown only until ShowSettings puts the loaded host and port in their
    // place.
    eAddressServer->SetText(TOption::DefaultHost);
    AddLabel(tsServerInfo, "Порт:", 10, 44);
    ePortServer = AddEdit(tsServerInfo, 140, 40);
    ePortServer->SetText(IntToStr(TOption::DefaultPort));
    pcConnectData->SetActivePage(tsAuthorith);

    mLog = new TMemo(this);
    mLog->SetParent(this);
    mLog->SetBounds(8, 210, 364, 108);
    mLog->SetReadOnly(true);

    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->SetParent(this);
    SpeedButton1->SetCaption("Помощь");
    SpeedButton1->SetBounds(8, 326, 80, 27);
    SpeedButton1->OnClick = TNotifyEvent(this, &TfrmSetUserData::SpeedButton1Click);
    bOK = AddButton("&Подключиться", 186, 326, 100);
    bOK->SetDefault(true);
    bOK->OnClick = TNotifyEvent(this, &TfrmSetUserData::bOKClick);
    bCancel = AddButton("&Выйти", 292, 326, 80);
    bCancel->OnClick = TNotifyEvent(this, &TfrmSetUserData::bCancelClick);

    // Enter in any of the four name and password fields starts the log-in; the server fields get
    // no such handler.
    for (TEdit* edit : {eNameUser, eUserPass, eNewNick, eNewPassword})
        edit->OnKeyPress = TKeyPressEvent(this, &TfrmSetUserData::eUserPassKeyPress);
}

void TfrmSetUserData::PaintBanner()
{
    // Draws into the image's own bitmap, sized to the image: a filled background, then bold white
    // text over a clear brush so the fill shows behind the letters.
    TBitmap* banner = Image1->Picture()->Bitmap();
    banner->SetSize(Image1->Width(), Image1->Height());
    TCanvas* canvas = banner->Canvas();
    canvas->Brush()->SetColor(RGB(32, 64, 112));
    canvas->FillRect(TRect(0, 0, Image1->Width(), Image1->Height()));
    canvas->Font()->SetName("Arial");
    canvas->Font()->SetHeight(-30);
    canvas->Font()->SetColor(RGB(255, 255, 255));
    canvas->Font()->SetStyle(fsBold);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(14, 10, "Zarvo");
}

void TfrmSetUserData::Dispatch(TMessage& Message)
{
    // The two login messages are handled here; every other message goes to TForm::Dispatch
    // unchanged.
    if (Message.Msg == WM_LOGIN_STEP)
        OnLoginStep(Message.WParam);
    else if (Message.Msg == WM_SERVER_SHUTDOWN)
        OnServerShutdown(static_cast<int>(Message.WParam));
    else
        TForm::Dispatch(Message);
}

void TfrmSetUserData::FormCreate(TObject*)
{
    // The connection is made before the settings load, so that an automatic log-in has it.
    if (factory_)
        connection_ = factory_(this);
    try {
        option_.Load();
    } catch (Exception& e) {
        // A settings value that is no number: shown, and no automatic log-in.
        Application->ShowException(&e);
        return;
    }
    ShowSettings();
    // An automatic log-in needs the save flag and both a stored login and a stored password.
    if (option_.GetSave() && !option_.GetLogin().IsEmpty() && !option_.GetPassword().IsEmpty())
        bOKClick(this);
}

void TfrmSetUserData::FormDestroy(TObject*)
{
    delete connection_;
    connection_ = nullptr;
}

void TfrmSetUserData::FormClose(TObject*, TCloseAction&)
{
    // On every close, the log-in page's save flag, name and password are written, not the
    // new-player page's. A registered name reaches them only after PasswordAccepted copies it
    // over.
    option_.SetSave(cbSaveLoginPass->Checked());
    option_.SetLogin(eNameUser->Text());
    option_.SetPassword(eUserPass->Text());
    option_.Save();
    if (connection_)
        connection_->Disconnect();
}

void TfrmSetUserData::ShowSettings()
{
    eNameUser->SetText(option_.GetLogin());
    eUserPass->SetText(option_.GetPassword());
    eNewNick->SetText("");
    eNewPassword->SetText("");
    eAddressServer->SetText(option_.GetHost());
    ePortServer->SetText(IntToStr(option_.GetPort()));
    cbSaveLoginPass->SetChecked(option_.GetSave());
}

void TfrmSetUserData::AddLogLine(const AnsiString& text)
{
    mLog->Lines()->Add(text);
}

void TfrmSetUserData::EnableInputs(bool enable)
{
    // Only bOK and the six edits change; the check boxes, Help and Exit stay usable.
    bOK->SetEnabled(enable);
    for (TEdit* edit : {eNameUser, eUserPass, eNewNick, eNewPassword, eAddressServer, ePortServer})
        edit->SetEnabled(enable);
}

void TfrmSetUserData::ReportConnectionEnd(const AnsiString& text)
{
    AddLogLine(text);
    EnableInputs(true);
    // Clears the new-player flag so that a later connection is not taken for a registration; the
    // lobby is told only when one is set.
    option_.SetNewPlayer(false);
    if (lobby_)
        lobby_->ConnectionEnded();
}

bool TfrmSetUserData::Refuse(const char* text)
{
    ShowMessageBox(Handle(), text, InfoCaption, MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TfrmSetUserData::TakeInputs()
{
    // The port is parsed first, and it stays stored even when a later check refuses. For example,
    // "80x" raises EConvertError, shows a box and returns false.
    int port = 0;
    try {
        port = StrToInt(ePortServer->Text());
    } catch (const EConvertError&) {
        return Refuse("Порт должен быть целым числом");
    }
    option_.SetPort(port);
    // The new-player page checks only its two fields and the name's characters, while the log-in
    // page also requires the server address and port.
    if (pcConnectData->ActivePage() == tsNewUser) {
        if (eNewNick->Text().IsEmpty() || eNewPassword->Text().IsEmpty())
            return Refuse("Сначала заполните все поля");
        if (HasBlankOrColon(eNewNick->Text()))
            return Refuse("В имени не должно быть пробелов и двоеточий, попробуйте еще раз");
        option_.SetNewPlayer(true);
        option_.SetLogin(eNewNick->Text());
        option_.SetPassword(eNewPassword->Text());
    } else {
        if (eNameUser->Text().IsEmpty() || eUserPass->Text().IsEmpty() || eAddressServer->Text().IsEmpty() ||
            ePortServer->Text().IsEmpty())
            return Refuse("Сначала заполните все поля");
        option_.SetNewPlayer(false);
        option_.SetLogin(eNameUser->Text());
        option_.SetPassword(eUserPass->Text());
    }
    return true;
}

void TfrmSetUserData::bOKClick(TObject*)
{
    if (!TakeInputs())
        return;
    // The host is taken only after the checks pass. The inputs stay disabled until
    // ReportConnectionEnd or a shutdown notice enables them again.
    option_.SetHost(eAddressServer->Text());
    mLog->Lines()->Clear();
    EnableInputs(false);
    if (connection_)
        connection_->Connect();
}

void TfrmSetUserData::bCancelClick(TObject*)
{
    Close();
}

void TfrmSetUserData::eUserPassKeyPress(TObject*, char& Key)
{
    if (Key == '\r') {
        // Zeroing the key keeps the carriage return from reaching the edit.
        Key = 0;
        bOKClick(this);
    }
}

void TfrmSetUserData::Image1MouseUp(TObject*, TMouseButton, TShiftState, int, int)
{
    ShellExecuteA(Handle(), "open", WebPage, nullptr, nullptr, SW_SHOWNORMAL);
}

void TfrmSetUserData::SpeedButton1Click(TObject*)
{
    // The help window is made once and then reused. It is placed so that its bottom-right corner
    // meets the button's top-left corner on screen: a button at (500, 400) and a 200 by 150 window
    // give left 300 and top 250.
    if (!g_help)
        g_help = new THelpTbl(nullptr);
    RECT button;
    GetWindowRect(SpeedButton1->Handle(), &button);
    g_help->SetBounds(button.left - g_help->Width(), button.top - g_help->Height(), g_help->Width(),
                      g_help->Height());
    g_help->Show();
}

void TfrmSetUserData::OnLoginStep(WPARAM step)
{
    // Steps are handled in handshake order: user accepted sends the password, password accepted
    // goes to PasswordAccepted, and protocol accepted goes to CompleteLogin. Unknown steps, or
    // steps with no connection, are ignored.
    if (!connection_)
        return;
    if (step == LoginStepUserOk)
        connection_->SendPassword();
    else if (step == LoginStepPasswordOk)
        PasswordAccepted();
    else if (step == LoginStepProtocolOk)
        CompleteLogin();
}

void TfrmSetUserData::PasswordAccepted()
{
    pcConnectData->SetActivePage(tsAuthorith);
    // After a registration, the new name, password and save choice move to the log-in page, so
    // that FormClose saves them and the next log-in uses them.
    if (option_.GetNewPlayer()) {
        eNameUser->SetText(option_.GetLogin());
        eUserPass->SetText(option_.GetPassword());
        eNewNick->SetText("");
        eNewPassword->SetText("");
        cbSaveLoginPass->SetChecked(cbNewUserSave->Checked());
    }
    AddLogLine("Проверка версии протокола...");
    connection_->SendProtocol();
}

void TfrmSetUserData::CompleteLogin()
{
    // The order is: caption, the finish line, the players, the game types and the friends. Then
    // come the lobby's deferred flag, its user lists and ping, and last the game modules are told
    // the server is back. Each lobby call is skipped when no lobby is set.
    AddLogLine("Авторизация прошла успешно");
    if (lobby_)
        lobby_->SetLobbyCaption("Zarvo. Вы вошли под ником - <" + option_.GetLogin() + ">");
    connection_->SendLine("DOWNLOAD_FINISH :->");
    connection_->FetchPlayers();
    connection_->FetchGameTypes();
    connection_->GetFriendsList();
    if (lobby_) {
        lobby_->SetShowDeferred(false);
        lobby_->LoadUserLists(option_.GetLogin());
        lobby_->StartPing();
    }
    connection_->GameProducer().Broadcast("SERVER_RESTORE");
}

void TfrmSetUserData::OnServerShutdown(int code)
{
    char text[MessageTextSize];
    // The text for the code gets the parser's shutdownText_ in place of "%s" and is cut to the
    // buffer.
    MessageText(code, text, shutdownText_.c_str());
    if (connection_)
        connection_->GameProducer().Broadcast("SERVER_LOST");
    if (lobby_)
        lobby_->ArmWatchdog(0);
    AddLogLine(text);
    // Only code 6 also goes to ShowKickNotice; every code is logged and enables the inputs.
    if (code == 6 && lobby_)
        lobby_->ShowKickNotice(text);
    EnableInputs(true);
}
