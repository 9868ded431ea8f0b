#pragma once
#include "vcl/Controls.h"
#include <algorithm>

class TScrollBox;

// One scroll bar of a scroll box. Its range is the extent of the box's children, what is
// scrolled away included; the position is kept within range minus the client size.
class TControlScrollBar {
public:
    TControlScrollBar(TScrollBox& box, int bar) : box_(box), bar_(bar) {}
    TControlScrollBar(const TControlScrollBar&) = delete;
    TControlScrollBar& operator=(const TControlScrollBar&) = delete;

    // A visible bar shows when the range exceeds the client size.
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // While set, dragging the thumb scrolls at once; otherwise when it is let go.
    bool Tracking() const { return tracking_; }
    void SetTracking(bool value) { tracking_ = value; }
    int Position() const { return position_; }
    // Moves the children; the position is clamped.
    void SetPosition(int value);
    int Range() const;

private:
    friend class TScrollBox;
    int ClientSize() const;
    int MaxPosition() const { return std::max(0, Range() - ClientSize()); }
    // The range and position on the window's scroll bar.
    void Update();
    // A WM_VSCROLL or WM_HSCROLL request.
    void Scroll(WORD code);

    TScrollBox& box_;
    int bar_;
    bool visible_ = true;
    bool tracking_ = false;
    int position_ = 0;
};

// A container whose children scroll under its scroll bars.
class TScrollBox : public TWinControl {
public:
    explicit TScrollBox(TComponent* AOwner);
    TControlScrollBar* VertScrollBar() { return &vert_; }
    TControlScrollBar* HorzScrollBar() { return &horz_; }
    // After children were added, removed or resized without a change of position.
    void UpdateScrollRange();
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override { UpdateScrollRange(); }
    void Resize() override;

private:
    friend class TControlScrollBar;
    void MoveChildren(int dx, int dy);

    TControlScrollBar vert_;
    TControlScrollBar horz_;
};
