/*
 * Builds the options dialog in code: a general page of check boxes and radio groups, and a phrases
 * page where an edit, four buttons and a list box edit a working copy of the quick phrases.
 * SetSettings copies a settings record into the controls and keeps the pointer. bApplyClick writes
 * the controls back into that record, calls the table's closures to re-sort, restart the tray icon
 * and save, then closes. Every close goes through FormClose, which calls CloseClosure and frees
 * the form, so no pointer to the dialog may be used after it closes.
 */
#include "UfrmOptions.h"

#include "WindowParts.h"
#include "vcl/MessageBox.h"

using namespace windowparts;

namespace {

const int kRowHeight = 20;
// The client area of a page inside the page control's frame and tabs.
const int kPageFrame = 8;
const int kPageTabs = 30;
const int kBoxHeight = 17;

// Each control is owned by the form, so it is freed with it, and is shown inside the given parent
// at the given bounds.
template <class T> T* Make(TForm* form, TWinControl* parent, const char* caption, int left, int top, int width, int height)
{
    T* control = new T(form);
    control->SetParent(parent);
    control->SetCaption(caption);
    control->SetBounds(left, top, width, height);
    return control;
}

// A box of the rows of a group, the first row at the group's top.
template <class T> T* Row(TForm* form, TGroupBox* group, const char* caption, int row)
{
    // Rows start 18 below the group's top and step by 20, inset 10 on each side: row 3 sits at 78
    // and ends at 95, inside the 106-high move group.
    return Make<T>(form, group, caption, 10, 18 + row * kRowHeight, group->Width() - 20, kBoxHeight);
}

}

TfrmOptions::TfrmOptions(TComponent* AOwner) : TForm(AOwner)
{
    MakeToolWindow(this, "Параметры", 400, 360);
    const TRect client = ClientRect();

    PageControl1 = new TPageControl(this);
    PageControl1->SetParent(this);
    // The height leaves three margins (above, between and below) plus a strip of kButtonHeight for
    // the bottom buttons.
    PageControl1->SetBounds(kMargin, kMargin, client.Width() - 2 * kMargin,
                            client.Height() - 3 * kMargin - kButtonHeight);
    PageControl1->OnChange = TNotifyEvent(this, &TfrmOptions::PageControl1Change);
    tsGeneral = new TTabSheet(this);
    tsGeneral->SetCaption("Общие");
    tsGeneral->SetPageControl(PageControl1);
    tsPhrases = new TTabSheet(this);
    tsPhrases->SetCaption("Быстрые сообщения");
    tsPhrases->SetPageControl(PageControl1);
    PageControl1->SetActivePage(tsGeneral);
    BuildGeneralPage();
    BuildPhrasesPage();

    // Cancel is placed first at the right edge, so Save can be placed a margin to the left of it;
    // SetCancel makes Escape press it.
    bCancel = AddBottomButton(this, "Отмена", client.Width() - kMargin, 85, TNotifyEvent(this, &TfrmOptions::bCancelClick));
    bCancel->SetCancel(true);
    bApply = AddBottomButton(this, "Сохранить", bCancel->Left() - kMargin, 85,
                             TNotifyEvent(this, &TfrmOptions::bApplyClick));

    OnClose = TCloseEvent(this, &TfrmOptions::FormClose);
}

void TfrmOptions::BuildGeneralPage()
{
    const int pageWidth = PageControl1->Width() - kPageFrame;
    // The left column is the wider: its captions are the longer.
    const int half = (pageWidth - 3 * kMargin) / 2 + 30;
    // With a page 376 wide and a margin of 8, half is (376 - 24) / 2 + 30 = 206, and the right
    // column starts at 222 and is 146 wide, ending at 368, a margin short of the page edge.
    const int right = 2 * kMargin + half;
    const int rightWidth = pageWidth - 3 * kMargin - half;

    gbNotify = Make<TGroupBox>(this, tsGeneral, "Уведомления", kMargin, kMargin, half, 64);
    cbTrayNotify = Row<TCheckBox>(this, gbNotify, "Уведомления на Task Bar", 0);
    cbTrayNotify->OnClick = TNotifyEvent(this, &TfrmOptions::cbTrayNotifyClick);
    cbPlaySound = Row<TCheckBox>(this, gbNotify, "Звуковое сопровождение", 1);

    gbMove = Make<TGroupBox>(this, tsGeneral, "Снос карты", kMargin, gbNotify->Top() + gbNotify->Height() + kMargin, half,
                             106);
    rbSingle = Row<TRadioButton>(this, gbMove, "Одиночным щелчком", 0);
    rbDouble = Row<TRadioButton>(this, gbMove, "Двойным щелчком", 1);
    rbUp = Row<TRadioButton>(this, gbMove, "Поднял - положил", 2);
    // Four rows of 20 fit the move group's height of 106; the sort group below holds five rows in
    // 126.
    CheckBox1 = Row<TCheckBox>(this, gbMove, "Поднятый прикуп", 3);

    gbCards = Make<TGroupBox>(this, tsGeneral, "Карты", right, kMargin, rightWidth, 126);
    rbSort1 = Row<TRadioButton>(this, gbCards, "П - Т - Б - Ч", 0);
    rbSort2 = Row<TRadioButton>(this, gbCards, "П - Б - Т - Ч", 1);
    rbSort3 = Row<TRadioButton>(this, gbCards, "Ч - Б - Т - П", 2);
    rbSort4 = Row<TRadioButton>(this, gbCards, "Ч - Т - Б - П", 3);
    m_DescSort = Row<TCheckBox>(this, gbCards, "По возрастанию", 4);

    // The settings group spans both columns, below the move group.
    gbSettings = Make<TGroupBox>(this, tsGeneral, "Настройки", kMargin, gbMove->Top() + gbMove->Height() + kMargin,
                                 pageWidth - 2 * kMargin, 64);
    cbAutosetParams = Row<TCheckBox>(this, gbSettings, "Автоустановка тек. параметров", 0);
    cbAutosetConv = Row<TCheckBox>(this, gbSettings, "Автоустановка тек. конвенций", 1);
}

void TfrmOptions::BuildPhrasesPage()
{
    const int width = PageControl1->Width() - kPageFrame - 2 * kMargin;
    const int pageHeight = PageControl1->Height() - kPageTabs;
    Make<TLabel>(this, tsPhrases, "Текст сообщения:", kMargin, kMargin, width, 13);
    m_TextMessage = Make<TEdit>(this, tsPhrases, "Быстрое сообщение, которое будет доступно в чате", kMargin, 24, width, 21);
    // Typed phrases are limited to the length TSpeechTxt keeps.
    m_TextMessage->SetMaxLength(TSpeechTxt::kMaxLength);
    m_TextMessage->SetTabStop(true);
    m_TextMessage->OnKeyPress = TKeyPressEvent(this, &TfrmOptions::m_TextMessageKeyPress);

    // Each button starts a step after the last and is a margin narrower than the step: with width
    // 360 and margin 8, step is 92 and the buttons are 84 wide at 8, 100, 192 and 284, the last
    // ending at 368.
    const int step = (width + kMargin) / 4;
    const struct {
        TButton** field;
        const char* caption;
        void (TfrmOptions::*click)(TObject*);
    } buttons[] = {{&Button1, "Добавить", &TfrmOptions::Button1Click},
                   {&m_Change, "Изменить", &TfrmOptions::m_ChangeClick},
                   {&m_Delete, "Удалить", &TfrmOptions::m_DeleteClick},
                   {&m_Clear, "Очистить", &TfrmOptions::m_ClearClick}};
    for (int i = 0; i < 4; ++i) {
        TButton* button = Make<TButton>(this, tsPhrases, buttons[i].caption, kMargin + i * step, 52, step - kMargin,
                                        kButtonHeight);
        button->SetTabStop(true);
        button->OnClick = TNotifyEvent(this, buttons[i].click);
        *buttons[i].field = button;
    }

    Make<TLabel>(this, tsPhrases, "Быстрые сообщения:", kMargin, 86, width, 13);
    // The list fills the page from 102 down to a margin above the bottom; the page's height is the
    // control's less the tab strip.
    m_SpeechsList = Make<TListBox>(this, tsPhrases, "", kMargin, 102, width, pageHeight - 102 - kMargin);
    // Automatic drag lets a row be dragged onto another row of the same list; the drop handler
    // does the rest.
    m_SpeechsList->SetDragMode(dmAutomatic);
    m_SpeechsList->OnClick = TNotifyEvent(this, &TfrmOptions::m_SpeechsListClick);
    m_SpeechsList->OnDragOver = TDragOverEvent(this, &TfrmOptions::m_SpeechsListDragOver);
    m_SpeechsList->OnDragDrop = TDragDropEvent(this, &TfrmOptions::m_SpeechsListDragDrop);
}

void TfrmOptions::SetSettings(TPrefSettings* settings)
{
    settings_ = settings;
    // A null record leaves the controls as built, and Save then only closes the dialog.
    if (!settings)
        return;
    CheckBox1->SetChecked(settings->RaiseTalon);
    cbAutosetParams->SetChecked(settings->LoadParams);
    cbAutosetConv->SetChecked(settings->LoadConventions);
    TRadioButton* sorts[] = {rbSort1, rbSort2, rbSort3, rbSort4};
    for (int i = 0; i < 4; ++i)
        sorts[i]->SetChecked(settings->SortMode == i);
    m_DescSort->SetChecked(settings->Descending);
    TRadioButton* moves[] = {rbSingle, rbDouble, rbUp};
    for (int i = 0; i < 3; ++i)
        moves[i]->SetChecked(settings->MoveMode == i);
    cbTrayNotify->SetChecked(settings->Tray);
    cbTrayNotify->SetEnabled(true);
    // Sound shows checked and can be changed only while tray notification is on, matching
    // cbTrayNotifyClick.
    cbPlaySound->SetChecked(settings->Tray && settings->Sound);
    cbPlaySound->SetEnabled(settings->Tray);
    TStrings* items = m_SpeechsList->Items();
    items->Clear();
    // The list box gets a copy; the record's phrases change only in bApplyClick.
    for (int i = 0; i < settings->Phrases.GetCount(); ++i)
        items->Add(AnsiString(settings->Phrases.GetAt(i).CStr()));
}

void TfrmOptions::bApplyClick(TObject*)
{
    if (settings_) {
        TPrefSettings& settings = *settings_;
        settings.RaiseTalon = CheckBox1->Checked();
        settings.LoadParams = cbAutosetParams->Checked();
        settings.LoadConventions = cbAutosetConv->Checked();
        const TRadioButton* sorts[] = {rbSort1, rbSort2, rbSort3, rbSort4};
        // With no sort button checked, SortMode keeps its old value; the same holds for MoveMode
        // below.
        for (int i = 0; i < 4; ++i)
            if (sorts[i]->Checked()) {
                settings.SortMode = static_cast<unsigned char>(i);
                break;
            }
        settings.Descending = m_DescSort->Checked();
        // The closure runs after SortMode and Descending are written, so the re-sort sees the new
        // values.
        if (ResortClosure)
            ResortClosure();
        const TRadioButton* moves[] = {rbSingle, rbDouble, rbUp};
        for (int i = 0; i < 3; ++i)
            if (moves[i]->Checked()) {
                settings.MoveMode = static_cast<unsigned char>(i);
                break;
            }
        // Turning tray on runs the off closure first, so an icon already shown is removed before a
        // new one is added; turning it off calls the closure while Tray is still true and only
        // then clears the flag.
        if (cbTrayNotify->Checked()) {
            settings.Tray = true;
            if (TrayOffClosure)
                TrayOffClosure();
            if (TrayOnClosure)
                TrayOnClosure();
        } else {
            if (TrayOffClosure)
                TrayOffClosure();
            settings.Tray = false;
        }
        // Sound is stored as the box shows it, and SetSettings left the box unchecked when tray
        // was off.
        settings.Sound = cbPlaySound->Checked();
        // The record's phrases are rebuilt in list order; Insert with -1 appends, and once
        // kMaxPhrases is reached it adds nothing.
        settings.Phrases.Clear();
        TStrings* items = m_SpeechsList->Items();
        for (int i = 0; i < items->Count(); ++i)
            settings.Phrases.Insert(items->Strings[i].c_str(), -1);
        // Saving comes after every field and the phrases are written.
        if (SaveClosure)
            SaveClosure();
    }
    // Close runs whether or not a record was set, and FormClose then frees the dialog.
    Close();
}

void TfrmOptions::bCancelClick(TObject*)
{
    Close();
}

void TfrmOptions::FormClose(TObject*, TCloseAction& Action)
{
    CloseClosure(this);
    // caFree makes the form free itself once this handler returns, so CloseClosure is the last
    // point where the dialog may be used.
    Action = caFree;
}

void TfrmOptions::cbTrayNotifyClick(TObject*)
{
    cbPlaySound->SetEnabled(cbTrayNotify->Checked());
}

bool TfrmOptions::RoomForPhrase()
{
    // The limit is the count a phrase file keeps, so the list does not grow past what the record's
    // Insert accepts.
    if (m_SpeechsList->Items()->Count() < TSpeechTxt::kMaxPhrases)
        return true;
    ShowMessageBox(Handle(), "Быстрых сообщений не может быть больше 200", "Параметры", MB_OK | MB_ICONINFORMATION);
    return false;
}

void TfrmOptions::Button1Click(TObject*)
{
    if (!RoomForPhrase())
        return;
    TStrings* items = m_SpeechsList->Items();
    const int selected = m_SpeechsList->ItemIndex();
    if (selected < 0) {
        items->Add(m_TextMessage->Text());
    } else {
        // The new phrase goes before the selected one: with row 2 selected, it takes row 2 and
        // pushes the selected phrase to row 3.
        items->Insert(selected, m_TextMessage->Text());
        // The selection stays with its phrase.
        m_SpeechsList->SetItemIndex(selected + 1);
    }
    // The edit is emptied after each add, ready for the next phrase.
    m_TextMessage->Clear();
}

void TfrmOptions::m_TextMessageKeyPress(TObject*, char& Key)
{
    if (Key != '\r')
        return;
    // Clearing the key keeps Enter from reaching the edit; the press then acts like the add
    // button, limit check included.
    Key = 0;
    Button1Click(m_TextMessage);
}

void TfrmOptions::m_ChangeClick(TObject*)
{
    TStrings* items = m_SpeechsList->Items();
    const int selected = m_SpeechsList->ItemIndex();
    // With nothing selected, Change works as an add at the end, under the same limit.
    if (selected < 0) {
        if (RoomForPhrase())
            items->Add(m_TextMessage->Text());
        return;
    }
    // Replacing in place keeps the count, so no limit check is needed; the row is selected again
    // after the insert.
    items->Delete(selected);
    items->Insert(selected, m_TextMessage->Text());
    m_SpeechsList->SetItemIndex(selected);
}

void TfrmOptions::m_DeleteClick(TObject*)
{
    const int selected = m_SpeechsList->ItemIndex();
    if (selected < 0)
        return;
    m_SpeechsList->Items()->Delete(selected);
    // The selection is cleared, so the next add appends rather than inserting before a neighbour.
    m_SpeechsList->SetItemIndex(-1);
}

void TfrmOptions::m_ClearClick(TObject*)
{
    // Only the working copy is emptied; the record keeps its phrases until Save.
    m_SpeechsList->Items()->Clear();
}

void TfrmOptions::m_SpeechsListClick(TObject*)
{
    const int selected = m_SpeechsList->ItemIndex();
    // Clicking a row copies its text into the edit for Change; with no selection the edit is
    // emptied.
    m_TextMessage->SetText(selected < 0 ? AnsiString() : m_SpeechsList->Items()->Strings[selected]);
}

void TfrmOptions::m_SpeechsListDragOver(TObject*, TObject*, int, int, TDragState, bool& Accept)
{
    // Any source is accepted here; the drop handler filters.
    Accept = true;
}

void TfrmOptions::m_SpeechsListDragDrop(TObject* Sender, TObject* Source, int X, int Y)
{
    // Only drags from this list onto itself are handled.
    if (Sender != m_SpeechsList || Source != m_SpeechsList)
        return;
    const int under = m_SpeechsList->ItemAtPos(TPoint(X, Y), true);
    const int selected = m_SpeechsList->ItemIndex();
    // The two rows are swapped, not moved: dragging row 0 onto row 3 swaps them and leaves rows 1
    // and 2 in place. A drop below the last row finds no item and does nothing.
    if (under >= 0 && selected >= 0)
        m_SpeechsList->Items()->Exchange(under, selected);
}

void TfrmOptions::PageControl1Change(TObject*)
{
    // CanFocus guards SetFocus, which fails on a control that cannot take focus.
    if (PageControl1->ActivePage() == tsPhrases && m_TextMessage->CanFocus())
        m_TextMessage->SetFocus();
}
