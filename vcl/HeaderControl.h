#pragma once
#include "vcl/Controls.h"
#include <commctrl.h>
#include <vector>

class THeaderControl;

enum THeaderSectionStyle { hsText, hsOwnerDraw };
enum THeaderStyle { hsButtons, hsFlat };

// One section of a header control: caption, width and style; its left edge follows from the
// sections before it.
class THeaderSection {
public:
    THeaderSection(THeaderControl* header, int index) : header_(header), index_(index) {}

    int Index() const { return index_; }
    AnsiString Text() const { return text_; }
    void SetText(const AnsiString& text);
    int Width() const { return width_; }
    void SetWidth(int width);
    int Left() const;
    int Right() const { return Left() + width_; }
    THeaderSectionStyle Style() const { return style_; }
    void SetStyle(THeaderSectionStyle style);

private:
    friend class THeaderControl;
    THeaderControl* header_;
    int index_;
    AnsiString text_;
    int width_ = 50;
    THeaderSectionStyle style_ = hsText;
};

// The sections of a header control, in order; owned by it.
class THeaderSections {
public:
    explicit THeaderSections(THeaderControl* header) : header_(header) {}
    ~THeaderSections();
    THeaderSections(const THeaderSections&) = delete;
    THeaderSections& operator=(const THeaderSections&) = delete;

    THeaderSection* Add();
    int Count() const { return static_cast<int>(items_.size()); }
    // ERangeError outside 0..Count()-1.
    THeaderSection* Items(int index) const;
    THeaderSection* operator[](int index) const { return Items(index); }
    void Clear();

private:
    THeaderControl* header_;
    std::vector<THeaderSection*> items_;
};

using TSectionNotifyEvent = TClosure<THeaderControl*, THeaderSection*>;

// The system header control (column captions with sizing dividers).
class THeaderControl : public TWinControl {
public:
    explicit THeaderControl(TComponent* AOwner);
    ~THeaderControl() override;

    THeaderSections* Sections() { return &sections_; }
    THeaderStyle Style() const { return style_; }
    void SetStyle(THeaderStyle style);
    // While dragging a divider: true redraws the sections as the mouse moves.
    bool FullDrag() const { return fullDrag_; }
    void SetFullDrag(bool value);

    // A section's width was changed by the user.
    TSectionNotifyEvent OnSectionResize;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;
    virtual void SectionResize(THeaderSection* section) { OnSectionResize(this, section); }

private:
    friend class THeaderSection;
    friend class THeaderSections;
    void InsertItem(THeaderSection* section);
    void UpdateItem(THeaderSection* section);
    void DeleteItems();
    void ItemChanged(const NMHEADERA& notify);

    THeaderSections sections_;
    THeaderStyle style_ = hsButtons;
    bool fullDrag_ = true;
    // Set while the layer itself changes an item, so the change is not taken as the user's.
    bool updating_ = false;
};
