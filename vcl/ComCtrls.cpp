/*
 * Keeps a tab control's tab items in step with an ordered list of tab sheets, and shows the sheet
 * of the selected tab. The page control holds the order in pages_ and the current sheet in
 * active_. Each sheet holds a back pointer that InsertPage sets and RemovePage clears, and every
 * change to a sheet (position, tab visibility, caption, picture) calls back into the page control.
 * A tab index counts only sheets whose tab is shown, so a tab item is deleted with the index the
 * sheet had before a change and inserted with the index it has after. Tab messages go out only
 * once the window exists; CreateHandleDone then rebuilds every item.
 */
#include "vcl/ComCtrls.h"
#include <commctrl.h>
#include <algorithm>

// ---- TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    // A sheet starts hidden; only ShowPage makes it visible, when it becomes the active page.
    visible_ = false;
}

TTabSheet::~TTabSheet()
{
    // Leaves the page control so that pages_ never holds a destroyed sheet; the page control's
    // destructor clears pageControl_ first, so this call is skipped while the page control goes.
    if (pageControl_)
        pageControl_->RemovePage(this);
}

void TTabSheet::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    Params.Style |= WS_CLIPCHILDREN;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
    lstrcpynA(Params.WinClassName, "TZarvoTabSheet", sizeof Params.WinClassName);
}

void TTabSheet::SetPageControl(TPageControl* pageControl)
{
    if (pageControl == pageControl_)
        return;
    if (pageControl_)
        pageControl_->RemovePage(this);
    // InsertPage sets pageControl_; a sheet moved from another control is appended as the last
    // page.
    if (pageControl)
        pageControl->InsertPage(this, pageControl->PageCount());
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    auto& pages = pageControl_->pages_;
    // Returns PageCount() when the sheet is not in pages_.
    return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(int index)
{
    if (!pageControl_)
        return;
    // Taken before the move, while TabIndex still gives the old tab position; the tab item is then
    // deleted at the old position and inserted at the new one. A hidden tab gives -1, and both
    // calls skip it.
    const int oldTab = TabIndex();
    auto& pages = pageControl_->pages_;
    pages.erase(pages.begin() + PageIndex());
    // Clamped to the list without this sheet: with 3 other pages, 7 becomes 3 (last) and -2
    // becomes 0.
    index = std::max(0, std::min(index, static_cast<int>(pages.size())));
    pages.insert(pages.begin() + index, this);
    pageControl_->DeleteTab(oldTab);
    pageControl_->InsertTab(this);
    pageControl_->TabsChanged();
}

void TTabSheet::SetTabVisible(bool value)
{
    if (value == tabVisible_)
        return;
    // Read before the flag changes, because TabIndex is -1 once tabVisible_ is false.
    const int oldTab = TabIndex();
    tabVisible_ = value;
    if (!pageControl_)
        return;
    // A page whose tab goes cannot stay active; ShowPage(nullptr) hides it and clears the
    // selection.
    if (!value && pageControl_->active_ == this)
        pageControl_->ShowPage(nullptr);
    if (value)
        pageControl_->InsertTab(this);
    else
        pageControl_->DeleteTab(oldTab);
    pageControl_->TabsChanged();
}

int TTabSheet::TabIndex() const
{
    if (!pageControl_ || !tabVisible_)
        return -1;
    int index = 0;
    for (TTabSheet* page : pageControl_->pages_)
    {
        if (page == this)
            return index;
        if (page->tabVisible_)
            ++index;
    }
    return -1;
}

void TTabSheet::SetImageIndex(int index)
{
    if (index == imageIndex_)
        return;
    imageIndex_ = index;
    if (pageControl_)
        pageControl_->SetTabText(this);
}

void TTabSheet::CaptionChanged()
{
    if (!pageControl_)
        return;
    pageControl_->SetTabText(this);
    pageControl_->TabsChanged();
}

// ---- TPageControl

namespace {

// A tab shows the beginning of a long caption: the control measures and draws every tab's
// whole text on each layout and paint.
const int MaxTabText = 256;

AnsiString TabText(const TTabSheet* page)
{
    const AnsiString caption = page->Caption();
    // A 300-character caption gives its first 256 characters; SubString counts from 1.
    return caption.Length() > MaxTabText ? caption.SubString(1, MaxTabText) : caption;
}

}

TPageControl::TPageControl(TComponent* AOwner)
    : TWinControl(AOwner), imagesLink_([this](HIMAGELIST handle) { ImagesChanged(handle); })
{
    SetTabStop(true);
    width_ = 289;
    height_ = 193;
}

TPageControl::~TPageControl()
{
    // The sheets go with the control's children; they must not call back.
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
}

void TPageControl::CreateParams(TCreateParams& Params)
{
    // Registers the system tab class before CreateWnd looks it up by name; without this the class
    // may be unknown and the control would register a class of its own.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    TWinControl::CreateParams(Params);
    lstrcpynA(Params.WinClassName, WC_TABCONTROLA, sizeof Params.WinClassName);
    Params.Style |= WS_CLIPCHILDREN;
    if (tabPosition_ == tpBottom)
        Params.Style |= TCS_BOTTOM;
    Params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPageControl::CreateHandleDone()
{
    // A new window has no items or image list yet; this gives it both, from the state kept in the
    // sheets.
    ImagesChanged(Images() ? Images()->Handle() : nullptr);
    UpdateTabs();
}

void TPageControl::ImagesChanged(HIMAGELIST handle)
{
    if (!HandleAllocated())
        return;
    SendMessageA(Handle(), TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(handle));
    // Pictures can change the tab height and so the display area that AdjustClientRect reports.
    Realign();
    Invalidate();
}

void TPageControl::SetTabPosition(TTabPosition value)
{
    if (value == tabPosition_)
        return;
    tabPosition_ = value;
    RecreateWnd();
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        throw ERangeError("Page index out of range: " + IntToStr(index));
    return pages_[index];
}

int TPageControl::ActivePageIndex() const
{
    return active_ ? active_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index)
{
    // An index outside 0..PageCount()-1 gives nullptr, which leaves no page active.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[index] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // A sheet of another page control is ignored.
    if (page && page->pageControl_ != this)
        return;
    ShowPage(page);
}

void TPageControl::InsertPage(TTabSheet* page, int index)
{
    pages_.insert(pages_.begin() + index, page);
    page->pageControl_ = this;
    // Each page fills the display area below or above the tabs, as AdjustClientRect reports it.
    page->SetAlign(alClient);
    page->SetParent(this);
    InsertTab(page);
    TabsChanged();
    // The first page inserted becomes active.
    if (!active_)
        ShowPage(page);
}

void TPageControl::RemovePage(TTabSheet* page)
{
    auto it = std::find(pages_.begin(), pages_.end(), page);
    if (it == pages_.end())
        return;
    const int index = static_cast<int>(it - pages_.begin());
    // Deleted before the erase, since TabIndex walks pages_ to find the sheet's position.
    DeleteTab(page->TabIndex());
    pages_.erase(it);
    page->pageControl_ = nullptr;
    if (active_ == page)
    {
        // Cleared first so that ShowPage does not hide the removed sheet as the previous page.
        // With pages A B C and B active and removed, C (now at B's index) is tried, then A; only
        // pages with a shown tab qualify, and with neither the control is left without an active
        // page.
        active_ = nullptr;
        // The next page takes its place, else the one before.
        for (int i : {index, index - 1})
            if (i >= 0 && i < PageCount() && pages_[i]->tabVisible_)
            {
                ShowPage(pages_[i]);
                break;
            }
    }
    TabsChanged();
}

void TPageControl::ShowPage(TTabSheet* page)
{
    // A page with a hidden tab cannot be active, so it stands for no page.
    if (page && !page->tabVisible_)
        page = nullptr;
    TTabSheet* previous = active_;
    active_ = page;
    if (page)
    {
        page->SetVisible(true);
        page->BringToFront();
    }
    // The new page is shown before the old one is hidden, and nothing is hidden when the same page
    // is shown again.
    if (previous && previous != page)
        previous->SetVisible(false);
    if (HandleAllocated())
        SendMessageA(Handle(), TCM_SETCURSEL, page ? page->TabIndex() : -1, 0);
    Realign();
}

void TPageControl::UpdateTabs()
{
    if (!HandleAllocated())
        return;
    // Rebuilds every item in page order; InsertTab skips pages whose tab is hidden.
    SendMessageA(Handle(), TCM_DELETEALLITEMS, 0, 0);
    for (TTabSheet* page : pages_)
        InsertTab(page);
    TabsChanged();
}

// The tab control keeps one item per shown tab; each change touches only its own item, for
// the control lays out every tab again on each message.
void TPageControl::InsertTab(TTabSheet* page)
{
    PutTab(page, TCM_INSERTITEMA);
}

void TPageControl::DeleteTab(int tab)
{
    if (HandleAllocated() && tab >= 0)
        SendMessageA(Handle(), TCM_DELETEITEM, tab, 0);
}

void TPageControl::SetTabText(TTabSheet* page)
{
    PutTab(page, TCM_SETITEMA);
}

// The tab item of a shown page, inserted or set by the message.
void TPageControl::PutTab(TTabSheet* page, UINT message)
{
    const int tab = page->TabIndex();
    // Pages with a hidden tab, and a control without a window, have no item to touch.
    if (!HandleAllocated() || tab < 0)
        return;
    AnsiString caption = TabText(page);
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    // The control copies the text during SendMessageA, so the pointer into the local caption is
    // enough.
    item.pszText = const_cast<char*>(caption.c_str());
    item.iImage = page->imageIndex_;
    SendMessageA(Handle(), message, tab, reinterpret_cast<LPARAM>(&item));
}

void TPageControl::TabsChanged()
{
    if (HandleAllocated())
        SendMessageA(Handle(), TCM_SETCURSEL, active_ ? active_->TabIndex() : -1, 0);
    Realign();
}

void TPageControl::AdjustClientRect(TRect& rect)
{
    if (HandleAllocated())
        SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect)));
}

void TPageControl::Dispatch(TMessage& Message)
{
    // CN_NOTIFY is the parent's WM_NOTIFY reflected to this control by HandleChildMessage.
    if (Message.Msg == CN_NOTIFY)
    {
        const auto* header = reinterpret_cast<NMHDR*>(Message.LParam);
        if (header->code == static_cast<UINT>(TCN_SELCHANGING))
        {
            bool allow = true;
            OnChanging(this, allow);
            // A TRUE result stops the tab control from changing the selection.
            Message.Result = allow ? FALSE : TRUE;
            return;
        }
        if (header->code == static_cast<UINT>(TCN_SELCHANGE))
        {
            // The new selection is a tab index, so the sheet is found by its tab index rather than
            // its page index.
            const int tab = static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
            for (TTabSheet* page : pages_)
                if (page->TabIndex() == tab)
                {
                    ShowPage(page);
                    break;
                }
            OnChange(this);
            return;
        }
    }
    TWinControl::Dispatch(Message);
}
