/*
 * Tests of the VCL-like classes: components freed by their owners, closures that bind an object to
 * a member function, string list editing and name=value lines, a memory stream with file round
 * trips, a reentrant critical section, and TRect.
 */
#include "vcl/Classes.h"
#include "vcl/SyncObjs.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <thread>

namespace {

// Writes its name to the log when destroyed.
struct Tracked : TComponent {
    // Keeps a reference to the log, so the log must outlive every Tracked that writes to it.
    Tracked(TComponent* owner, const char* name, std::vector<std::string>& log) : TComponent(owner), log_(log)
    {
        Name = name;
    }
    ~Tracked() override { log_.push_back(Name.str()); }
    std::vector<std::string>& log_;
};

TEST(Component, OwnerFreesWhatItOwnsAndChildDeletedFirstLeavesTheList)
{
    std::vector<std::string> destroyed;
    auto* owner = new Tracked(nullptr, "owner", destroyed);
    auto* a = new Tracked(owner, "a", destroyed);
    auto* b = new Tracked(owner, "b", destroyed);
    // Owned by b, so it goes when b does.
    new Tracked(b, "grandchild", destroyed);
    auto* c = new Tracked(owner, "c", destroyed);
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->FindComponent("a"), a);
    EXPECT_EQ(a->Owner(), owner);

    // A child deleted before its owner leaves the owner's list. Index 2 is then past the end and
    // throws ERangeError.
    delete c;
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(1), b);
    EXPECT_THROW(owner->Components(2), ERangeError);

    // Freeing the owner frees a and b, and b frees the grandchild. The log is sorted because the
    // order is not checked.
    delete owner;
    // Every component is destroyed exactly once.
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b", "c", "grandchild", "owner"}));
}

struct Handler : TObject {
    void Click(TObject* sender) { clicks.push_back(sender); }
    void Other(TObject* sender) { others++; }
    void Key(TObject*, char& key) { key = 'Z'; }
    void Close(TObject*, TCloseAction& action) { action = caFree; }
    std::vector<TObject*> clicks;
    int others = 0;
};

struct DerivedHandler : Handler {};

TEST(Closure, BindsObjectAndMemberTestsAssignedAndCalls)
{
    Handler h;
    TNotifyEvent e;
    EXPECT_FALSE(e);
    // Calling a closure that was never assigned is allowed.
    e(&h); // an unassigned closure does nothing

    e = TNotifyEvent(&h, &Handler::Click);
    ASSERT_TRUE(e);
    e(&h);
    EXPECT_EQ(h.clicks, std::vector<TObject*>{&h});
    EXPECT_EQ(e.Object(), &h);

    // Equality compares both the bound object and the member, so a different member or a different
    // object is unequal.
    EXPECT_EQ(e, TNotifyEvent(&h, &Handler::Click));
    EXPECT_NE(e, TNotifyEvent(&h, &Handler::Other));
    Handler h2;
    EXPECT_NE(e, TNotifyEvent(&h2, &Handler::Click));

    e = nullptr;
    EXPECT_FALSE(e);
}

TEST(Closure, ReferenceArgumentsAndBaseClassMembers)
{
    DerivedHandler h;
    TKeyPressEvent key(&h, &Handler::Key);
    char c = 'a';
    // A member of the base class is called through a derived object. The reference argument
    // changes the caller's char.
    key(nullptr, c);
    EXPECT_EQ(c, 'Z');

    TCloseEvent close(&h, &DerivedHandler::Close);
    TCloseAction action = caHide;
    close(nullptr, action);
    EXPECT_EQ(action, caFree);
}

TEST(StringList, EditingAndRangeErrors)
{
    TStringList l;
    EXPECT_EQ(l.Add("b"), 0);
    EXPECT_EQ(l.Add("c"), 1);
    // Insert at index Count appends, so Insert(3) on three lines is allowed while Insert(5)
    // throws.
    l.Insert(0, "a");
    l.Insert(3, "d");
    // Text puts CRLF after every line, the last one included.
    EXPECT_EQ(l.Text(), "a\r\nb\r\nc\r\nd\r\n");
    l.Delete(1);
    // Delete(1) leaves a, c, d. Exchange(0, 2) then gives d, c, a.
    l.Exchange(0, 2);
    ASSERT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Strings[0], "d");
    EXPECT_EQ(l.Strings[2], "a");
    l.Strings[1] = "C";
    EXPECT_EQ(l.IndexOf("C"), 1);
    // IndexOf is case-sensitive.
    EXPECT_EQ(l.IndexOf("c"), -1);
    EXPECT_THROW(l.Strings[3], ERangeError);
    EXPECT_THROW(l.Delete(-1), ERangeError);
    EXPECT_THROW(l.Insert(5, "x"), ERangeError);
    EXPECT_THROW(l.Exchange(0, 3), ERangeError);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, TextSplitsEveryLineEnding)
{
    TStringList l;
    // CRLF, a lone LF and a lone CR each end a line. "три\r\r\n" therefore yields "три" and an
    // empty line, and the unterminated "пять" still counts: five lines.
    l.SetText("один\r\nдва\nтри\r\r\nпять");
    ASSERT_EQ(l.Count(), 5);
    EXPECT_EQ(l.Strings[2], "три");
    EXPECT_EQ(l.Strings[3], "");
    EXPECT_EQ(l.Strings[4], "пять");
    l.SetText("");
    EXPECT_EQ(l.Count(), 0);
}

TEST(StringList, NamesAndValues)
{
    TStringList l;
    l.Add("host=example.org");
    l.Add("noequals");
    l.Add("url=http://x/?a=1");
    l.Add("=nameless");
    // The name is the text before the first '='. A line without '=' has an empty name.
    EXPECT_EQ(l.Names(0), "host");
    EXPECT_EQ(l.Names(1), "");
    // Only the first '=' splits, so the value keeps its later '=' characters.
    EXPECT_EQ(l.Values("url"), "http://x/?a=1");
    EXPECT_EQ(l.Values("missing"), "");
    // An empty name finds nothing, even with the "=nameless" line present.
    EXPECT_EQ(l.Values(""), "");
    // SetValue replaces an existing name and appends a new one. An empty value removes the line.
    l.SetValue("host", "other");
    l.SetValue("port", "14040");
    EXPECT_EQ(l.Strings[0], "host=other");
    EXPECT_EQ(l.Values("port"), "14040");
    l.SetValue("host", "");
    EXPECT_EQ(l.IndexOfName("host"), -1);
}

TEST(MemoryStream, WriteSeekReadAndFiles)
{
    TMemoryStream m;
    const char data[] = "0123456789";
    EXPECT_EQ(m.Write(data, 10), 10);
    // Seeking 4 back from the end of 10 bytes gives position 6, so a read of 8 returns only 4
    // bytes.
    EXPECT_EQ(m.Seek(-4, TMemoryStream::soFromEnd), 6);
    char buffer[8] = {};
    EXPECT_EQ(m.Read(buffer, 8), 4);
    EXPECT_STREQ(buffer, "6789");
    m.SetPosition(8);
    // Five bytes written at 8 overwrite "89" and grow the stream from 10 to 13.
    m.Write("AB CD", 5);
    EXPECT_EQ(m.Size(), 13);

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const AnsiString path = AnsiString(temp) + "vcl_stream_test.bin";
    m.SaveToFile(path);
    TMemoryStream loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Size(), 13);
    EXPECT_EQ(std::string(static_cast<const char*>(loaded.Memory()), 13), "01234567AB CD");
    DeleteFileA(path.c_str());
    // Loading a file that no longer exists throws EOSError.
    EXPECT_THROW(loaded.LoadFromFile(path), EOSError);
}

TEST(CriticalSection, ReentrantAndExcludesOtherThreads)
{
    TCriticalSection cs;
    cs.Acquire();
    cs.Enter(); // the owner may enter again
    // The owner entered twice and left once, so it still holds the section. The other thread must
    // wait until Release.
    cs.Leave();
    bool otherEntered = false;
    std::thread other([&] {
        cs.Enter();
        otherEntered = true;
        cs.Leave();
    });
    // Gives the other thread time to try to enter.
    Sleep(100);
    EXPECT_FALSE(otherEntered);
    cs.Release();
    other.join();
    EXPECT_TRUE(otherEntered);
}

TEST(Types, RectAndPoint)
{
    // Arguments are left, top, right, bottom. The right edge is outside the rect.
    const TRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_TRUE(r.Contains(TPoint(10, 20)));
    EXPECT_FALSE(r.Contains(TPoint(110, 20)));
}

}
