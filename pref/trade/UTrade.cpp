/*
 * Builds the bidding dialog in code and turns its buttons into bid words. The 25 contract buttons
 * are kept by index level * 5 + suit, and bids_ adds the pass button and SpeedButton22 after them;
 * BidWord, ContractIndex and the enabling methods all use that order. A click goes through Choose,
 * which hands the word to BidClosure once and closes the dialog to be freed, and FormClose then
 * calls CloseClosure.
 */
#include "UTrade.h"

#include <cstring>

#include "PrefExcept.h"
#include "vcl/SysUtils.h"

namespace {

const char kSuitLetters[] = "SCDHN";
const char* const kLevelTexts[] = {"6", "7", "8", "9", "10"};
// The design names of the contract buttons, by level index and suit index.
const int kContractNames[5][5] = {
    {1, 9, 17, 25, 13}, {2, 10, 18, 26, 14}, {3, 11, 19, 27, 15}, {4, 12, 20, 28, 16}, {5, 6, 7, 8, 21}};
// Buttons 41 px wide on a 40 px step overlap by 1 px, so five columns fill the 201 px width; rows
// 25 high on a 24 px step end at 121, under the bevel at 120.
const int kButtonWidth = 41;
const int kButtonHeight = 25;
const int kColumnStep = 40;
const int kRowStep = 24;

[[noreturn]] void BadWord(char c)
{
    // A zero character adds nothing to the message, as happens for an empty word.
    throw Pref_GetBadGameNominal(bcbAnsiString("Не верное минимальное значение в торговли: ") +
                                 (c ? bcbAnsiString(c) : bcbAnsiString()));
}

}

TfrmTrade::TfrmTrade(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Торговля");
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(0);
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    SetClientSize(201, 184);

    for (int level = 0; level < 5; ++level)
        for (int suit = 0; suit < 5; ++suit)
            MakeContractButton(level, suit);

    Bevel1 = new TBevel(this);
    Bevel1->Name = "Bevel1";
    Bevel1->SetParent(this);
    Bevel1->SetStyle(bsRaised);
    Bevel1->SetBounds(0, 120, 201, 15);

    SpeedButton33 = MakeButton("SpeedButton33", 0, 135, 121, "Пас");
    SpeedButton33->SetCursor(crHandPoint);
    SpeedButton33->OnClick = TNotifyEvent(this, &TfrmTrade::ButtonClick);
    SpeedButton34 = MakeButton("SpeedButton34", 120, 135, 81, "Мизер");
    SpeedButton34->SetCursor(crHandPoint);
    SpeedButton34->OnClick = TNotifyEvent(this, &TfrmTrade::ButtonMiser);
    SpeedButton22 = MakeButton("SpeedButton22", 0, 159, 201, "Уйду без трех");
    SpeedButton22->SetEnabled(false);
    SpeedButton22->OnClick = TNotifyEvent(this, &TfrmTrade::SpeedButton22Click);

    OnClose = TCloseEvent(this, &TfrmTrade::FormClose);
    // The list is needed before the dialog is first shown.
    FormCreate(this);
}

TSpeedButton* TfrmTrade::MakeButton(const char* name, int left, int top, int width, const AnsiString& caption)
{
    auto* button = new TSpeedButton(this);
    button->Name = name;
    button->SetParent(this);
    button->SetBounds(left, top, width, kButtonHeight);
    button->SetCaption(caption);
    return button;
}

void TfrmTrade::MakeContractButton(int level, int suit)
{
    // Name from the design table: level 1 with suit 2 gives SpeedButton18.
    const AnsiString name = "SpeedButton" + IntToStr(kContractNames[level][suit]);
    TSpeedButton* button = MakeButton(name.c_str(), suit * kColumnStep, level * kRowStep, kButtonWidth,
                                      suit == 4 ? AnsiString(kLevelTexts[level]) + " БК" : kLevelTexts[level]);
    button->SetParentFont(false);
    button->Font()->SetName("MS Sans Serif");
    if (suit == 4) {
        button->Font()->SetSize(8);
        button->Font()->SetStyle(fsBold);
    } else {
        button->Font()->SetSize(9);
        if (suit == 2 || suit == 3)
            button->Font()->SetColor(clRed);
        try {
            button->Glyph()->LoadFromResourceID(ModuleInstance(), kSuitGlyphBase + suit);
            // The picture holds two images, and the second one is shown while the button is
            // disabled.
            button->SetNumGlyphs(2);
            button->SetLayout(blGlyphRight);
        } catch (const Exception&) {
            // Without its picture the button shows the level alone.
        }
    }
    button->OnClick = TNotifyEvent(this, &TfrmTrade::ButtonClick);
    contracts_[level * 5 + suit] = button;
}

void TfrmTrade::FormCreate(TObject*)
{
    // Contracts come at 0 to 24, then pass, then SpeedButton22; BidWord converts an index into
    // this list.
    bids_.assign(contracts_, contracts_ + kContracts);
    bids_.push_back(SpeedButton33);
    bids_.push_back(SpeedButton22);
}

bcbAnsiString TfrmTrade::BidWord(int index)
{
    if (index == kPass)
        return "P";
    if (index == kRemize)
        return "REMIZE";
    // Index 12 gives level 2 and suit 2, so "8" + "D" = "8D".
    return bcbAnsiString(kLevelTexts[index / 5]) + bcbAnsiString(kSuitLetters[index % 5]);
}

void TfrmTrade::EnableAllBids(bool enabled)
{
    for (TSpeedButton* button : bids_)
        button->SetEnabled(enabled);
}

int TfrmTrade::ContractIndex(const bcbAnsiString& word)
{
    const char first = word.IsEmpty() ? '\0' : word[0];
    int level = 0;
    switch (first) {
    case '6': level = 0; break;
    case '7': level = 1; break;
    case '8': level = 2; break;
    case '9': level = 3; break;
    case '1': level = 4; break;
    default: BadWord(first);
    }
    // Only the level "10" takes two characters, so its suit letter comes third: "10H" gives 4 * 5
    // + 3 = 23.
    const int letterAt = level == 4 ? 2 : 1;
    const char letter = word.Length() > letterAt ? word[letterAt] : '\0';
    // A zero letter is checked first, because strchr finds the terminating zero, which would pass
    // as suit 5.
    const char* found = letter ? std::strchr(kSuitLetters, letter) : nullptr;
    if (!found)
        BadWord(letter);
    return level * 5 + int(found - kSuitLetters);
}

void TfrmTrade::EnableBidsFrom(const bcbAnsiString& minimum)
{
    EnableAllBids(true);
    // Pass and SpeedButton22 are enabled too, and the miser button keeps its state; contracts
    // below the minimum go off, so "7D" is index 7 and disables 0 to 6.
    const int from = ContractIndex(minimum);
    for (int i = 0; i < from; ++i)
        bids_[i]->SetEnabled(false);
}

void TfrmTrade::EnableBidOnly(const bcbAnsiString& word)
{
    EnableAllBids(false);
    // "M" offers only pass and miser.
    if (word == "M") {
        SpeedButton33->SetEnabled(true);
        EnableMiser();
        return;
    }
    bids_[ContractIndex(word)]->SetEnabled(true);
    SpeedButton33->SetEnabled(true);
}

void TfrmTrade::Choose(const bcbAnsiString& word)
{
    // Until the dialog is freed, a second click would answer twice.
    if (closeAction_ == caFree)
        return;
    BidClosure(word);
    // Set after the closure returns, so the guard and FormClose both see that a bid was given.
    closeAction_ = caFree;
    Close();
}

void TfrmTrade::ButtonClick(TObject* Sender)
{
    // The miser button is not in bids_; it has its own handler.
    for (int i = 0; i < kBidCount; ++i)
        if (bids_[i] == Sender) {
            Choose(BidWord(i));
            return;
        }
}

void TfrmTrade::ButtonMiser(TObject*)
{
    Choose("M");
}

void TfrmTrade::SpeedButton22Click(TObject*)
{
    Choose("REMIZE");
}

void TfrmTrade::FormClose(TObject*, TCloseAction& Action)
{
    // CloseClosure runs only when a bid was chosen; the close action itself comes from
    // closeAction_.
    if (closeAction_ == caFree)
        CloseClosure(this);
    Action = closeAction_;
}
