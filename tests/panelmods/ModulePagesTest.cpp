/*
 * Tests TSinglePage, which keeps one page per module and moves it to each window it is asked for,
 * and TPageList, which lists each page it makes until that page is released. The rules checked are
 * these: a page is deleted at most once; a failed construction throws EClientInitFailed and keeps
 * nothing; a detach at process end lets go of pages without deleting them. TCountedPage adds to a
 * counter the test owns on each deletion, so every test can count deletions.
 */
#include "ClientExceptions.h"
#include "ModulePages.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A page that counts its deletions and can fail when given a window.
class TCountedPage : public TClientInterface {
public:
    // The counter is held by reference, so it must outlive the page.
    TCountedPage(int& deleted, bool failSetWindow = false) : m_Deleted(deleted), m_FailSetWindow(failSetWindow) {}
    ~TCountedPage() override { ++m_Deleted; }
    void Create() override {}
    // Throwing here fails a page that is already constructed, at the point where it is given its
    // window.
    HWND SetWindow(HWND window) override
    {
        if (m_FailSetWindow)
            throw std::runtime_error("no window");
        return TClientInterface::SetWindow(window);
    }

private:
    int& m_Deleted;
    bool m_FailSetWindow;
};

// The number only makes distinct handles to store and compare; no real window lies behind them.
HWND Window(int n)
{
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(n));
}

// Get calls the maker once and then only gives the kept page the new window. Release and
// ProcessDetach(false) each delete the kept page and clear it, so a repeat of either deletes
// nothing, and the next Get makes a new page.
TEST(SinglePageTest, KeepsOnePageMovedToEachWindow)
{
    int deleted = 0, made = 0;
    TSinglePage single;
    auto make = [&] { ++made; return new TCountedPage(deleted); };
    TClientInterface* first = single.Get(Window(1), make);
    TClientInterface* second = single.Get(Window(2), make);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->GetWindow(), Window(2));
    EXPECT_EQ(made, 1);
    single.Release();
    EXPECT_EQ(deleted, 1);
    single.Release();
    single.ProcessDetach(false);
    EXPECT_EQ(deleted, 1) << "nothing is deleted a second time";
    single.Get(Window(3), make);
    EXPECT_EQ(made, 2) << "a new page after the release";
    single.ProcessDetach(false);
    EXPECT_EQ(deleted, 2);
}

// A throwing SetWindow or a throwing maker surfaces as EClientInitFailed, even for a thrown int.
// The half-made page is deleted and the slot cleared, so the next Get makes a page.
TEST(SinglePageTest, FailureLeavesNoPage)
{
    int deleted = 0;
    TSinglePage single;
    EXPECT_THROW(single.Get(Window(1), [&] { return new TCountedPage(deleted, true); }), EClientInitFailed);
    EXPECT_EQ(deleted, 1) << "the half-made page is deleted";
    EXPECT_THROW(single.Get(Window(1), []() -> TClientInterface* { throw 5; }), EClientInitFailed);
    int made = 0;
    single.Get(Window(2), [&] { ++made; return new TCountedPage(deleted); });
    EXPECT_EQ(made, 1) << "the variable was cleared";
    single.ProcessDetach(false);
    EXPECT_EQ(deleted, 2);
}

// The page is let go, not deleted, so the test deletes it itself.
TEST(SinglePageTest, ProcessEndDropsThePage)
{
    int deleted = 0;
    TSinglePage single;
    TClientInterface* page = single.Get(Window(1), [&] { return new TCountedPage(deleted); });
    single.ProcessDetach(true);
    ASSERT_EQ(deleted, 0) << "no window may be destroyed under the loader lock at process end";
    single.ProcessDetach(false);
    ASSERT_EQ(deleted, 0) << "a dropped page is no longer the module's";
    delete page;
}

// Release deletes a page only if Add made it and it is still listed, and only once; an unlisted
// page or null is ignored. ProcessDetach(false) deletes the rest and empties the list.
TEST(PageListTest, ReleasesListedPagesOnly)
{
    int deleted = 0;
    TPageList list;
    auto make = [&] { return new TCountedPage(deleted); };
    TClientInterface* a = list.Add(make);
    TClientInterface* b = list.Add(make);
    EXPECT_NE(a, b);
    TCountedPage stranger(deleted);
    list.Release(&stranger);
    list.Release(nullptr);
    EXPECT_EQ(deleted, 0);
    list.Release(a);
    list.Release(a);
    EXPECT_EQ(deleted, 1);
    list.ProcessDetach(false);
    EXPECT_EQ(deleted, 2) << "the rest deleted once";
    list.ProcessDetach(false);
    list.Release(b);
    EXPECT_EQ(deleted, 2) << "nothing is deleted a second time";
}

// Whatever the maker throws is wrapped as EClientInitFailed; for a thrown int the code is 0.
// Nothing is listed afterwards, so the detach deletes nothing.
TEST(PageListTest, FailureListsNothing)
{
    int deleted = 0;
    TPageList list;
    EXPECT_THROW(list.Add([]() -> TClientInterface* { throw std::runtime_error("no page"); }), EClientInitFailed);
    try {
        list.Add([]() -> TClientInterface* { throw 1; });
        FAIL() << "nothing thrown";
    } catch (const EClientInitFailed& e) {
        EXPECT_EQ(e.Code(), 0);
    }
    list.ProcessDetach(false);
    EXPECT_EQ(deleted, 0);
}

TEST(PageListTest, ProcessEndDropsThePages)
{
    int deleted = 0;
    TPageList list;
    TClientInterface* page = list.Add([&] { return new TCountedPage(deleted); });
    list.ProcessDetach(true);
    ASSERT_EQ(deleted, 0) << "no window may be destroyed under the loader lock at process end";
    list.Release(page);
    ASSERT_EQ(deleted, 0) << "dropped pages are no longer listed";
    delete page;
}

}
