#pragma once
#include <functional>

#include "TPrefSettings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ListBox.h"
#include "vcl/StdCtrls.h"

// The table's options dialog: edits a settings record and its quick phrases. The phrase list is
// a working copy; the record changes only on "Сохранить". Frees itself when closed.
class TfrmOptions : public TForm {
public:
    explicit TfrmOptions(TComponent* AOwner);

    TPageControl* PageControl1;
    TTabSheet* tsGeneral;
    TTabSheet* tsPhrases;
    TGroupBox* gbNotify;
    TCheckBox* cbTrayNotify;
    TCheckBox* cbPlaySound;
    TGroupBox* gbMove;
    TRadioButton* rbSingle;
    TRadioButton* rbDouble;
    TRadioButton* rbUp;
    TCheckBox* CheckBox1;
    TGroupBox* gbCards;
    TRadioButton* rbSort1;
    TRadioButton* rbSort2;
    TRadioButton* rbSort3;
    TRadioButton* rbSort4;
    TCheckBox* m_DescSort;
    TGroupBox* gbSettings;
    TCheckBox* cbAutosetParams;
    TCheckBox* cbAutosetConv;
    TEdit* m_TextMessage;
    TButton* Button1;
    TButton* m_Change;
    TButton* m_Delete;
    TButton* m_Clear;
    TListBox* m_SpeechsList;
    TButton* bApply;
    TButton* bCancel;

    // Set by the table; an empty one is skipped.
    std::function<void()> ResortClosure;
    std::function<void()> TrayOffClosure;
    std::function<void()> TrayOnClosure;
    std::function<void()> SaveClosure;
    // Called with the dialog when it closes, before it is freed.
    TNotifyEvent CloseClosure;

    // Keeps the record (not owned) and shows it in the controls.
    void SetSettings(TPrefSettings* settings);

    void bApplyClick(TObject* Sender);
    void bCancelClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void cbTrayNotifyClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void m_TextMessageKeyPress(TObject* Sender, char& Key);
    void m_ChangeClick(TObject* Sender);
    void m_DeleteClick(TObject* Sender);
    void m_ClearClick(TObject* Sender);
    void m_SpeechsListClick(TObject* Sender);
    void m_SpeechsListDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
    void m_SpeechsListDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void PageControl1Change(TObject* Sender);

private:
    // True while the list holds fewer phrases than a file keeps; else a box tells the player.
    bool RoomForPhrase();
    void BuildGeneralPage();
    void BuildPhrasesPage();

    TPrefSettings* settings_ = nullptr;
};
