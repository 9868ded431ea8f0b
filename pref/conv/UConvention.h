#pragma once
#include <initializer_list>
#include <vector>

#include "TPrefConventions.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/MaskEdit.h"
#include "vcl/Spin.h"
#include "vcl/StdCtrls.h"

class TfrmPref;

// The conventions dialog "Соглашения" of a table: sets the conventions of a new party (party
// state 4), accepts those the server sent (state 3), or shows them read-only. Its controls stand
// for the fields of the table's conventions record.
class TfrmConvention : public TForm {
public:
    explicit TfrmConvention(TfrmPref* AOwner);

    TGroupBox* gbKind;
    TRadioButton* rbSochi;
    TRadioButton* rbPiter;
    TRadioButton* rbRostov;
    TRadioButton* rbSelect;
    TPageControl* PageControl1;
    TTabSheet* tsCommon;
    TTabSheet* tsGame;
    TTabSheet* tsWhists;
    TTabSheet* tsPasses;
    TRadioButton* rbColPlayer_2;
    TRadioButton* rbColPlayer_3;
    TRadioButton* rbColPlayer_4;
    TRadioButton* rbPool;
    TRadioButton* rbTimeLimit;
    TRadioButton* rbTimeFinish;
    TMaskEdit* mPartyLimit;
    TSpinButton* CSpinButton1;
    TLabel* lTypeHint;
    TLabel* lTimeHint;
    TLabel* lLocalTime;
    TCheckBox* m_MinRatingEdit;
    TMaskEdit* m_MinRating;
    TRadioButton* rbFirstMove_InLight;
    TRadioButton* rbFirstMove_InDark;
    TRadioButton* rbEndBullet_when_all;
    TRadioButton* rbEndBullet_when_first;
    TRadioButton* rbMiserWithout_NotSuch;
    TRadioButton* rdMiserWithoutDown_9;
    TRadioButton* rbJumpInTrading_yes;
    TRadioButton* rbJumpInTrading_no;
    TRadioButton* rbToMountain_1x;
    TRadioButton* rbToMountain_2x;
    TRadioButton* rbConsolation_no;
    TRadioButton* rbConsolation_val_game;
    TRadioButton* rbConsolation_2val_game;
    TRadioButton* rbConsolation_10vist;
    TRadioButton* rb6sStalin_yes;
    TRadioButton* rb6sStalin_no;
    TRadioButton* rbResponcible_second;
    TRadioButton* rbResponcible_both;
    TRadioButton* rbVistPasHalfvist_yes;
    TRadioButton* rbVistPasHalfvist_no;
    TRadioButton* rbTotus_vist;
    TRadioButton* rbTotus_Check;
    TRadioButton* rbGoRemize_yes;
    TRadioButton* rbGoRemize_no;
    TRadioButton* rbGentelmanWhist;
    TRadioButton* rbNoGentelmanWhist;
    TRadioButton* rbTypeVist_responsible;
    TRadioButton* rbTypeVist_halfresponcible;
    TRadioButton* rbMoveIntoBuying_yes;
    TRadioButton* rbMoveIntoBuying_no;
    TRadioButton* rbTrasition_3in_one;
    TRadioButton* rbTransition_slide;
    TRadioButton* rbForTrics_5vist;
    TRadioButton* rbForTrics_x1mount;
    TRadioButton* rbForTrics_x2mount;
    TRadioButton* rbOutPases_6_6_6;
    TRadioButton* rbOutPases_6_7_7;
    TRadioButton* rbOutPases_6_7_8_8;
    TRadioButton* rbOutPases_6_7_83_6;
    TRadioButton* rbOutPases_6_7_8_9;
    TRadioButton* rbCost_1_1_1;
    TRadioButton* rbCost_1_2_3_3_3_1;
    TRadioButton* rbCost_1_2_4_4;
    TRadioButton* rbCost_1_2_3_4_4;
    TRadioButton* rbCost_1_2_4_8;
    TBevel* Bevel1;
    TButton* bOK;
    TButton* Button2;
    TTimer* m_ButtonTimer;

    // Set while the controls are filled from a record: the variant buttons then leave it alone.
    bool Loading = false;
    // Set when the table made the dialog its child window; clear when it stands on its own.
    bool Embedded = false;

    void ShowConventions(const TPrefConventions& conventions);
    void StoreConventions(TPrefConventions& conventions);
    void SendConventions(const TPrefConventions& conventions);
    // Group 2: the limit controls; 0: the limit controls, bOK and the rule controls; 1: the rule
    // controls.
    void EnableControls(bool enabled, int group);
    void EnableButtons();
    // With a button: its caption counts the milliseconds down, and at 0 the button is clicked.
    // Without one: the countdown ends and the caption comes back.
    void StartButtonCountdown(TButton* button, int milliseconds);
    int CountdownLeft() const { return remaining_; }

    void bOKClick(TObject* Sender);
    void Button2Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void rbSochiClick(TObject* Sender);
    void rbPiterClick(TObject* Sender);
    void rbRostovClick(TObject* Sender);
    void rbSelectClick(TObject* Sender);
    void rbPoolClick(TObject* Sender);
    void rbTimeLimitClick(TObject* Sender);
    void rbTimeFinishClick(TObject* Sender);
    void CSpinButton1UpClick(TObject* Sender);
    void CSpinButton1DownClick(TObject* Sender);
    void mPartyLimitExit(TObject* Sender);
    void mPartyLimitKeyPress(TObject* Sender, char& Key);
    void m_MinRatingExit(TObject* Sender);
    void m_MinRatingEditClick(TObject* Sender);
    void m_ButtonTimerTimer(TObject* Sender);

private:
    // The radio buttons of one rule and the code each stands for. A rule written from one button
    // (decider) takes that button's code when it is checked and the other's when not.
    struct TRuleGroup {
        TPrefConventions::TKey key;
        std::vector<std::pair<TRadioButton*, unsigned char>> buttons;
        TRadioButton* decider;
    };

    void BuildKinds();
    void BuildCommon();
    void BuildGame();
    void BuildWhists();
    void BuildPasses();
    void BuildButtons();
    void AddRule(TGroupBox* group, TPrefConventions::TKey key, const std::vector<const char*>& names,
                 const std::vector<const char*>& captions, const std::vector<unsigned char>& codes, int decider = -1);
    // The buttons of the rules from the first one on, into the fields in their order.
    void TakeButtons(size_t firstRule, std::initializer_list<TRadioButton**> fields);
    std::vector<TControl*> LimitControls() const;
    std::vector<TControl*> RuleControls() const;
    void ApplyPreset(void (TPrefConventions::*preset)());
    // Steps the party limit by 5 (up) or -5.
    void StepPartyLimit(int step);
    void ShowEndTime(long seconds);

    TfrmPref* table_;
    std::vector<TRuleGroup> rules_;
    TButton* countdownButton_ = nullptr;
    AnsiString savedCaption_;
    int remaining_ = 0;
};
