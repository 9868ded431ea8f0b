// The conventions dialog: the record shown and stored, the limits, the countdown and the buttons.
#include "UConvention.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "TextScan/TextScan.h"
#include "TfrmPref.h"
#include "bcbAnsiString/StrUtils.h"

namespace {

// The pool mask takes up to three digits and the time mask an hh:mm text; the fields after the
// semicolons are the VCL mask's keep-literals flag and blank character.
const char kPoolMask[] = "!999;1; ";
const char kTimeMask[] = "!00:00;1;_";
// The most hours the time mask shows.
const int kMostHours = 99;
// Bounds the limit edit keeps: a pool of 5 to 999, and a time of 5 to 1440 minutes once the edit
// is left.
const int kPoolMin = 5;
const int kPoolMax = 999;
const int kTimeMin = 5;
const int kTimeMax = 1440;

// The C library's atol, kept within int.
int AtoL(const std::string& text)
{
    return static_cast<int>(ReadTextNumber(text).value);
}

// The hours and minutes of an "hh:mm" text, each read as atol reads it.
void SplitTime(const AnsiString& text, int& hours, int& minutes)
{
    // Text before the first colon is read as the hours and text after it as the minutes, so
    // "01:30" gives 1 and 30.
    const std::string& s = text.str();
    const size_t colon = s.find(':');
    hours = AtoL(s.substr(0, colon));
    minutes = colon == std::string::npos ? hours : AtoL(s.substr(colon + 1));
}

AnsiString HoursMinutes(int hours, int minutes)
{
    char text[32];
    // Zero-padded, so 1 hour and 5 minutes shows as "01:05", the form the time mask expects.
    std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    return text;
}

AnsiString MinutesText(int minutes)
{
    return AnsiString(FormatMinutesSeconds(static_cast<unsigned>(minutes)).CStr());
}

// The whole text as a decimal integer of int's range.
bool WholeNumber(const AnsiString& text, int& value)
{
    // The text is trimmed first, then rejected when it has no digits, was clamped to fit, or
    // leaves characters unread: " 42 " gives 42, while "42a" fails.
    const std::string s = Trim(text).str();
    const TTextNumber number = ReadTextNumber(s);
    if (!number.digits || number.clamped || number.length != s.size())
        return false;
    value = static_cast<int>(number.value);
    return true;
}

// A rating as the edit shows it: truncated toward zero, within int's range.
int ShownRating(float rating)
{
    // Truncated toward zero, so -12.7 shows as -12; NaN shows as 0, and values past int's range
    // show as its limits.
    const double whole = std::trunc(rating);
    if (std::isnan(whole))
        return 0;
    if (whole >= INT_MAX)
        return INT_MAX;
    if (whole <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(whole);
}

}

void TfrmConvention::ShowConventions(const TPrefConventions& conventions)
{
    // Loading is set while the kind button is clicked, so the preset handler only locks the rule
    // controls; it neither rewrites the table's record nor calls back into this method.
    Loading = true;
    TRadioButton* kinds[] = {rbSochi, rbPiter, rbRostov, rbSelect};
    const unsigned char kind = conventions.rules[TPrefConventions::ckPlayKind];
    // A kind code of 4 or more checks no kind button.
    if (kind < 4) {
        kinds[kind]->SetChecked(true);
        kinds[kind]->Click();
    }
    Loading = false;

    TRadioButton* counts[] = {rbColPlayer_2, rbColPlayer_3, rbColPlayer_4};
    const int players = conventions.GetPlayers();
    // One count button is checked when the record holds 2, 3 or 4 players; any other count clears
    // all three.
    for (int i = 0; i < 3; ++i)
        counts[i]->SetChecked(players == i + 2);

    // Each mode first runs its button's handler to set the edit mask and hint labels, and only
    // then writes the stored value, which the handler's default text would otherwise replace.
    switch (conventions.partyEndMode) {
    case 0:
        rbPool->SetChecked(true);
        rbPoolClick(rbPool);
        mPartyLimit->SetText(IntToStr(conventions.GetPartyEndValue()));
        break;
    case 1:
        rbTimeLimit->SetChecked(true);
        rbTimeLimitClick(rbTimeLimit);
        mPartyLimit->SetText(MinutesText(conventions.GetPartyEndValue()));
        break;
    case 2:
        rbTimeFinish->SetChecked(true);
        rbTimeFinishClick(rbTimeFinish);
        mPartyLimit->SetText(MinutesText(conventions.GetPartyEndValue()));
        // Refreshes the shown end time from the value just written.
        mPartyLimitExit(mPartyLimit);
        break;
    default:
        break;
    }

    // The checkbox handler runs before the text is set, so the edit's enabled state follows the
    // box; outside states 3 and 4 the stored rating is shown but cannot be edited.
    if (conventions.minRatingSet) {
        m_MinRatingEdit->SetChecked(true);
        m_MinRatingEditClick(m_MinRatingEdit);
        m_MinRating->SetText(IntToStr(ShownRating(conventions.minRating)));
        if (!table_->m_State.Is(3) && !table_->m_State.Is(4))
            m_MinRating->SetEnabled(false);
    } else {
        m_MinRatingEdit->SetChecked(false);
        m_MinRatingEditClick(m_MinRatingEdit);
        m_MinRating->SetText("-1000");
    }

    // Each rule checks its first button whose code equals the stored one; a code no button stands
    // for leaves the group as it was.
    for (const TRuleGroup& rule : rules_)
        for (const auto& button : rule.buttons)
            if (button.second == conventions.rules[rule.key]) {
                button.first->SetChecked(true);
                break;
            }
    // Every code but 1 means "2х".
    if (conventions.rules[TPrefConventions::ckUndertakeCoeff] != 1)
        rbToMountain_2x->SetChecked(true);
}

void TfrmConvention::StoreConventions(TPrefConventions& conventions)
{
    // Passes-no-tricks is written as 1 whatever the controls show.
    conventions.SetPassesNoTricks(1);
    conventions.SetPlayers(rbColPlayer_3->Checked() ? 3 : 4);

    if (rbPool->Checked()) {
        conventions.partyEndMode = 0;
        // A pool text such as "21" is stored as 21.
        conventions.SetPartyEndValue(AtoL(mPartyLimit->Text().str()));
    } else if (rbTimeLimit->Checked() || rbTimeFinish->Checked()) {
        conventions.partyEndMode = rbTimeLimit->Checked() ? 1 : 2;
        int hours = 0, minutes = 0;
        SplitTime(mPartyLimit->Text(), hours, minutes);
        // A time such as "01:30" is stored as 90 minutes.
        conventions.SetPartyEndValue(minutes + 60 * hours);
    }

    int rating = 0;
    // A rating is kept only when the box is checked and the text is a whole number; otherwise the
    // record is marked unset with -1000.
    if (m_MinRatingEdit->Checked() && WholeNumber(m_MinRating->Text(), rating)) {
        conventions.minRatingSet = true;
        conventions.minRating = static_cast<float>(rating);
    } else {
        conventions.minRatingSet = false;
        conventions.minRating = -1000.0f;
    }

    for (const TRuleGroup& rule : rules_) {
        // Each button is compared with the decider: with two buttons of codes 0 and 1 and the
        // first as decider, a checked decider stores 0 and an unchecked one stores 1.
        if (rule.decider) {
            for (const auto& button : rule.buttons)
                if ((button.first == rule.decider) == rule.decider->Checked())
                    conventions.rules[rule.key] = button.second;
            continue;
        }
        // Otherwise the checked button's code is stored; with none checked the record keeps its
        // previous code.
        for (const auto& button : rule.buttons)
            if (button.first->Checked())
                conventions.rules[rule.key] = button.second;
    }
}

void TfrmConvention::SendConventions(const TPrefConventions& conventions)
{
    // Each line of the record's block goes to the server as its own command, in the order
    // BlockLines gives them.
    for (const bcbAnsiString& line : conventions.BlockLines())
        table_->SendCommand(line);
}

// Group 2 affects only the limit controls, 1 only the rule controls, and 0 both plus bOK; any
// other group changes nothing except the rating rule below.
void TfrmConvention::EnableControls(bool enabled, int group)
{
    std::vector<TControl*> controls;
    if (group == 0 || group == 2)
        controls = LimitControls();
    if (group == 0)
        controls.push_back(bOK);
    if (group == 0 || group == 1)
        for (TControl* control : RuleControls())
            controls.push_back(control);
    for (TControl* control : controls)
        control->SetEnabled(enabled);
    // Enabling a group must not free the rating edit while its box is unchecked.
    if (m_MinRating->Enabled() && !m_MinRatingEdit->Checked())
        m_MinRating->SetEnabled(false);
}

void TfrmConvention::EnableButtons()
{
    bOK->SetEnabled(true);
    Button2->SetEnabled(true);
}

void TfrmConvention::StartButtonCountdown(TButton* button, int milliseconds)
{
    // A countdown running gives its button its own caption back first.
    if (countdownButton_)
        countdownButton_->SetCaption(savedCaption_);
    // Passing nullptr stops the countdown: the timer is switched off and nothing is left.
    countdownButton_ = button;
    if (button) {
        savedCaption_ = button->Caption();
        remaining_ = milliseconds;
        // The timer ticks each second, and every tick subtracts its interval.
        m_ButtonTimer->SetInterval(1000);
        m_ButtonTimer->SetEnabled(true);
    } else {
        m_ButtonTimer->SetEnabled(false);
        remaining_ = 0;
    }
}

void TfrmConvention::m_ButtonTimerTimer(TObject*)
{
    if (!countdownButton_)
        return;
    // With 5000 ms the ticks leave 4000, 3000, 2000 and 1000, each shown in the caption; the fifth
    // tick reaches 0 and clicks the button.
    remaining_ -= static_cast<int>(m_ButtonTimer->Interval());
    if (remaining_ > 0) {
        countdownButton_->SetCaption(savedCaption_ + " (" +
                                     AnsiString(FormatMinutesSeconds(unsigned(remaining_ / 1000)).CStr()) + ")");
        return;
    }
    // The countdown is stopped and the caption restored before the click, so a handler that starts
    // or stops a countdown, as bOKClick does, finds none running.
    TButton* button = countdownButton_;
    StartButtonCountdown(nullptr, 0);
    button->Click();
}

void TfrmConvention::ApplyPreset(void (TPrefConventions::*preset)())
{
    // While ShowConventions is loading, the record is already right, so the preset is neither
    // applied nor shown again; the rule controls are locked either way because a preset fixes
    // them.
    if (!Loading) {
        (table_->m_Conventions.*preset)();
        ShowConventions(table_->m_Conventions);
    }
    EnableControls(false, 1);
}

void TfrmConvention::rbSochiClick(TObject*)
{
    ApplyPreset(&TPrefConventions::SetSochi);
}

void TfrmConvention::rbPiterClick(TObject*)
{
    ApplyPreset(&TPrefConventions::SetLeningrad);
}

void TfrmConvention::rbRostovClick(TObject*)
{
    ApplyPreset(&TPrefConventions::SetRostov);
}

void TfrmConvention::rbSelectClick(TObject*)
{
    // Free choice unlocks the rules only for a new party (state 4); in other states they stay as
    // they were.
    if (table_->m_State.Is(4))
        EnableControls(true, 1);
}

void TfrmConvention::rbPoolClick(TObject*)
{
    // The mask and the default of 21 are set first; ShowConventions then writes the stored value
    // over them.
    mPartyLimit->SetEditMask(kPoolMask);
    mPartyLimit->SetText("21");
    lTypeHint->SetCaption("");
    lTimeHint->SetVisible(false);
    lLocalTime->SetVisible(false);
}

void TfrmConvention::rbTimeLimitClick(TObject*)
{
    mPartyLimit->SetEditMask(kTimeMask);
    mPartyLimit->SetText("00:30");
    lTypeHint->SetCaption("Длительность [ЧЧ:ММ]");
    lTimeHint->SetVisible(false);
    lLocalTime->SetVisible(false);
}

void TfrmConvention::rbTimeFinishClick(TObject*)
{
    mPartyLimit->SetEditMask(kTimeMask);
    mPartyLimit->SetText("00:30");
    lTypeHint->SetCaption("Длительность [ЧЧ:ММ]");
    lTimeHint->SetVisible(true);
    lLocalTime->SetVisible(true);
    // The end-time label is shown and filled at once from the new default.
    mPartyLimitExit(mPartyLimit);
}

void TfrmConvention::ShowEndTime(long seconds)
{
    // Shown as the local time that many seconds from now.
    lLocalTime->SetCaption(AnsiString(FormatDateTime(std::time(nullptr) + seconds).CStr()));
}

void TfrmConvention::StepPartyLimit(int step)
{
    // The pool steps within 5 to 999: 997 up gives 999, and 7 down gives 5.
    if (rbPool->Checked()) {
        int value = AtoL(mPartyLimit->Text().str()) + step;
        if (value > kPoolMax)
            value = kPoolMax;
        if (value <= kPoolMin)
            value = kPoolMin;
        mPartyLimit->SetText(IntToStr(value));
        return;
    }
    if (!rbTimeLimit->Checked() && !rbTimeFinish->Checked())
        return;
    int hours = 0, minutes = 0;
    SplitTime(mPartyLimit->Text(), hours, minutes);
    // Minutes carry into hours: "00:55" up gives "01:00" and "01:00" down gives "00:55"; a step
    // below zero hours or past 99 hours changes nothing.
    minutes += step;
    if (minutes >= 60) {
        minutes -= 60;
        ++hours;
    } else if (minutes < 0) {
        if (hours <= 0)
            return;
        minutes += 60;
        --hours;
    }
    if (hours > kMostHours)
        return;
    mPartyLimit->SetText(HoursMinutes(hours, minutes));
    // The end-time label follows each step, counted from now.
    ShowEndTime((hours * 60L + minutes) * 60);
}

void TfrmConvention::CSpinButton1UpClick(TObject*)
{
    StepPartyLimit(5);
}

void TfrmConvention::CSpinButton1DownClick(TObject*)
{
    StepPartyLimit(-5);
}

void TfrmConvention::mPartyLimitExit(TObject*)
{
    // In end-by-time mode the label counts from the table's played time when it has one, and
    // otherwise from the typed duration.
    if (rbTimeFinish->Checked()) {
        int hours = 0, minutes = 0;
        SplitTime(mPartyLimit->Text(), hours, minutes);
        const int played = table_->GetPlayedTime();
        ShowEndTime(played != 0 ? played : (hours * 60L + minutes) * 60);
    }
    if (rbPool->Checked()) {
        const int value = AtoL(Trim(mPartyLimit->Text()).str());
        // Pool text is clamped: "1200" becomes 999 and "3" becomes 5.
        mPartyLimit->SetText(IntToStr(value >= 1000 ? kPoolMax : value >= kPoolMin ? value : kPoolMin));
        return;
    }
    if (!rbTimeLimit->Checked() && !rbTimeFinish->Checked())
        return;
    int hours = 0, minutes = 0;
    SplitTime(mPartyLimit->Text(), hours, minutes);
    // Minutes above 59 are dropped and the total is clamped to 5..1440: "00:03" becomes 5 minutes,
    // "25:00" becomes 1440 and "01:75" becomes 60; the text is rewritten only when something
    // changed.
    const bool badMinutes = minutes > 59;
    const int typed = hours * 60 + (badMinutes ? 0 : minutes);
    int total = typed;
    if (total <= 4)
        total = kTimeMin;
    else if (total > kTimeMax)
        total = kTimeMax;
    if (total != typed || badMinutes)
        mPartyLimit->SetText(MinutesText(total));
}

void TfrmConvention::mPartyLimitKeyPress(TObject*, char& Key)
{
    // Enter applies the same normalisation as leaving the edit, and the key is cleared so the edit
    // does nothing more with it.
    if (Key == '\r') {
        mPartyLimitExit(mPartyLimit);
        Key = 0;
    }
}

void TfrmConvention::m_MinRatingExit(TObject*)
{
    int value = 0;
    // Any text that is not a whole number goes back to -1000.
    if (!WholeNumber(m_MinRating->Text(), value))
        m_MinRating->SetText("-1000");
}

void TfrmConvention::m_MinRatingEditClick(TObject*)
{
    m_MinRating->SetEnabled(m_MinRatingEdit->Checked());
}

void TfrmConvention::bOKClick(TObject*)
{
    // The controls are locked and the countdown stopped first, so nothing can change or resend the
    // record while it goes out.
    EnableControls(false, 0);
    StartButtonCountdown(nullptr, 0);
    TfrmPref& table = *table_;
    // In state 3 the server's conventions are only accepted; otherwise the controls are stored
    // into the table's record, sent, and a bullet is made for its player count. Both paths end in
    // state 5.
    if (table.m_State.Is(3)) {
        table.SendCommand("ACCEPT_CONVENTIONS");
        table.m_State.Set(5);
        table.SetStatusText("Ждем остальных игроков...");
        table.RefreshTrayIcon();
        table.ArrangeTable();
    } else {
        StoreConventions(table.m_Conventions);
        SendConventions(table.m_Conventions);
        table.ArrangeTable();
        table.m_State.Set(5);
        table.SetStatusText("Ждем остальных игроков...");
        table.RefreshTrayIcon();
        table.CreateBullet(table.m_Conventions.GetPlayers());
    }
    table.Show();
    // State 5 is set by now, so FormClose lets the dialog close.
    Close();
}

void TfrmConvention::Button2Click(TObject*)
{
    // In states 3 and 4, cancelling leaves the whole table, not just the dialog.
    if (table_->m_State.Is(3) || table_->m_State.Is(4))
        table_->mmQuitClick(this);
    else
        Close();
}

void TfrmConvention::FormClose(TObject*, TCloseAction& Action)
{
    // In states 3 and 4 the dialog stays open; otherwise the table forgets it and the dialog frees
    // itself.
    if (table_->m_State.Is(3) || table_->m_State.Is(4)) {
        Action = caNone;
        return;
    }
    if (table_->m_ConventionForm == this)
        table_->m_ConventionForm = nullptr;
    Action = caFree;
}
