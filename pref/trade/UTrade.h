#pragma once
#include <vector>

#include "bcbAnsiString/bcbAnsiString.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

// The bidding dialog: 25 contracts, "Пас", "Мизер" and "Уйду без трех". A choice hands its bid
// word to the bid closure and frees the dialog; nothing else closes it.
class TfrmTrade : public TForm {
public:
    // Bid order: level index (6 to 10) × 5 + suit index (spades, clubs, diamonds, hearts, no
    // trump); then "Пас" and "Уйду без трех".
    static constexpr int kContracts = 25;
    static constexpr int kPass = 25;
    static constexpr int kRemize = 26;
    static constexpr int kBidCount = 27;
    // The suit glyphs among the module's BITMAP resources: spades, clubs, diamonds, hearts.
    static constexpr int kSuitGlyphBase = 301;

    explicit TfrmTrade(TComponent* AOwner);

    TBevel* Bevel1;
    TSpeedButton* SpeedButton33;
    TSpeedButton* SpeedButton34;
    TSpeedButton* SpeedButton22;
    // Called with the chosen bid word.
    TClosure<const bcbAnsiString&> BidClosure;
    // Called with the dialog when a choice frees it.
    TNotifyEvent CloseClosure;

    // The 27 buttons in bid order.
    const std::vector<TSpeedButton*>& Bids() const { return bids_; }
    // The word a button of the list gives: "6S" ... "10N", "P", "REMIZE".
    static bcbAnsiString BidWord(int index);

    void FormCreate(TObject* Sender);
    void EnableAllBids(bool enabled);
    // Every contract from the minimum up, "Пас" and "Уйду без трех"; Pref_GetBadGameNominal
    // for a word that does not parse.
    void EnableBidsFrom(const bcbAnsiString& minimum);
    // Only that contract and "Пас"; for "M" only "Пас" and "Мизер".
    void EnableBidOnly(const bcbAnsiString& word);
    void EnableMiser() { SpeedButton34->SetEnabled(true); }
    void DisableMiser() { SpeedButton34->SetEnabled(false); }
    void DisablePass() { SpeedButton33->SetEnabled(false); }
    void DisableRemize() { SpeedButton22->SetEnabled(false); }

    void ButtonClick(TObject* Sender);
    void ButtonMiser(TObject* Sender);
    void SpeedButton22Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    void MakeContractButton(int level, int suit);
    TSpeedButton* MakeButton(const char* name, int left, int top, int width, const AnsiString& caption);
    // The list index of a bid word's contract; Pref_GetBadGameNominal when it does not parse.
    static int ContractIndex(const bcbAnsiString& word);
    void Choose(const bcbAnsiString& word);

    TCloseAction closeAction_ = caNone;
    // Indexed by list position while the form is built; FormCreate puts them in the list.
    TSpeedButton* contracts_[kContracts] = {};
    std::vector<TSpeedButton*> bids_;
};
