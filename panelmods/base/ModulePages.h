#pragma once
#include "TClientInterface.h"

#include <functional>
#include <vector>

// The pages a panel module has made, as its exports keep them. A page that cannot be made
// leaves nothing behind and becomes EClientInitFailed.
using TPageFactory = std::function<TClientInterface*()>;

// One page kept across calls and moved to the window of every call.
class TSinglePage {
public:
    TSinglePage() = default;
    TSinglePage(const TSinglePage&) = delete;
    TSinglePage& operator=(const TSinglePage&) = delete;

    // Makes the page on the first call; every call gives it the window.
    TClientInterface* Get(HWND window, const TPageFactory& make);
    // Deletes the page, when there is one.
    void Release();
    // processEnds: the whole process ends (the loader lock is held and windows may be gone), so
    // the page is dropped, not deleted.
    void ProcessDetach(bool processEnds);

private:
    TClientInterface* m_Page = nullptr;
};

// A new page on every call, listed until it is released.
class TPageList {
public:
    TPageList() = default;
    TPageList(const TPageList&) = delete;
    TPageList& operator=(const TPageList&) = delete;

    TClientInterface* Add(const TPageFactory& make);
    // Deletes a listed page; a page that is not listed is left alone.
    void Release(TClientInterface* page);
    // Empties the list, deleting the pages in list order unless the whole process ends.
    void ProcessDetach(bool processEnds);

private:
    std::vector<TClientInterface*> m_Pages;
};
