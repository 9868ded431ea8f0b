// The conventions row descriptor read into key and value pairs, value entries and actions:
// brackets, the list-ending empty piece, and texts that do not follow the form.
#include "ConvDlg/ConvDescriptor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Joins each pair as key|value so the cut is visible: a piece without '=' shows as "flag|".
Texts PairTexts(const std::string& descriptor)
{
    Texts texts;
    for (const ConvDescriptor::TPair& pair : ConvDescriptor::ReadPairs(descriptor))
        texts.push_back(pair.Key + "|" + pair.Value);
    return texts;
}

// Writes each action as [item|key|value] and nothing when there are no actions, so ValueTexts can
// append the result to its entry.
std::string ActionsText(const std::vector<TDoActionSelect>& actions)
{
    std::string text;
    for (const TDoActionSelect& action : actions)
        text += std::string("[") + action.Item.CStr() + "|" + action.Key.CStr() + "|" + action.Value.CStr() + "]";
    return text;
}

Texts ValueTexts(const std::string& list)
{
    Texts texts;
    for (const TConvItemVal& value : ConvDescriptor::ReadValues(list))
        texts.push_back(std::string(value.Caption.CStr()) + "|" + value.Value.CStr() + ActionsText(value.Actions));
    return texts;
}

TEST(ConvDescriptor, CutsPairsAtTheSemicolonsOutsideParentheses)
{
    // The cases show that an empty piece ends the list ("a=1;;b=2" keeps only a) and that a
    // leading ';' leaves nothing. Only the first '=' splits, so "k=a=b" keeps "a=b" as the value.
    const struct {
        const char* descriptor;
        Texts pairs;
    } cases[] = {
        {"values=(a:1;b:2);curset=1;enabled=true;", {"values|a:1;b:2", "curset|1", "enabled|true"}},
        {"curset=1", {"curset|1"}},
        {"a=1;;b=2", {"a|1"}},
        {";a=1", {}},
        {"", {}},
        {"flag;k=", {"flag|", "k|"}},
        {"k=a=b", {"k|a=b"}},
        {"values=(Да:ON{S.enabled=true;S.curset=ON};Нет:OFF{S.curset=OFF});curset=ON",
         {"values|Да:ON{S.enabled=true;S.curset=ON};Нет:OFF{S.curset=OFF}", "curset|ON"}},
        // Only a value in a whole pair of brackets loses them.
        {"k=(v;m=v)", {"k|v;m=v"}},
        {"k=(v", {"k|(v"}},
        {"k=v)", {"k|v)"}},
        {"k=()", {"k|"}},
        {"k=((a));", {"k|(a)"}},
        // An opening bracket never closed keeps the rest in one pair; a closing one without
        // its opening one cuts nothing away.
        {"k=(a;b=1;c=2", {"k|(a;b=1;c=2"}},
        {"k=)x;c=1", {"k|)x", "c|1"}},
        {"k=(a;b));c=1", {"k|a;b)", "c|1"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(PairTexts(test.descriptor), test.pairs) << test.descriptor;
}

TEST(ConvDescriptor, ReadsValueEntriesWithTheirActions)
{
    // Entries split at the first ':'. The braces after the value hold the actions, and text after
    // the closing brace is dropped ("c:v{X.k=1}ignored"). An unclosed brace is still read, and
    // braces before the ':' stay in the caption.
    const struct {
        const char* list;
        Texts values;
    } cases[] = {
        {"1 минута:1;2 минуты:2", {"1 минута|1", "2 минуты|2"}},
        {"a:1;;b:2", {"a|1"}},
        {"Нет:OFF", {"Нет|OFF"}},
        {"caption only", {"caption only|"}},
        {"c:a:b", {"c|a:b"}},
        {"c:", {"c|"}},
        {"Да:ON{OBSERV_SAYS.enabled=true;OBSERV_SAYS.curset=ON};Нет:OFF{OBSERV_SAYS.enabled=false}",
         {"Да|ON[OBSERV_SAYS|enabled|true][OBSERV_SAYS|curset|ON]", "Нет|OFF[OBSERV_SAYS|enabled|false]"}},
        {"c:v{X.k=1}ignored;d:w", {"c|v[X|k|1]", "d|w"}},
        {"c:v{X.k=1", {"c|v[X|k|1]"}},
        {"c:v{}", {"c|v"}},
        {"c{X.k=1}:v", {"c{X.k=1}|v"}},
        {"c:v}x;d:w", {"c|v}x", "d|w"}},
    };
    // The lists have the form a values pair yields once its brackets are gone, as in the pair
    // cases above.
    for (const auto& test : cases)
        EXPECT_EQ(ValueTexts(test.list), test.values) << test.list;
}

TEST(ConvDescriptor, ReadsActionsAsItemKeyAndValue)
{
    // The item ends at the first '.' and the key at the first '=', so "A.b.c=1" gives item A and
    // key b.c; semicolons inside parentheses stay in one value.
    const struct {
        const char* list;
        const char* actions;
    } cases[] = {
        {"X.enabled=false;", "[X|enabled|false]"},
        {"X.curset=a=b;Y.offs_down=3", "[X|curset|a=b][Y|offs_down|3]"},
        {"A.b.c=1", "[A|b.c|1]"},
        {"X", "[X||]"},
        {"X.key", "[X|key|]"},
        {"X.k=1;;Y.k=2", "[X|k|1]"},
        {"X.values=(a:1;b:2);Y.k=2", "[X|values|(a:1;b:2)][Y|k|2]"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ActionsText(ConvDescriptor::ReadActions(test.list)), test.actions) << test.list;
}

}
