/*
 * Builds, in code, the dialog a player uses to leave a game: five option buttons and a penalty box
 * whose enabled states follow the allowed quit flags, three action buttons, and a grid of the
 * players' answers. Setup parses the allowed flags and can show or hide the grid. OK sends the
 * chosen flags, and Refuse an empty set, to the owning game as a QUIT command. The mode methods
 * only pick the enabled buttons and the question line. Closing hides the dialog instead of freeing
 * it, so one instance can be shown again.
 */
#include "UfrmQuit.h"

#include <memory>
#include <type_traits>

#include "TCustomGame/TCustomGame.h"
#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"

namespace {

const int kClientWidth = 330;
const int kOptionTop = 28;
const int kOptionStep = 20;
const int kButtonTop = 154;
const int kBevelTop = 184;
const int kGridHeight = 84;
const int kRowHeight = 15;
const int kFirstColumnWidth = 113;
const COLORREF kIconKey = RGB(255, 0, 255);

// Lets a unique_ptr own an HBITMAP and delete it with DeleteObject.
struct TBitmapDelete {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using TBitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, TBitmapDelete>;

}

TfrmQuit::TfrmQuit(TComponent* AOwner) : TForm(AOwner)
{
    SetCaption("Выход");
    SetBorderStyle(bsDialog);
    SetBorderIcons(biSystemMenu);
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    // The client height is the bevel's top 184, its height 2, a gap of 6, the grid's 84 and 6
    // below it: 282.
    SetClientSize(kClientWidth, kBevelTop + 2 + 6 + kGridHeight + 6);

    lQuest = new TLabel(this);
    lQuest->Name = "lQuest";
    lQuest->SetParent(this);
    lQuest->SetAutoSize(false);
    lQuest->SetBounds(8, 6, kClientWidth - 16, 16);

    // Options sit 20 apart from 28, at 28, 48, 68, 88 and 108; each label to the right names the
    // flag's grid column.
    rbDefer = MakeOption("rbDefer", "&Отложить игру", "(ОИ)", kOptionTop, Label1);
    rbReplace = MakeOption("rbReplace", "Замена игрока", "(ЗИ)", kOptionTop + kOptionStep, Label2);
    rbCalculateCurrent =
        MakeOption("rbCalculateCurrent", "Расчитать текущим кругом", "(РТ)", kOptionTop + 2 * kOptionStep, Label3);
    rbEnd = MakeOption("rbEnd", "Расчитать немедленно", "(РН)", kOptionTop + 3 * kOptionStep, Label4);
    rbWait = MakeOption("rbWait", "Подождать игрока(ов)", "(ПИ)", kOptionTop + 4 * kOptionStep, Label5);
    rbReplace->OnClick = TNotifyEvent(this, &TfrmQuit::rbReplaceClick);
    rbEnd->OnClick = TNotifyEvent(this, &TfrmQuit::rbEndClick);
    rbWait->OnClick = TNotifyEvent(this, &TfrmQuit::rbWaitClick);

    cbPenalti = new TCheckBox(this);
    cbPenalti->Name = "cbPenalti";
    cbPenalti->SetParent(this);
    // The penalty box follows as a sixth row at 128; like the options, it starts disabled until
    // flags arrive.
    cbPenalti->SetBounds(12, kOptionTop + 5 * kOptionStep, 230, 17);
    cbPenalti->SetCaption("Штрафовать  игрока(ов)");
    cbPenalti->SetEnabled(false);
    Label6 = new TLabel(this);
    Label6->Name = "Label6";
    Label6->SetParent(this);
    Label6->SetBounds(280, kOptionTop + 5 * kOptionStep + 2, 40, 13);
    Label6->SetCaption("(ШИ)");

    // Buttons are 75 wide and 4 apart, at 6, 85 and 164; the statistics button then runs from 243
    // to 324.
    bOK = MakeButton("bOK", "OK", 6);
    bOK->OnClick = TNotifyEvent(this, &TfrmQuit::bOKClick);
    bDontAgree = MakeButton("bDontAgree", "Отклонить", 85);
    bDontAgree->OnClick = TNotifyEvent(this, &TfrmQuit::bDontAgreeClick);
    bClose = MakeButton("bClose", "Отмена", 164);
    bClose->OnClick = TNotifyEvent(this, &TfrmQuit::bCloseClick);
    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->Name = "SpeedButton1";
    SpeedButton1->SetParent(this);
    SpeedButton1->SetBounds(243, kButtonTop, 81, 25);
    SpeedButton1->SetCaption("Статистика");
    SpeedButton1->OnClick = TNotifyEvent(this, &TfrmQuit::SpeedButton1Click);

    Bevel1 = new TBevel(this);
    Bevel1->Name = "Bevel1";
    Bevel1->SetParent(this);
    Bevel1->SetShape(bsTopLine);
    Bevel1->SetBounds(2, kBevelTop, kClientWidth - 4, 2);

    ilStatus = new TImageList(this, 13, 13);
    LoadIcons();

    grid = new TUserGrid(this, ilStatus);
    grid->Name = "grid";
    grid->SetParent(this);
    // The grid starts 6 below the bevel, at 192.
    grid->SetBounds(2, Bevel1->Top() + Bevel1->Height() + 6, Bevel1->Width() - 3, kGridHeight);
    grid->SetColCount(8);
    grid->SetRowCount(5);
    grid->SetDefaultRowHeight(kRowHeight);
    grid->SetFixedCols(0);
    grid->SetScrollBars(ssNone);
    grid->SetOptions(goVertLine | goHorzLine | goRowSelect);
    // The seven flag columns get (330 - 100) / 8 = 28 each and the name column 113, for 309 in
    // all.
    grid->SetDefaultColWidth((ClientWidth() - 100) / 8);
    grid->SetColWidths(0, kFirstColumnWidth);
    // The button's down state shows that the grid is visible; SetStatisticsVisible keeps the two
    // in step.
    SpeedButton1->SetDown(true);

    SetProposalButtons();
    OnClose = TCloseEvent(this, &TfrmQuit::FormClose);
    OnShow = TNotifyEvent(this, &TfrmQuit::FormShow);
    OnActivate = TNotifyEvent(this, &TfrmQuit::FormActivate);
}

TRadioButton* TfrmQuit::MakeOption(const char* name, const char* caption, const char* label, int top,
                                   TLabel*& labelField)
{
    auto* option = new TRadioButton(this);
    option->Name = name;
    option->SetParent(this);
    option->SetBounds(12, top, 230, 17);
    option->SetCaption(caption);
    option->SetEnabled(false);
    labelField = new TLabel(this);
    labelField->SetParent(this);
    labelField->SetBounds(280, top + 2, 40, 13);
    labelField->SetCaption(label);
    return option;
}

TButton* TfrmQuit::MakeButton(const char* name, const char* caption, int left)
{
    auto* button = new TButton(this);
    button->Name = name;
    button->SetParent(this);
    button->SetBounds(left, kButtonTop, 75, 25);
    button->SetCaption(caption);
    return button;
}

void TfrmQuit::LoadIcons()
{
    for (int i = 0; i < kIconCount; ++i) {
        // A device-dependent copy: the image list keeps the screen's format.
        const TBitmapHandle picture(static_cast<HBITMAP>(
            LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(kIconBase + i), IMAGE_BITMAP, 0, 0, 0)));
        // A bitmap that fails to load is skipped, so the ones after it take lower list indexes;
        // pixels of kIconKey become transparent, and the handle is deleted when picture leaves
        // scope.
        if (picture)
            ilStatus->AddMasked(picture.get(), kIconKey);
    }
}

void TfrmQuit::Setup(const bcbAnsiString& allowedText, int gridMode)
{
    // An empty text keeps the current options.
    if (!allowedText.IsEmpty()) {
        SetAllowedSuffix(allowedText);
        UpdateOptions();
    }
    // Mode 0 shows the grid, 1 hides it, and any other leaves it as it is.
    if (gridMode == 0 || gridMode == 1)
        SetStatisticsVisible(false, gridMode == 0);
}

void TfrmQuit::SetAllowedSuffix(const bcbAnsiString& text)
{
    try {
        allowed.Parse(text);
    } catch (const TErrSuffix&) {
        // The previous options stay.
    }
}

void TfrmQuit::UpdateOptions()
{
    // Each option is enabled by its flag: defer 1, replace 2, calculate current 3, end 4, wait 5;
    // flag 6 allows the penalty.
    TRadioButton* const options[] = {rbDefer, rbReplace, rbCalculateCurrent, rbEnd, rbWait};
    for (int i = 0; i < 5; ++i)
        options[i]->SetEnabled(allowed.Test(i + 1));
    const bool penalty = allowed.Test(6);
    cbPenalti->SetEnabled(penalty);
    // The first enabled option is checked and ends the method; disabled ones before it are
    // unchecked. With flags 3 and 6, the first two are unchecked, calculate current is checked,
    // and the penalty box is disabled because that option is neither replace nor end.
    for (TRadioButton* option : options) {
        if (!option->Enabled()) {
            option->SetChecked(false);
            continue;
        }
        option->SetChecked(true);
        if (penalty)
            cbPenalti->SetEnabled(option == rbReplace || option == rbEnd);
        return;
    }
    // Reached only when no option is enabled.
    cbPenalti->SetChecked(cbPenalti->Enabled());
}

void TfrmQuit::GetChosenSuffix(TQuitSuffix& suffix)
{
    TRadioButton* const options[] = {rbDefer, rbReplace, rbCalculateCurrent, rbEnd, rbWait};
    // Flags are added to the given suffix without clearing it, so the caller passes an empty one:
    // replace with penalty gives flags 2 and 6.
    for (int i = 0; i < 5; ++i)
        if (options[i]->Checked())
            suffix.Set(i + 1);
    if (cbPenalti->Checked())
        suffix.Set(6);
}

void TfrmQuit::SetButtons(bool cancel, bool ok, bool refuse)
{
    bClose->SetEnabled(cancel);
    bOK->SetEnabled(ok);
    bDontAgree->SetEnabled(refuse);
}

void TfrmQuit::SetProposalMode()
{
    question = "Ваше предложение о партии: ";
    lQuest->SetCaption(question.CStr());
    // Only this mode sets the question; the answer and info modes show whatever question holds.
    mode = 0;
    SetProposalButtons();
}

void TfrmQuit::SetProposalButtons()
{
    SetButtons(true, true, false);
}

void TfrmQuit::SetAnswerMode()
{
    SetButtons(false, true, true);
    lQuest->SetCaption(question.CStr());
}

void TfrmQuit::SetInfoMode()
{
    SetButtons(false, true, false);
    lQuest->SetCaption(question.CStr());
}

void TfrmQuit::SetObserverMode()
{
    SetProposalButtons();
    lQuest->SetCaption("Вы наблюдатель, поэтому можете только закрыть");
}

void TfrmQuit::SetStatisticsVisible(bool toggle, bool visible)
{
    RECT window{};
    // The window's screen corner is read before the resize, so the dialog keeps its place.
    if (!GetWindowRect(Handle(), &window))
        return;
    auto* owner = dynamic_cast<TWinControl*>(Owner());
    if (!owner) {
        ShowMessageBox(Handle(), "Method: TfrmQuit::SpeedButton1Click:\ndynamic_cast<>() failed", "Error",
                       MB_OK | MB_ICONERROR);
        return;
    }
    // The corner is converted into the owner's client coordinates before SetBounds uses it.
    POINT corner{window.left, window.top};
    // Clearing the error first makes GetLastError report only this call's failure.
    SetLastError(0);
    if (!ScreenToClient(owner->Handle(), &corner)) {
        const AnsiString text =
            "Method: TfrmQuit::SpeedButton1Click:\nGet handle failed\nWinErrorCode:" + IntToStr(int(GetLastError()));
        ShowMessageBox(Handle(), text.c_str(), "Error", MB_OK | MB_ICONERROR);
        return;
    }
    grid->SetVisible(toggle ? !grid->Visible() : visible);
    // A visible grid gives a height of 192 + 84 + 28 = 304; a hidden one gives 192 + 24 = 216,
    // cutting the window just below the bevel.
    const int height = grid->Visible() ? grid->Top() + grid->Height() + 28 : grid->Top() + 24;
    SetBounds(corner.x, corner.y, window.right - window.left, height);
    SpeedButton1->SetDown(grid->Visible());
}

void TfrmQuit::SendAnswer(const TQuitSuffix& suffix)
{
    // Nothing is sent when the owner is not a game.
    if (auto* game = dynamic_cast<TCustomGame*>(Owner()))
        game->SendCommand(bcbAnsiString("QUIT ") + suffix.ToText());
}

void TfrmQuit::bOKClick(TObject*)
{
    TQuitSuffix suffix;
    GetChosenSuffix(suffix);
    SendAnswer(suffix);
}

void TfrmQuit::bDontAgreeClick(TObject*)
{
    // An empty suffix is the refusal.
    SendAnswer(TQuitSuffix());
}

void TfrmQuit::bCloseClick(TObject*)
{
    Close();
}

void TfrmQuit::FormClose(TObject*, TCloseAction& Action)
{
    // In mode 3 the dialog cannot be closed; otherwise it is hidden and kept.
    Action = mode == 3 ? caNone : caHide;
}

void TfrmQuit::rbReplaceClick(TObject*)
{
    // Replace may carry a penalty, so the box is enabled when flag 6 is allowed; this handler
    // never disables it.
    if (allowed.Test(6))
        cbPenalti->SetEnabled(true);
}

void TfrmQuit::rbEndClick(TObject*)
{
    // As for replace: end enables the penalty box only when flag 6 is allowed.
    if (allowed.Test(6))
        cbPenalti->SetEnabled(true);
}

void TfrmQuit::rbWaitClick(TObject*)
{
    // Wait sets the box to whether the penalty flag is allowed.
    cbPenalti->SetEnabled(allowed.Test(6));
}

void TfrmQuit::SpeedButton1Click(TObject*)
{
    // Flips the grid's visibility and resizes the window to match.
    SetStatisticsVisible(true, false);
}

void TfrmQuit::FormShow(TObject*) {}

void TfrmQuit::FormActivate(TObject*) {}
