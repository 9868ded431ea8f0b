// The conventions dialog: its controls.
#include "UConvention.h"

#include "TfrmPref.h"

namespace {

// Height of every radio button and check box.
const int kRadioHeight = 17;
// Vertical distance between buttons stacked in a narrow group.
const int kRadioStep = 16;
// Offset of the first button below a group's caption.
const int kGroupTop = 15;
// Groups at least this wide lay their buttons across.
const int kWideGroup = 200;
// Horizontal distance between buttons laid across; each button is 8 narrower than this.
const int kAcrossStep = 128;

// Creates a control that its owner frees along with the form and that its parent displays. Owner
// and parent differ for controls placed inside groups and sheets.
template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new T(owner);
    control->Name = name;
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

TGroupBox* MakeGroup(TComponent* owner, TWinControl* parent, const char* name, const char* caption, int left, int top,
                     int width, int height)
{
    // The controls made inside the group use it as their parent.
    auto* group = Make<TGroupBox>(owner, parent, name, left, top, width, height);
    group->SetCaption(caption);
    return group;
}

TTabSheet* MakeSheet(TComponent* owner, TPageControl* pages, const char* name, const char* caption)
{
    // Attaching the sheet to the page control makes it a tab; the tabs follow the order in which
    // the sheets are made.
    auto* sheet = new TTabSheet(owner);
    sheet->Name = name;
    sheet->SetPageControl(pages);
    sheet->SetCaption(caption);
    return sheet;
}

}

// The whole dialog is built in code, and the order matters. PageControl1 must exist before the
// sheets are built on it. Each sheet's builder reads rules_.size() before adding its rules, so
// TakeButtons maps only that sheet's buttons. tsCommon must exist before it is made the active
// page.
TfrmConvention::TfrmConvention(TfrmPref* AOwner) : TForm(AOwner), table_(AOwner)
{
    Name = "frmConvention";
    SetCaption("Соглашения");
    SetBorderStyle(bsToolWindow);
    SetBorderIcons(0);
    Font()->SetName("MS Sans Serif");
    Font()->SetSize(8);
    // Leaves room for the 281-wide groups at left 4 and for the buttons ending at 363.
    SetClientSize(289, 370);

    BuildKinds();
    // Fills the space between the kinds group, which ends at 48, and the bevel at 330.
    PageControl1 = Make<TPageControl>(this, this, "PageControl1", 4, 52, 281, 272);
    BuildCommon();
    BuildGame();
    BuildWhists();
    BuildPasses();
    // The common sheet opens first, whatever order the sheets were made in.
    PageControl1->SetActivePage(tsCommon);
    BuildButtons();
    OnClose = TCloseEvent(this, &TfrmConvention::FormClose);
}

void TfrmConvention::BuildKinds()
{
    gbKind = MakeGroup(this, this, "gbKind", "Разновидности", 4, 4, 281, 44);
    // The four kinds sit side by side in one row at top 20.
    rbSochi = Make<TRadioButton>(this, gbKind, "rbSochi", 6, 20, 52, kRadioHeight);
    rbSochi->SetCaption("Сочи");
    rbSochi->OnClick = TNotifyEvent(this, &TfrmConvention::rbSochiClick);
    rbPiter = Make<TRadioButton>(this, gbKind, "rbPiter", 60, 20, 58, kRadioHeight);
    rbPiter->SetCaption("Питер");
    rbPiter->OnClick = TNotifyEvent(this, &TfrmConvention::rbPiterClick);
    rbRostov = Make<TRadioButton>(this, gbKind, "rbRostov", 120, 20, 66, kRadioHeight);
    rbRostov->SetCaption("Ростов");
    rbRostov->OnClick = TNotifyEvent(this, &TfrmConvention::rbRostovClick);
    rbSelect = Make<TRadioButton>(this, gbKind, "rbSelect", 188, 20, 88, kRadioHeight);
    rbSelect->SetCaption("По выбору");
    rbSelect->OnClick = TNotifyEvent(this, &TfrmConvention::rbSelectClick);
}

void TfrmConvention::BuildCommon()
{
    tsCommon = MakeSheet(this, PageControl1, "tsCommon", "Общие");
    TGroupBox* players = MakeGroup(this, tsCommon, "gbPlayers", "Количество игроков", 4, 4, 265, 40);
    rbColPlayer_2 = Make<TRadioButton>(this, players, "rbColPlayer_2", 8, 17, 40, kRadioHeight);
    rbColPlayer_2->SetCaption("2");
    rbColPlayer_3 = Make<TRadioButton>(this, players, "rbColPlayer_3", 96, 17, 40, kRadioHeight);
    rbColPlayer_3->SetCaption("3");
    rbColPlayer_4 = Make<TRadioButton>(this, players, "rbColPlayer_4", 184, 17, 40, kRadioHeight);
    rbColPlayer_4->SetCaption("4");
    // All three player-count buttons start disabled.
    for (TRadioButton* button : {rbColPlayer_2, rbColPlayer_3, rbColPlayer_4})
        button->SetEnabled(false);

    TGroupBox* limit = MakeGroup(this, tsCommon, "gbLimit", "Ограничение", 4, 48, 265, 136);
    rbPool = Make<TRadioButton>(this, limit, "rbPool", 8, kGroupTop + 2, 180, kRadioHeight);
    rbPool->SetCaption("По длине пули");
    rbPool->OnClick = TNotifyEvent(this, &TfrmConvention::rbPoolClick);
    // Stacked with a step of kRadioStep plus 2, giving tops 17, 35 and 53.
    rbTimeLimit = Make<TRadioButton>(this, limit, "rbTimeLimit", 8, kGroupTop + 2 + kRadioStep + 2, 180, kRadioHeight);
    rbTimeLimit->SetCaption("По игровому времени");
    rbTimeLimit->OnClick = TNotifyEvent(this, &TfrmConvention::rbTimeLimitClick);
    rbTimeFinish = Make<TRadioButton>(this, limit, "rbTimeFinish", 8, kGroupTop + 2 + 2 * (kRadioStep + 2), 180,
                                      kRadioHeight);
    rbTimeFinish->SetCaption("По времени партии");
    rbTimeFinish->OnClick = TNotifyEvent(this, &TfrmConvention::rbTimeFinishClick);
    // Placed below the third radio button, which ends at 70.
    mPartyLimit = Make<TMaskEdit>(this, limit, "mPartyLimit", 8, 74, 49, 21);
    mPartyLimit->OnExit = TNotifyEvent(this, &TfrmConvention::mPartyLimitExit);
    mPartyLimit->OnKeyPress = TKeyPressEvent(this, &TfrmConvention::mPartyLimitKeyPress);
    // Sits just right of the 49-wide edit.
    CSpinButton1 = Make<TSpinButton>(this, limit, "CSpinButton1", 58, 74, 15, 21);
    CSpinButton1->OnUpClick = TNotifyEvent(this, &TfrmConvention::CSpinButton1UpClick);
    CSpinButton1->OnDownClick = TNotifyEvent(this, &TfrmConvention::CSpinButton1DownClick);
    lTypeHint = Make<TLabel>(this, limit, "lTypeHint", 80, 78, 170, 13);
    lTimeHint = Make<TLabel>(this, limit, "lTimeHint", 8, 100, 250, 13);
    lTimeHint->SetCaption("Локальное время окончания:");
    lLocalTime = Make<TLabel>(this, limit, "lLocalTime", 8, 116, 250, 13);
    // Both labels get their own red font instead of the form's, and start hidden.
    for (TLabel* label : {lTimeHint, lLocalTime}) {
        label->SetParentFont(false);
        label->Font()->SetName("MS Sans Serif");
        label->Font()->SetSize(8);
        label->Font()->SetColor(clRed);
        label->SetVisible(false);
    }

    TGroupBox* rating = MakeGroup(this, tsCommon, "gbMinRating", "Минимальный рейтинг", 4, 188, 265, 48);
    m_MinRatingEdit = Make<TCheckBox>(this, rating, "m_MinRatingEdit", 8, 20, 160, kRadioHeight);
    m_MinRatingEdit->SetCaption("Минимальный рейтинг");
    m_MinRatingEdit->Hint = "Минимальный рейтинг с которым можно садиться за стол, включая замены";
    m_MinRatingEdit->OnClick = TNotifyEvent(this, &TfrmConvention::m_MinRatingEditClick);
    m_MinRating = Make<TMaskEdit>(this, rating, "m_MinRating", 172, 18, 84, 21);
    // The rating edit starts at -1000 and disabled.
    m_MinRating->SetText("-1000");
    m_MinRating->SetEnabled(false);
    m_MinRating->OnExit = TNotifyEvent(this, &TfrmConvention::m_MinRatingExit);
}

// Builds one rule: a radio button for each name, paired with its code, plus the button at index
// decider as the rule's decider when decider is not negative. names, captions and codes are read
// at the same indexes, so captions and codes need at least as many entries as names.
void TfrmConvention::AddRule(TGroupBox* group, TPrefConventions::TKey key, const std::vector<const char*>& names,
                             const std::vector<const char*>& captions, const std::vector<unsigned char>& codes,
                             int decider)
{
    // Starts with no buttons and no decider.
    TRuleGroup rule{key, {}, nullptr};
    // A wide group puts its buttons side by side, a narrow one under each other.
    const bool across = group->Width() >= kWideGroup;
    for (size_t i = 0; i < names.size(); ++i) {
        const int step = across ? kAcrossStep : 0;
        // Laid across, button i sits at left 8+128i and top 16 and is 120 wide. Stacked, it sits
        // at left 8 and top 15+16i and is the group width less 12, so a 132-wide group of four
        // buttons gets tops 15, 31, 47 and 63.
        auto* button = Make<TRadioButton>(this, group, names[i], 8 + int(i) * step,
                                          kGroupTop + (across ? 1 : int(i) * kRadioStep),
                                          across ? kAcrossStep - 8 : group->Width() - 12, kRadioHeight);
        button->SetCaption(captions[i]);
        rule.buttons.emplace_back(button, codes[i]);
    }
    if (decider >= 0)
        rule.decider = rule.buttons[decider].first;
    // The rule is stored only after all its buttons exist.
    rules_.push_back(rule);
}

void TfrmConvention::BuildGame()
{
    using K = TPrefConventions;
    tsGame = MakeSheet(this, PageControl1, "tsGame", "Игра");
    // Index of this sheet's first rule, for TakeButtons.
    const size_t first = rules_.size();
    auto group = [this](const char* name, const char* caption, int index) {
        // Five groups 40 high and 44 apart; each is 265 wide, so its buttons lie across. The last
        // group spans 180 to 220.
        return MakeGroup(this, tsGame, name, caption, 4, 4 + index * 44, 265, 40);
    };
    AddRule(group("gbFirstMove", "Первый ход", 0), K::ckFirstMove, {"rbFirstMove_InLight", "rbFirstMove_InDark"},
            {"В светлую", "В темную"}, {0, 1}, 0);
    AddRule(group("gbEndBullet", "Конец пули", 1), K::ckPoolEnd, {"rbEndBullet_when_all", "rbEndBullet_when_first"},
            {"Когда все", "Когда сумма"}, {0, 1}, 1);
    AddRule(group("gbMiserWithout", "Мизер без прикупа", 2), K::ckMiserTrade,
            {"rbMiserWithout_NotSuch", "rdMiserWithoutDown_9"}, {"Не бывает", "Бьёт 9"}, {0, 1});
    AddRule(group("gbJumpInTrading", "Прыжки в торговле", 3), K::ckJumpsInTrading,
            {"rbJumpInTrading_yes", "rbJumpInTrading_no"}, {"Есть", "Нет"}, {0, 1}, 0);
    AddRule(group("gbToMountain", "За недобор в гору", 4), K::ckUndertakeCoeff, {"rbToMountain_1x", "rbToMountain_2x"},
            {"1х", "2х"}, {1, 2}, 0);
    // Ten fields for five rules of two buttons each, in the order the buttons were made.
    TakeButtons(first, {&rbFirstMove_InLight, &rbFirstMove_InDark, &rbEndBullet_when_all, &rbEndBullet_when_first,
                        &rbMiserWithout_NotSuch, &rdMiserWithoutDown_9, &rbJumpInTrading_yes, &rbJumpInTrading_no,
                        &rbToMountain_1x, &rbToMountain_2x});
}

void TfrmConvention::BuildWhists()
{
    using K = TPrefConventions;
    tsWhists = MakeSheet(this, PageControl1, "tsWhists", "Висты");
    const size_t first = rules_.size();
    AddRule(MakeGroup(this, tsWhists, "gbConsolation", "Консоляция", 4, 4, 132, 80), K::ckConsolation,
            {"rbConsolation_no", "rbConsolation_val_game", "rbConsolation_2val_game", "rbConsolation_10vist"},
            {"Нет", "Стоимость игры", "2 стоимости игры", "10 вистов"}, {0, 1, 2, 3});
    // The seven two-button rules of the whists sheet, each with codes 0 and 1.
    const struct {
        const char* group;
        const char* caption;
        TPrefConventions::TKey key;
        const char* names[2];
        const char* captions[2];
    } pairs[] = {
        {"gb6sStalin", "6 пик - \"Сталинград\"", K::ckStalingrad, {"rb6sStalin_yes", "rb6sStalin_no"}, {"Да", "Нет"}},
        {"gbResponcible", "Ответственность на 8 и 9", K::ckWhist89Responcible,
         {"rbResponcible_second", "rbResponcible_both"}, {"Второй", "Оба"}},
        {"gbVistPasHalfvist", "Вист-пас-полвиста", K::ckWhistPassHalf, {"rbVistPasHalfvist_yes", "rbVistPasHalfvist_no"},
         {"Разрешается", "Не разрешается"}},
        {"gbTotus", "Тотус", K::ckWhist10, {"rbTotus_vist", "rbTotus_Check"}, {"Вистуется", "Проверяеться"}},
        {"gbGoRemize", "Уход в ремиз", K::ckWithout3, {"rbGoRemize_yes", "rbGoRemize_no"}, {"Разрешен", "Не разрешен"}},
        {"gbGentelmanWhist", "Запись вистов", K::ckGentlemanWhist, {"rbGentelmanWhist", "rbNoGentelmanWhist"},
         {"По джентельменски", "По жлобски"}},
        {"gbTypeVist", "Тип виста", K::ckResponcibleWhist, {"rbTypeVist_responsible", "rbTypeVist_halfresponcible"},
         {"Отвественный", "Полуответственный"}},
    };
    // The bound matches the seven entries of pairs.
    for (int i = 0; i < 7; ++i) {
        // Three under the consolation on the left, four on the right.
        const int column = i < 3 ? 0 : 1;
        const int row = i < 3 ? i : i - 3;
        // The left column starts at 86, below the consolation group that ends at 84; the right
        // column starts at 4. Rows are 52 apart for groups 50 high, so entry 4 lands in the right
        // column, row 1, at left 137 and top 56.
        const int top = column == 0 ? 86 + row * 52 : 4 + row * 52;
        TGroupBox* group = MakeGroup(this, tsWhists, pairs[i].group, pairs[i].caption, 4 + column * 133, top, 132, 50);
        // Only the gentleman-whist rule gets a decider, its first button.
        const int decider = pairs[i].key == K::ckGentlemanWhist ? 0 : -1;
        AddRule(group, pairs[i].key, {pairs[i].names[0], pairs[i].names[1]},
                {pairs[i].captions[0], pairs[i].captions[1]}, {0, 1}, decider);
    }
    // Eighteen fields: the four consolation buttons and seven pairs.
    TakeButtons(first, {&rbConsolation_no, &rbConsolation_val_game, &rbConsolation_2val_game, &rbConsolation_10vist,
                        &rb6sStalin_yes, &rb6sStalin_no, &rbResponcible_second, &rbResponcible_both,
                        &rbVistPasHalfvist_yes, &rbVistPasHalfvist_no, &rbTotus_vist, &rbTotus_Check,
                        &rbGoRemize_yes, &rbGoRemize_no, &rbGentelmanWhist, &rbNoGentelmanWhist,
                        &rbTypeVist_responsible, &rbTypeVist_halfresponcible});
}

void TfrmConvention::BuildPasses()
{
    using K = TPrefConventions;
    tsPasses = MakeSheet(this, PageControl1, "tsPasses", "Распасы");
    const size_t first = rules_.size();
    // Every group on this sheet is narrower than kWideGroup, so their buttons stack.
    AddRule(MakeGroup(this, tsPasses, "gbMoveIntoBuying", "Заход из прикупа", 4, 4, 116, 50), K::ckPassesBought,
            {"rbMoveIntoBuying_yes", "rbMoveIntoBuying_no"}, {"Да", "Нет"}, {0, 1}, 0);
    AddRule(MakeGroup(this, tsPasses, "gbTransition", "Переход сдачи", 4, 56, 116, 50), K::ckPassesSlide,
            {"rbTrasition_3in_one", "rbTransition_slide"}, {"3 раза один", "Скользящий"}, {0, 1});
    AddRule(MakeGroup(this, tsPasses, "gbForTrics", "За взятки", 4, 108, 116, 66), K::ckPassesTo,
            {"rbForTrics_5vist", "rbForTrics_x1mount", "rbForTrics_x2mount"},
            {"5 вистов на вас", "х1 в гору", "x2 в гору"}, {0, 1, 2});
    AddRule(MakeGroup(this, tsPasses, "gbOutPases", "Выход из распасов", 122, 4, 148, 98), K::ckPassesEnd,
            {"rbOutPases_6_6_6", "rbOutPases_6_7_7", "rbOutPases_6_7_8_8", "rbOutPases_6_7_83_6", "rbOutPases_6_7_8_9"},
            {"6, 6, 6, ...", "6, 7, 7, ...", "6, 7, 8, 8, ...", "6, 7, 8x3, 6", "6, 7, 8, 9"}, {0, 1, 2, 3, 4});
    AddRule(MakeGroup(this, tsPasses, "gbCost", "Стоимости", 122, 104, 148, 98), K::ckPassesProgress,
            {"rbCost_1_1_1", "rbCost_1_2_3_3_3_1", "rbCost_1_2_4_4", "rbCost_1_2_3_4_4", "rbCost_1_2_4_8"},
            {"Не растут (1, 1, 1)", "1, 2, 3, 3, 3, 1", "Злые (1, 2, 4, 4, ...)", "1, 2, 3, 4, 4, ...",
             "Убойные (1, 2, 4, 8, ...)"},
            {0, 1, 2, 3, 4});
    // Seventeen fields: 2 + 2 + 3 + 5 + 5 buttons.
    TakeButtons(first, {&rbMoveIntoBuying_yes, &rbMoveIntoBuying_no, &rbTrasition_3in_one, &rbTransition_slide,
                        &rbForTrics_5vist, &rbForTrics_x1mount, &rbForTrics_x2mount, &rbOutPases_6_6_6,
                        &rbOutPases_6_7_7, &rbOutPases_6_7_8_8, &rbOutPases_6_7_83_6, &rbOutPases_6_7_8_9,
                        &rbCost_1_1_1, &rbCost_1_2_3_3_3_1, &rbCost_1_2_4_4, &rbCost_1_2_3_4_4, &rbCost_1_2_4_8});
}

// Copies the buttons of the rules from firstRule onward, rule by rule and button by button, into
// the listed fields. The list must give exactly one field per button, in that order.
void TfrmConvention::TakeButtons(size_t firstRule, std::initializer_list<TRadioButton**> fields)
{
    auto field = fields.begin();
    for (size_t r = firstRule; r < rules_.size(); ++r)
        for (auto& button : rules_[r].buttons)
            **field++ = button.first;
}

void TfrmConvention::BuildButtons()
{
    // A two-pixel line between the pages and the buttons.
    Bevel1 = Make<TBevel>(this, this, "Bevel1", 4, 330, 281, 2);
    bOK = Make<TButton>(this, this, "bOK", 36, 338, 100, 25);
    bOK->SetCaption("Принять");
    bOK->OnClick = TNotifyEvent(this, &TfrmConvention::bOKClick);
    Button2 = Make<TButton>(this, this, "Button2", 152, 338, 100, 25);
    Button2->SetCaption("Отмена");
    Button2->OnClick = TNotifyEvent(this, &TfrmConvention::Button2Click);
    // Starts stopped and fires once a second when enabled.
    m_ButtonTimer = new TTimer(this);
    m_ButtonTimer->Name = "m_ButtonTimer";
    m_ButtonTimer->SetEnabled(false);
    m_ButtonTimer->SetInterval(1000);
    m_ButtonTimer->OnTimer = TNotifyEvent(this, &TfrmConvention::m_ButtonTimerTimer);
}

std::vector<TControl*> TfrmConvention::LimitControls() const
{
    // The kind, limit and rating controls together with the 3- and 4-player buttons; the 2-player
    // button is not listed.
    return {rbColPlayer_3, rbColPlayer_4, rbSochi,     rbPiter,        rbRostov,        rbSelect, rbPool,
            rbTimeLimit,   rbTimeFinish,  mPartyLimit, CSpinButton1, m_MinRatingEdit, m_MinRating};
}

std::vector<TControl*> TfrmConvention::RuleControls() const
{
    // Every rule button, in the order the rules and their buttons were made.
    std::vector<TControl*> controls;
    for (const TRuleGroup& rule : rules_)
        for (const auto& button : rule.buttons)
            controls.push_back(button.first);
    return controls;
}
