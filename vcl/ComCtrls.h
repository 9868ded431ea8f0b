#pragma once
#include "vcl/Controls.h"
#include "vcl/ImgList.h"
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
    // The picture of the page control's image list beside the caption, -1 none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

protected:
    void CreateParams(TCreateParams& Params) override;
    void CaptionChanged() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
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
    // The list the tabs' pictures come from; the control does not own it.
    TCustomImageList* Images() const { return imagesLink_.List(); }
    void SetImages(TCustomImageList* images) { imagesLink_.SetList(images); }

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
    void ImagesChanged(HIMAGELIST handle);

    TChangeLink imagesLink_;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    TTabPosition tabPosition_ = tpTop;
};
