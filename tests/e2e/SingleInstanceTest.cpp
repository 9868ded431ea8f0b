/*
 * Starts the client from one folder again and again: a second plain start ends with code zero and
 * restores the first copy's minimized login window, "-x -EMCS" starts a copy with its own login
 * window, and the lowercase "-emcs" ends like a plain start.
 */
#include "ClientProcess.h"
#include <gtest/gtest.h>

namespace {

TEST(SingleInstance, SecondCopyBringsTheFirstForwardAndEndsSwitchStartsAnother)
{
    ClientFolder folder("single");
    folder.WriteSettings({"CHOST=127.0.0.1", "CPORT=1"});
    auto first = folder.Start("");
    LoginWindow login(first->Id());
    // Minimized first, so the second start's effect shows as the window leaving the iconic state.
    ShowWindow(login.Handle(), SW_MINIMIZE);
    ASSERT_TRUE(testenv::WaitFor([&] { return IsIconic(login.Handle()) != FALSE; }));

    auto second = folder.Start("");
    EXPECT_TRUE(EndsWithCodeZero(*second)) << "the second copy ends";
    EXPECT_TRUE(testenv::WaitFor([&] { return !IsIconic(login.Handle()); })) << "the first is restored";
    EXPECT_TRUE(first->Running());

    auto third = folder.Start("-x -EMCS");
    LoginWindow thirdLogin(third->Id());
    // A distinct handle proves the third copy made its own window rather than raising the first.
    EXPECT_NE(thirdLogin.Handle(), login.Handle());
    EXPECT_TRUE(third->Running());

    auto fourth = folder.Start("-emcs");
    EXPECT_TRUE(EndsWithCodeZero(*fourth)) << "the switch is case-sensitive";
    EXPECT_TRUE(ClosesWithCodeZero(*third));
    EXPECT_TRUE(ClosesWithCodeZero(*first));
}

}
