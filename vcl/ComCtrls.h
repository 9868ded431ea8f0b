#pragma once
#include "vcl/Controls.h"
#include <vector>

enum TTabPosition { tpTop, tpBottom };

class TPageControl;

// One page of a page control; its caption is the tab's text.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pageControl);
    // Position among the pages of the page control, -1 without one.
    int PageIndex() const;
    void SetPageIndex(int index);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);
    // Position among the shown tabs, -1 when the tab is not shown.
    int TabIndex() const;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CaptionChanged() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

// A tab control (SysTabControl32) that shows one of its tab sheets at a time.
// OnChanging and OnChange run when the user changes the tab, not when the program does.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    TTabPosition TabPosition() const { return tabPosition_; }
    void SetTabPosition(TTabPosition value);

    void Dispatch(TMessage& Message) override;

    TNotifyEvent OnChange;
    TTabChangingEvent OnChanging;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;
    void AdjustClientRect(TRect& rect) override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page, int index);
    void RemovePage(TTabSheet* page);
    void UpdateTabs();
    void InsertTab(TTabSheet* page);
    void DeleteTab(int tab);
    void SetTabText(TTabSheet* page);
    void PutTab(TTabSheet* page, UINT message);
    void TabsChanged();
    void ShowPage(TTabSheet* page);

    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    TTabPosition tabPosition_ = tpTop;
};
