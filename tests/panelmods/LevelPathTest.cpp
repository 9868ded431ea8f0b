/*
 * Tests level::TPath, a separator-joined path split into a head and a last component, together
 * with its word count, its padding to three components and the command prefix it builds. It then
 * tests TSentEventEx, which addresses a command by that path through a host TSendEvent, and the
 * base TClientInterface::GetName. Most cases are gtest parameter tables, with one row per input
 * and its expected output. A recording sender stands in for the host, so a row can compare the
 * exact lines sent.
 */
#include "LevelPath.h"
#include "TClientInterface.h"
#include "TSentEventEx.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// The separator is set before the text because the split into head and last is made with it; a
// later change of separator only rejoins the parts, as the next test shows.
level::TPath BlankPath(const char* text)
{
    level::TPath path;
    path.SetSeparator(' ');
    path.SetText(text);
    return path;
}

// Head is everything before the last separator and last is the rest. Removing the only component
// empties the text, and a further RemoveLast, or an Append of a null text, leaves it empty.
TEST(LevelPathTest, AppendAndRemoveLastWalkTheComponents)
{
    level::TPath path = BlankPath("BG");
    path.Append("12");
    EXPECT_STREQ(path.HeadText(), "BG");
    EXPECT_STREQ(path.LastText(), "12");
    EXPECT_EQ(path.GetText().Std(), "BG 12");
    path.Append(stdString("7"));
    EXPECT_EQ(path.GetLast().Std(), "7");
    path.RemoveLast();
    path.RemoveLast();
    // After two removals "BG" is the only component, so there is no head and the whole text is the
    // last.
    EXPECT_FALSE(path.HasHead());
    EXPECT_STREQ(path.LastText(), "BG");
    path.RemoveLast();
    EXPECT_TRUE(path.GetText().IsEmpty());
    path.RemoveLast();
    EXPECT_TRUE(path.GetText().IsEmpty());
    const char* none = nullptr;
    path.Append(none);
    EXPECT_TRUE(path.GetText().IsEmpty());
}

// For "a/b/c" the path reports '/' as its separator and splits into "a/b" and "c". Setting a blank
// afterwards does not resplit; it joins the same two parts as "a/b c".
TEST(LevelPathTest, ConstructedWithNameAndSlashSeparator)
{
    level::TPath path("login", "a/b/c");
    EXPECT_EQ(path.GetSeparator(), '/');
    EXPECT_STREQ(path.NameText(), "login");
    EXPECT_STREQ(path.HeadText(), "a/b");
    EXPECT_STREQ(path.LastText(), "c");
    EXPECT_EQ(path.SetSeparator(' '), ' ');
    EXPECT_EQ(path.GetText().Std(), "a/b c");
    // A trailing separator leaves an empty last component, and the text is kept as given, trailing
    // separator included.
    level::TPath trailing = BlankPath("a b ");
    EXPECT_STREQ(trailing.HeadText(), "a b");
    EXPECT_STREQ(trailing.LastText(), "");
    EXPECT_EQ(trailing.GetText().Std(), "a b ");
}

struct WordsCase {
    const char* text;
    int words;
};

class CountWordsTable : public ::testing::TestWithParam<WordsCase> {};

// The count is that of the blank cuts until nothing is left.
TEST_P(CountWordsTable, CountsBlankDelimitedWords)
{
    const WordsCase& c = GetParam();
    EXPECT_EQ(level::TPath::CountWords(c.text), c.words);
}

// Each blank ends a word, even an empty one: "BG  12" cuts into "BG", "" and "12", which is 3
// words. " " is 1 and "  " is 2. A trailing blank adds nothing ("BG 12 " is 2). '/' is not a
// delimiter, so "a/b/c" is 1.
INSTANTIATE_TEST_SUITE_P(Cases, CountWordsTable,
                         ::testing::Values(WordsCase{"", 0}, WordsCase{"BG", 1}, WordsCase{"BG  12", 3},
                                           WordsCase{"BG 12 ", 2}, WordsCase{" ", 1}, WordsCase{"  ", 2},
                                           WordsCase{" a", 2}, WordsCase{"a/b/c", 1}));

struct PadCase {
    char separator;
    const char* text;
    const char* padded;
};

class PadToThreeTable : public ::testing::TestWithParam<PadCase> {};

// Each missing word up to three is appended as the separator followed by "-". Text with three or
// more words is left alone.
TEST_P(PadToThreeTable, PadsWithDashesJoinedByTheSeparator)
{
    const PadCase& c = GetParam();
    level::TPath path;
    path.SetSeparator(c.separator);
    stdString text(c.text);
    path.PadToThree(text);
    EXPECT_EQ(text.Std(), c.padded);
}

// "BG " counts as one word, so two pads are appended after its trailing blank, giving "BG  - -".
// Empty text becomes three dashes with no leading separator.
INSTANTIATE_TEST_SUITE_P(Cases, PadToThreeTable,
                         ::testing::Values(PadCase{' ', "", "- - -"}, PadCase{'/', "", "-/-/-"},
                                           PadCase{' ', "BG", "BG - -"}, PadCase{'/', "BG", "BG/-/-"},
                                           PadCase{' ', "BG 12 7", "BG 12 7"}, PadCase{' ', "a b c d", "a b c d"},
                                           PadCase{' ', "BG ", "BG  - -"}));

struct CommandCase {
    char separator;
    const char* path;
    const char* text;
    const char* command;
};

class MakeCommandTable : public ::testing::TestWithParam<CommandCase> {};

TEST_P(MakeCommandTable, PrefixesTheTextWithThePath)
{
    const CommandCase& c = GetParam();
    level::TPath path;
    path.SetSeparator(c.separator);
    path.SetText(c.path);
    EXPECT_EQ(path.MakeCommand(c.text).Std(), c.command);
}

// An empty path returns the text unchanged, even an empty one. Otherwise the result is "COMMAND "
// plus the path padded to three, plus a blank and the text when the text is not empty: "BG" with
// "LEAVE" gives "COMMAND BG - - LEAVE". With '/', only the padding uses the separator.
INSTANTIATE_TEST_SUITE_P(Cases, MakeCommandTable,
                         ::testing::Values(CommandCase{' ', "", "FETCH_ROOMS", "FETCH_ROOMS"},
                                           CommandCase{' ', "", "", ""},
                                           CommandCase{' ', "BG", "", "COMMAND BG - -"},
                                           CommandCase{' ', "BG 12", "", "COMMAND BG 12 -"},
                                           CommandCase{' ', "BG 12 7", "", "COMMAND BG 12 7"},
                                           CommandCase{' ', "BG", "LEAVE", "COMMAND BG - - LEAVE"},
                                           CommandCase{'/', "BG", "", "COMMAND BG/-/-"}));

// A host sender that keeps what it is given.
class TRecordingSender : public TSendEvent {
public:
    // Each call becomes one line "prefix|command", so a row checks both parts with one string.
    void Send(const char* command, const char* prefix) override
    {
        lines.push_back(std::string(prefix) + "|" + command);
    }
    std::vector<std::string> lines;
};

struct SendCase {
    const char* path;
    const char* command;
    const char* itemName;
    const char* sent;  // prefix|command, null for nothing sent
};

class SentEventExTable : public ::testing::TestWithParam<SendCase> {};

// The prefix is the path, extended by the item name and padded to three.
TEST_P(SentEventExTable, AddressesTheCommandByThePath)
{
    const SendCase& c = GetParam();
    TRecordingSender host;
    TSentEventEx sender;
    sender.SetHostSender(&host);
    sender.Path().SetText(c.path);
    sender.Send(c.command, c.itemName);
    EXPECT_EQ(host.lines, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    EXPECT_EQ(sender.Path().GetText().Std(), c.path) << "the browser's path is unchanged";
}

// At "BG 12" the name "7" gives "COMMAND BG 12 7", while the name "12", equal to the last
// component, gives "COMMAND BG 12 -". At "BG" the name "12" gives "COMMAND BG 12 -". A null
// command sends nothing, and an empty path sends an empty prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, SentEventExTable,
    ::testing::Values(SendCase{"BG", "FETCH_ROOMS", nullptr, "COMMAND BG - -|FETCH_ROOMS"},
                      SendCase{"BG 12", "START_GAME AUTO", "7", "COMMAND BG 12 7|START_GAME AUTO"},
                      SendCase{"BG 12", "LEAVE", "12", "COMMAND BG 12 -|LEAVE"},
                      SendCase{"BG", "ENTER", "12", "COMMAND BG 12 -|ENTER"},
                      SendCase{"BG 12", nullptr, "7", nullptr}, SendCase{"BG", nullptr, nullptr, nullptr},
                      SendCase{"", "FETCH_ROOMS", nullptr, "|FETCH_ROOMS"},
                      // A name that holds the separator does not move the browser.
                      SendCase{"BG 12", "X", "a b", "COMMAND BG 12 a b|X"}));

// Without a host sender, Send returns without sending and the path stays as it was. A new sender's
// path uses a blank separator.
TEST(SentEventExTest, SendsNothingWithoutAHostSender)
{
    TSentEventEx sender;
    sender.Path().Append("BG");
    sender.Send("FETCH_ROOMS", "12");
    EXPECT_EQ(sender.Path().GetText().Std(), "BG");
    EXPECT_EQ(sender.Path().GetSeparator(), ' ');
}

// Only Create is overridden, so GetName is the base class's.
class TBarePage : public TClientInterface {
public:
    void Create() override {}
};

// The base name is empty: for every size from 1 up, only buffer[0] is written. A null buffer or a
// size of 0 writes nothing.
TEST(ClientInterfaceTest, BaseNameIsTheEmptyTextWithinTheSize)
{
    TBarePage page;
    for (int size : {1, 2, 255}) {
        char buffer[255];
        std::fill(buffer, buffer + sizeof buffer, 'x');
        page.GetName(buffer, size);
        EXPECT_STREQ(buffer, "") << size;
        EXPECT_EQ(buffer[1], 'x') << "nothing written past the text";
    }
    page.GetName(nullptr, 10);
    char untouched = 'x';
    page.GetName(&untouched, 0);
    EXPECT_EQ(untouched, 'x');
}

}
