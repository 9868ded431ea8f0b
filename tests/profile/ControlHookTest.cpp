// The hook on the page's controls: each page sees the keys of its own controls only, the first
// owner in list order wins, and a control whose owner left gets nothing.
#include "ProfileHost.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace profiletest;

TEST(ControlHook, EachPageSeesItsOwnControlsKeys)
{
    ProfileHost first("alice");
    first.ShowProfile("alice", AliceFields());
    // A second page for the same user, so two owners hook controls at the same time.
    ProfileHost second("alice", true, 400);
    second.ShowProfile("alice", AliceFields());
    // Spy(false) later returns what was counted since this call. The check below says the count is
    // of calls that reach a handler behind the owners.
    ProfileHost::Spy(true);
    struct Case {
        ProfileHost* host;
        ProfileHost* other;
    };
    // Each page takes its turn as the one keyed. Esc on its ICQ box puts back "1234" only in that
    // page. On the first pass the other page still shows "12-34"; on the second pass the first
    // page was already restored.
    for (const Case& c : {Case{&first, &second}, Case{&second, &first}}) {
        c.host->Focus(c.host->ControlAt(157, 64));
        c.host->Keys({VK_TAB});
        EXPECT_EQ(GetFocus(), c.host->ControlAt(157, 82));
        const HWND icq = c.host->ControlAt(157, 190);
        c.host->Focus(icq);
        c.host->Keys({VK_ESCAPE});
        EXPECT_EQ(Text(icq), "1234");
        EXPECT_EQ(Text(c.other->ControlAt(157, 190)), c.host == &first ? "12-34" : "1234");
    }
    EXPECT_EQ(ProfileHost::Spy(false), 0) << "a handler behind the owners is never asked";
}

TEST(ControlHook, AControlWhoseOwnerLeftGetsNothing)
{
    ProfileHost host("alice");
    host.ShowProfile("alice", AliceFields());
    const HWND lastName = host.ControlAt(157, 64);
    // With the handler unregistered, each message to the box returns 0: no length, no text set, no
    // key handled.
    host.SetHandlerRegistered(false);
    struct Case {
        UINT message;
        WPARAM wParam;
        const char* text;
    };
    const Case cases[] = {
        {WM_GETTEXTLENGTH, 0, nullptr},
        {WM_SETTEXT, 0, "zzz"},
        {WM_KEYDOWN, VK_TAB, nullptr},
        {WM_CHAR, 'q', nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessageA(lastName, c.message, c.wParam, reinterpret_cast<LPARAM>(c.text)), 0) << c.message;

    ProfileHost::Spy(true);
    // 7 is the byte length of "Иванова" at one byte per letter.
    EXPECT_EQ(SendMessageA(lastName, WM_GETTEXTLENGTH, 0, 0), 7) << "another owner takes the control on";
    EXPECT_EQ(ProfileHost::Spy(false), 1);
    // Once re-registered, the earlier "zzz" has left no trace in the control or in the value.
    host.SetHandlerRegistered(true);
    EXPECT_EQ(Text(lastName), "Иванова");
    EXPECT_EQ(host.Value(rLastName), "Иванова");
}
