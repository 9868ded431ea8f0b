/*
 * Checks TPath, an address built from components joined by a separator and split into a head and a
 * last part. Also checks TInputMessage, which splits a command line at its first space, and
 * TMessageQue, including pushes from another thread. Most cases are value-parameterised tables
 * with one struct per table.
 */
#include "TInputMessage/TInputMessage.h"
#include "TMessageQue/TMessageQue.h"
#include "TPath/TPath.h"
#include <gtest/gtest.h>
#include <thread>
#include <vector>

// Defined with the string tests, so gtest prints bcbAnsiString values as quoted text here too.
void PrintTo(const bcbAnsiString& s, std::ostream* os);

namespace {

// Builds a path by three Append calls after setting the name. The table shows null components
// behave like empty ones.
TPath MakePath(const char* a, const char* b, const char* c, const char* name = "")
{
    TPath path;
    path.SetName(name);
    path.Append(a);
    path.Append(b);
    path.Append(c);
    return path;
}

// head is the text before the last separator, last the text after it, and text the whole path.
struct AppendCase {
    const char* a;
    const char* b;
    const char* c;
    const char* head;
    const char* last;
    const char* text;
    bool empty;
};

class AppendTable : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendTable, ResplitsAfterEveryComponent)
{
    const AppendCase& c = GetParam();
    TPath path = MakePath(c.a, c.b, c.c);
    EXPECT_STREQ(path.HeadText(), c.head);
    EXPECT_STREQ(path.LastText(), c.last);
    EXPECT_EQ(path.GetText(), c.text);
    EXPECT_EQ(path.IsEmpty(), c.empty);
}

// Leading empty components add nothing, so "", ROOM, 7 gives "ROOM 7". Once a word is in, empty
// components still add a separator: PREF with two empties gives "PREF  " with head "PREF ". A path
// is empty only when all three parts are empty or null.
INSTANTIATE_TEST_SUITE_P(Cases, AppendTable,
                         ::testing::Values(AppendCase{"GAME", "12", "3", "GAME 12", "3", "GAME 12 3", false},
                                           AppendCase{"", "", "", "", "", "", true},
                                           AppendCase{nullptr, nullptr, nullptr, "", "", "", true},
                                           AppendCase{"-", "-", "-", "- -", "-", "- - -", false},
                                           AppendCase{"", "ROOM", "7", "ROOM", "7", "ROOM 7", false},
                                           AppendCase{"PREF", "", "", "PREF ", "", "PREF  ", false},
                                           AppendCase{"ШАХМАТЫ", "Зал", "1", "ШАХМАТЫ Зал", "1", "ШАХМАТЫ Зал 1", false}));

// SetText splits at the last separator, so a trailing space leaves an empty last part, and text
// with no separator has no head. SetSeparator returns the new separator, and later splits use it.
TEST(TPathTest, SetTextSplitsAtTheLastSeparator)
{
    TPath path;
    path.SetText("a b ");
    EXPECT_STREQ(path.HeadText(), "a b");
    EXPECT_STREQ(path.LastText(), "");
    EXPECT_EQ(path.GetText(), "a b ");
    path.SetText("single");
    EXPECT_FALSE(path.HasHead());
    EXPECT_EQ(path.GetText(), "single");
    EXPECT_EQ(path.SetSeparator('/'), '/');
    path.SetText("x/y/z");
    EXPECT_STREQ(path.HeadText(), "x/y");
    EXPECT_EQ(path.GetText(), "x/y/z");
}

// Equals needs both the text, compared case-sensitively, and the name to match. A copy keeps the
// name.
TEST(TPathTest, EqualsComparesTextAndName)
{
    TPath a = MakePath("CHESS", "1", "2", "alice");
    TPath copy = a;
    EXPECT_TRUE(a.Equals(a));
    EXPECT_TRUE(a.Equals(copy));
    EXPECT_STREQ(copy.NameText(), "alice");
    EXPECT_EQ(copy.GetName(), "alice");
    EXPECT_FALSE(a.Equals(MakePath("CHESS", "1", "2", "bob")));
    EXPECT_FALSE(a.Equals(MakePath("CHESS", "1", "3", "alice")));
    EXPECT_FALSE(a.Equals(MakePath("chess", "1", "2", "alice")));
}

struct ClubCase {
    const char* a;
    const char* b;
    const char* c;
    const char* text;
    const char* command;
};

class ClubCommandTable : public ::testing::TestWithParam<ClubCase> {};

TEST_P(ClubCommandTable, AddressesTheGameType)
{
    const ClubCase& c = GetParam();
    EXPECT_EQ(MakePath(c.a, c.b, c.c).MakeClubCommand(c.text), c.command);
}

// Only the first component is kept, followed by "- -". Empty text adds no trailing space, and an
// empty path returns the text unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ClubCommandTable,
                         ::testing::Values(ClubCase{"GAME", "1", "5", "xyz", "COMMAND GAME - - xyz"},
                                           ClubCase{"GAME", "1", "5", "", "COMMAND GAME - -"},
                                           ClubCase{"", "", "", "xyz", "xyz"},
                                           ClubCase{"PREF", "", "", "GET", "COMMAND PREF - - GET"},
                                           ClubCase{"-", "-", "-", "A B", "COMMAND - - - A B"}));

// The counts match separators plus one: two spaces in "a  b" give 3, while an empty string gives
// 0. PadToThree appends "-" words up to three and leaves longer text alone. In ("", "", CHESS),
// the leading empties left no separator, so CHESS comes first.
TEST(TPathTest, CountsWordsAndPads)
{
    EXPECT_EQ(TPath::CountWords("a  b"), 3);
    EXPECT_EQ(TPath::CountWords(""), 0);
    EXPECT_EQ(TPath::CountWords("a b c d"), 4);
    TPath path;
    bcbAnsiString empty, one("X"), four("a b c d");
    path.PadToThree(empty);
    path.PadToThree(one);
    path.PadToThree(four);
    EXPECT_EQ(empty, "- - -");
    EXPECT_EQ(one, "X - -");
    EXPECT_EQ(four, "a b c d");
    EXPECT_EQ(MakePath("", "", "CHESS").FirstComponent(), "CHESS");
    EXPECT_EQ(MakePath("CHESS", "2", "9").FirstComponent(), "CHESS");
}

struct LineCase {
    const char* line;
    const char* command;
    const char* args;
};

class InputMessageTable : public ::testing::TestWithParam<LineCase> {};

// Command is the text before the first space and Args the rest, so a leading space gives an empty
// command. A copy keeps path and args, and all three flags start at zero.
TEST_P(InputMessageTable, SplitsTheFirstWord)
{
    const LineCase& c = GetParam();
    TInputMessage message(MakePath("CHESS", "1", "2", "me"), c.line);
    EXPECT_EQ(message.Command, c.command);
    EXPECT_EQ(message.Args, c.args);
    EXPECT_EQ(message.Path.GetText(), "CHESS 1 2");
    TInputMessage copy = message;
    EXPECT_EQ(copy.Args, c.args);
    EXPECT_TRUE(copy.Path.Equals(message.Path));
    EXPECT_EQ(copy.Flag1 + copy.Flag2 + copy.Flag3, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputMessageTable,
                         ::testing::Values(LineCase{"ABC x y", "ABC", "x y"}, LineCase{"ABC", "ABC", ""},
                                           LineCase{" x", "", "x"}, LineCase{"", "", ""},
                                           LineCase{nullptr, "", ""}));

// Pop returns false on an empty queue, whether removing or only peeking, and does not touch out.
TEST(TMessageQueTest, PopOnEmptyLeavesTheOutElement)
{
    TMessageQue<int> queue;
    int out = 7;
    EXPECT_FALSE(queue.Pop(out));
    EXPECT_FALSE(queue.Pop(out, false));
    EXPECT_EQ(out, 7);
    EXPECT_EQ(queue.Count(), 0);
}

// Pop with false copies the front element out but leaves it queued. DropFront then removes it, so
// the next Pop gets SECOND.
TEST(TMessageQueTest, PeekThenDropFrontRemovesThePeekedElement)
{
    TMessageQue<TInputMessage> queue;
    queue.Push(TInputMessage(TPath(), "FIRST 1"));
    queue.Push(TInputMessage(TPath(), "SECOND 2"));
    TInputMessage peeked;
    ASSERT_TRUE(queue.Pop(peeked, false));
    EXPECT_EQ(peeked.Command, "FIRST");
    EXPECT_EQ(queue.Count(), 2);
    queue.DropFront();
    TInputMessage next;
    ASSERT_TRUE(queue.Pop(next));
    EXPECT_EQ(next.Command, "SECOND");
    EXPECT_EQ(queue.Count(), 0);
}

// One producer pushes 20000 ints while this thread polls Pop in a loop. Every value must arrive
// once, in push order.
TEST(TMessageQueTest, KeepsOrderOfManyPushesFromAnotherThread)
{
    TMessageQue<int> queue;
    const int n = 20000;
    std::thread producer([&] {
        for (int i = 0; i < n; ++i)
            queue.Push(i);
    });
    std::vector<int> got;
    while (static_cast<int>(got.size()) < n) {
        int value;
        if (queue.Pop(value))
            got.push_back(value);
    }
    producer.join();
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(got[i], i);
    EXPECT_EQ(queue.Count(), 0);
}

}
