/*
 * Keeps a panel module's pages alive between exported calls. TSinglePage reuses one page, while
 * TPageList makes one per call and tracks it until it is released. Any failure to make or set up a
 * page becomes EClientInitFailed.
 */
#include "ModulePages.h"
#include "ClientExceptions.h"

#include <algorithm>
#include <memory>

TClientInterface* TSinglePage::Get(HWND window, const TPageFactory& make)
{
    try {
        if (!m_Page)
            m_Page = make();
        m_Page->SetWindow(window);
        return m_Page;
    } catch (...) {
        // A page whose SetWindow failed is deleted too, so the next call makes a new one.
        Release();
        throw EClientInitFailed();
    }
}

void TSinglePage::Release()
{
    delete m_Page;
    m_Page = nullptr;
}

void TSinglePage::ProcessDetach(bool processEnds)
{
    if (processEnds)
        m_Page = nullptr;
    else
        Release();
}

TClientInterface* TPageList::Add(const TPageFactory& make)
{
    try {
        std::unique_ptr<TClientInterface> page(make());
        // The page is listed while the unique_ptr still owns it, so a failing push_back deletes
        // it.
        m_Pages.push_back(page.get());
        return page.release();
    } catch (...) {
        throw EClientInitFailed();
    }
}

void TPageList::Release(TClientInterface* page)
{
    const auto listed = std::find(m_Pages.begin(), m_Pages.end(), page);
    if (listed == m_Pages.end())
        return;
    m_Pages.erase(listed);
    delete page;
}

void TPageList::ProcessDetach(bool processEnds)
{
    std::vector<TClientInterface*> pages;
    // The list is emptied even when its pages are only dropped.
    pages.swap(m_Pages);
    if (processEnds)
        return;
    for (TClientInterface* page : pages)
        delete page;
}
