#pragma once
#include "TQuitSuffix.h"
#include "TUserGrid.h"
#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ImgList.h"
#include "vcl/StdCtrls.h"

// The leaving dialog: the options the server allows, the player's answer sent as a quit
// suffix, and a grid of every player's answer. Closing only hides it.
class TfrmQuit : public TForm {
public:
    // The icons among the module's BITMAP resources, in image-list order.
    static constexpr int kIconBase = 321;
    static constexpr int kIconCount = 5;

    // The owner sends the answers (a TCustomGame) and places the dialog (a windowed control).
    explicit TfrmQuit(TComponent* AOwner);

    TLabel* lQuest;
    TRadioButton* rbDefer;
    TRadioButton* rbReplace;
    TRadioButton* rbCalculateCurrent;
    TRadioButton* rbEnd;
    TRadioButton* rbWait;
    TCheckBox* cbPenalti;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TButton* bOK;
    TButton* bDontAgree;
    TButton* bClose;
    TSpeedButton* SpeedButton1;
    TBevel* Bevel1;
    TImageList* ilStatus;

    TQuitSuffix allowed;
    // 0 proposal, 1 a player ran away, 2 awaiting a reconnection, 3 a player's time ran out
    // (the dialog then refuses to close).
    BYTE mode = 0;
    bcbAnsiString question;
    TUserGrid* grid;

    // A non-empty text becomes the allowed options; grid mode 0 shows the grid, 1 hides it.
    void Setup(const bcbAnsiString& allowedText, int gridMode);
    // A text of the wrong length is ignored.
    void SetAllowedSuffix(const bcbAnsiString& text);
    void UpdateOptions();
    void GetChosenSuffix(TQuitSuffix& suffix);
    void SetProposalMode();
    void SetProposalButtons();
    void SetAnswerMode();
    void SetInfoMode();
    void SetObserverMode();
    // Toggles the grid, or shows it by the value; the dialog's height follows.
    void SetStatisticsVisible(bool toggle, bool visible);

    void bOKClick(TObject* Sender);
    void bDontAgreeClick(TObject* Sender);
    void bCloseClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void rbReplaceClick(TObject* Sender);
    void rbEndClick(TObject* Sender);
    void rbWaitClick(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);

private:
    TRadioButton* MakeOption(const char* name, const char* caption, const char* label, int top, TLabel*& labelField);
    TButton* MakeButton(const char* name, const char* caption, int left);
    void LoadIcons();
    void SendAnswer(const TQuitSuffix& suffix);
    void SetButtons(bool cancel, bool ok, bool refuse);
};
