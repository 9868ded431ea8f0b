/*
 * Parameterised checks of two text helpers. GameOverReason turns a code and what follows it into
 * the label shown at a game's end, and returns the label already shown when the code is not one it
 * knows. SplitServerInfo cuts server info into version, ideas, implementation and date at the
 * first three '#'.
 */
#include "EndTexts.h"
#include "PrefTestKit.h"
#include <gtest/gtest.h>

namespace {

// Stands for the label already on screen; GameOverReason returns it for unknown codes.
const char* const kShown = "(прежняя надпись)";

struct ReasonCase {
    const char* text;
    const char* label;
};

class ReasonTable : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ReasonTable, CodeAndWhatFollowsGiveTheLabel)
{
    const ReasonCase& c = GetParam();
    EXPECT_EQ(GameOverReason(c.text, kShown), c.label);
}

// RS carries the text after its space as the reason, even an empty one, while ET and LE ignore
// what follows. SF reads the + and - field after it. A field seven long picks a label, but an
// empty one, or none at all, ends plainly. A field of another length, like "+-" or eight marks,
// gives the unclear-reasons label. Codes are matched in upper case at the very start, so "rs", "
// RS" and "RSX" all fall back to kShown.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReasonTable,
    ::testing::Values(ReasonCase{"RS Ругался в чате", "Вас исключили из игры.\nПричина: Ругался в чате"},
                      ReasonCase{"RS", "Вас исключили из игры.\nПричина: "},
                      ReasonCase{"RS ", "Вас исключили из игры.\nПричина: "},
                      ReasonCase{"ET", "Игра закончена, у вас кончилось время"},
                      ReasonCase{"ET лишнее", "Игра закончена, у вас кончилось время"},
                      ReasonCase{"LE", "Время игры кончилось"},
                      ReasonCase{"SF +------ Вася", "Для Вас игра закончена"},
                      ReasonCase{"SF ++-+--- Вася", "Для Вас игра закончена"},
                      ReasonCase{"SF -+-+---", "Игра отложена"},
                      ReasonCase{"SF --++--- Вася Пупкин", "Вас заменил игрок 'Вася Пупкин'"},
                      ReasonCase{"SF --+----", "Вас заменил игрок ''"},
                      ReasonCase{"SF ---+--- Вася", "Парития рассчитана текущим кругом"},
                      ReasonCase{"SF ----++- Вася", "Партия рассчитана немедленно"},
                      ReasonCase{"SF -----++ Вася", "Игра закончена"},
                      ReasonCase{"SF -------", "Игра закончена"}, ReasonCase{"SF", "Игра закончена"},
                      ReasonCase{"SF  Вася", "Игра закончена"},
                      ReasonCase{"SF +-", "Игра закончена по непонятным причинам"},
                      ReasonCase{"SF +------- Вася", "Игра закончена по непонятным причинам"},
                      ReasonCase{"XX что-то", kShown}, ReasonCase{"rs причина", kShown}, ReasonCase{"", kShown},
                      ReasonCase{" RS причина", kShown}, ReasonCase{"RSX", kShown}));

struct InfoCase {
    const char* text;
    const char* version;
    const char* ideas;
    const char* implementation;
    const char* date;
};

class ServerInfoTable : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ServerInfoTable, FieldsAreCutAtTheFirstThreeHashes)
{
    const InfoCase& c = GetParam();
    const TServerInfo info = SplitServerInfo(c.text);
    EXPECT_EQ(info.version, c.version);
    EXPECT_EQ(info.ideas, c.ideas);
    EXPECT_EQ(info.implementation, c.implementation);
    EXPECT_EQ(info.date, c.date);
}

// The fourth field keeps every '#' after the third, so "####" leaves "#" as the date and "1#2"
// stays whole. Empty fields between hashes stay empty, as in "a##b".
INSTANTIATE_TEST_SUITE_P(
    Texts, ServerInfoTable,
    ::testing::Values(InfoCase{"v1.2", "v1.2", "", "", ""}, InfoCase{"v1.2#Идеи", "v1.2", "Идеи", "", ""},
                      InfoCase{"v1.2#Идеи#Сделали", "v1.2", "Идеи", "Сделали", ""},
                      InfoCase{"v1.2#Идеи#Сделали#1 мая 2006", "v1.2", "Идеи", "Сделали", "1 мая 2006"},
                      InfoCase{"v1.2#Идеи#Сделали#1#2", "v1.2", "Идеи", "Сделали", "1#2"},
                      InfoCase{"####", "", "", "", "#"}, InfoCase{"", "", "", "", ""},
                      InfoCase{"a##b", "a", "", "b", ""}));

}
