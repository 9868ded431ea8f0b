// The table's child dialogs.
#include "TConteinerCards.h"
#include "TArrow.h"
#include "TBullet.h"
#include "TStatisticGame.h"
#include "TfrmPref.h"
#include "UfrmAccount.h"
#include "UfrmError.h"
#include "vcl/SysUtils.h"

// Builds one error dialog, parented to the table window, on first use and reuses it afterwards.
// OnChildFormClose drops it when it closes.
void TfrmPref::ShowError(const bcbAnsiString& caption, const bcbAnsiString& text)
{
    if (!m_ErrorForm) {
        TfrmError* window = new TfrmError(this);
        window->CloseClosure = TNotifyEvent(this, &TfrmPref::OnChildFormClose);
        CentreOnPlayPanel(window);
        window->SetParentWindow(Handle());
        m_ErrorForm = window;
    }
    TfrmError* window = static_cast<TfrmError*>(m_ErrorForm);
    window->SetCaption(AnsiString(caption.CStr()));
    window->SetErrorText(text);
    if (!window->Visible())
        window->Show();
}

std::vector<TForm*> TfrmPref::ChildDialogs() const
{
    // Entries may be null. Callers skip those.
    return {m_ConventionForm, m_TradeForm,    m_AccountForm, m_QuitForm,
            m_GameOverForm,   m_AboutForm,    m_ErrorForm,   m_OptionsForm};
}

void TfrmPref::HideChildDialogs()
{
    for (TForm* dialog : ChildDialogs())
        if (dialog && dialog->Visible())
            dialog->Hide();
}

// Setting ModalResult on each visible dialog ends any modal loop it is running.
void TfrmPref::EndChildModals()
{
    for (TForm* dialog : ChildDialogs())
        if (dialog && dialog->Visible())
            dialog->ModalResult = mrOk;
}

void TfrmPref::ShowChildForm(TForm* dialog)
{
    if (!dialog)
        return;
    dialog->Show();
    // Floating dialogs are raised only while the table is in front. SW_SHOWNA shows them without
    // taking activation.
    if (GetForegroundWindow() == Handle())
        RaiseFloatingDialogs(SW_SHOWNA);
}

// Nulling the field makes the next request build a new dialog. The conventions, quit and game-over
// fields are not cleared here.
void TfrmPref::OnChildFormClose(TObject* dialog)
{
    for (TForm** field : {&m_TradeForm, &m_ErrorForm, &m_AboutForm, &m_OptionsForm})
        if (*field == dialog)
            *field = nullptr;
    if (m_AccountForm == dialog)
        m_AccountForm = nullptr;
}

// Acts only on visible conventions and account dialogs that have no parent window. showCommand 666
// brings each to the foreground instead of passing the command to ShowWindow.
void TfrmPref::RaiseFloatingDialogs(int showCommand)
{
    for (TForm* dialog : {m_ConventionForm, static_cast<TForm*>(m_AccountForm)}) {
        if (!dialog || !dialog->Visible() || dialog->ParentWindow())
            continue;
        if (showCommand == 666)
            SetForegroundWindow(dialog->Handle());
        else
            ShowWindow(dialog->Handle(), showCommand);
    }
}

void TfrmPref::DeleteChild(TForm*& dialog)
{
    // The field is emptied before the delete, so code reached during the delete finds no pointer
    // to the dying dialog.
    TForm* doomed = dialog;
    dialog = nullptr;
    delete doomed;
}

void TfrmPref::DeleteChildrenForms()
{
    try {
        // Modal loops end and dialogs hide before any is deleted. The first Exception stops the
        // remaining deletions.
        EndChildModals();
        HideChildDialogs();
        for (TForm** field : {&m_QuitForm, &m_AboutForm, &m_OptionsForm})
            DeleteChild(*field);
        // m_AccountForm has its own type and cannot bind to a TForm*&, so it is released by hand
        // in the same order.
        TForm* account = m_AccountForm;
        m_AccountForm = nullptr;
        delete account;
        for (TForm** field : {&m_TradeForm, &m_ErrorForm, &m_ConventionForm})
            DeleteChild(*field);
    } catch (const Exception& e) {
        ReportDeleteFailure(e.Message);
    }
}

void TfrmPref::ReportDeleteFailure(const AnsiString& message)
{
    ShowMessageBox(nullptr,
                   ("Method: TfrmPref::DeleteChildrenForms:\nReason: Ошибка при удалении окна\nWinError: " + message)
                       .c_str(),
                   "Ошибка", MB_OK | MB_ICONERROR);
    // A table being destroyed is not closed again: its destruction goes on.
    ForceClose();
}

// Uses Panel2's coordinates inside the table, for dialogs parented to the table window. For
// example, a 600-pixel panel at left 0 places a 200-pixel dialog at 200.
void TfrmPref::CentreOnPlayPanel(TForm* dialog)
{
    dialog->SetBounds(Panel2->Left() + Panel2->Width() / 2 - dialog->Width() / 2,
                      Panel2->Top() + Panel2->Height() / 2 - dialog->Height() / 2, dialog->Width(), dialog->Height());
}

void TfrmPref::CentreOverPlayPanel(TForm* dialog)
{
    // Converts Panel2's origin to screen coordinates, for top-level dialogs.
    POINT origin{0, 0};
    ClientToScreen(Panel2->Handle(), &origin);
    dialog->SetBounds(origin.x + Panel2->Width() / 2 - dialog->Width() / 2,
                      origin.y + Panel2->Height() / 2 - dialog->Height() / 2, dialog->Width(), dialog->Height());
}

void TfrmPref::ShowBulletWindow()
{
    if (!m_AccountForm) {
        // The lambda reads m_Bullet on each call, so the window sees a bullet that is created or
        // replaced later.
        m_AccountForm = new TfrmAccount(this, [this] { return m_Bullet; });
        m_AccountForm->CloseClosure = TNotifyEvent(this, &TfrmPref::OnChildFormClose);
        // Opened from the tray, the window floats on screen. Otherwise it is embedded in the table
        // window.
        if (m_MenuFromTray) {
            CentreOverPlayPanel(m_AccountForm);
            m_AccountForm->Embedded = false;
        } else {
            CentreOnPlayPanel(m_AccountForm);
            m_AccountForm->Embedded = true;
            m_AccountForm->SetParentWindow(Handle());
        }
    }
    ShowChildForm(m_AccountForm);
}

void TfrmPref::mmBulletClick(TObject*)
{
    // The bullet needs our seat and the left and right seats filled.
    if (m_OurPlayer && m_LeftPlayer && m_RightPlayer)
        ShowBulletWindow();
    else
        ShowError("Информация", "Вы сейчас не можете просмотреть пулю, т.к. игра еще не началась");
}

void TfrmPref::RedrawTable()
{
    if (m_Trick)
        m_Trick->Draw();
    DrawHand(m_OurPlayer);
    if (m_Statistic) {
        m_Statistic->DrawTrick();
        m_Statistic->ShowBought(ImageForLastBought, m_Pictures);
    }
    DrawHand(m_LeftPlayer);
    DrawHand(m_RightPlayer);
    DrawHand(m_TopPlayer);
    // The bullet is drawn over the playing-cards image only while m_State is 49. The arrow comes
    // last, so it stays on top.
    if (m_State.Is(49) && m_Bullet)
        m_Bullet->Draw(ImagePlayingCards->Picture()->Bitmap(), BulletData::bmCompact);
    if (m_Arrow)
        m_Arrow->Draw();
}
