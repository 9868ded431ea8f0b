#pragma once
#include "vcl/Controls.h"
#include <memory>

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// (Sender: the control under the pointer, Source: the dragged control, X, Y in Sender's client
// coordinates, State, Accept).
using TDragOverEvent = TClosure<TObject*, TObject*, int, int, TDragState, bool&>;
// (Sender, Source, X, Y).
using TDragDropEvent = TClosure<TObject*, TObject*, int, int>;

class TListBox;

// The items of a list box; every change made through the list's own members is shown at once
// (a string assigned through Strings[] is not).
class TListBoxStrings : public TStrings {
public:
    explicit TListBoxStrings(TListBox* listBox) : listBox_(listBox) {}
protected:
    void Changed() override;
private:
    TListBox* listBox_;
};

// A single-selection LISTBOX. OnClick runs when the user selects an item.
//
// With DragMode dmAutomatic a press of the left button selects the item under the pointer and a
// move of a few pixels with the button held drags the list box: list boxes under the pointer
// are asked by OnDragOver, and the one that accepts the release point gets OnDragDrop. Escape,
// the right button or the loss of the mouse end the drag without a drop. The drag is a modal
// loop that dispatches every other message; a release of the list box's form hides it, which
// ends the drag, and frees it once the loop has ended.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;

    TStrings* Items() { return &items_; }
    // -1: none selected.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The item at the client point; -1 when there is none there and existing is set, else the
    // nearest one (-1 for an empty list).
    int ItemAtPos(const TPoint& point, bool existing);

    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode mode) { dragMode_ = mode; }
    // True during the loop of a drag started here, once the pointer has moved far enough.
    bool Dragging() const { return dragging_; }

    void Dispatch(TMessage& Message) override;

    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateHandleDone() override;
    bool WantsKey(WORD key) override { return key == VK_UP || key == VK_DOWN || TWinControl::WantsKey(key); }

private:
    friend class TListBoxStrings;
    void ItemsChanged();
    void PressAt(int x, int y);
    // The drag loop from the press point; false when the list box was freed meanwhile.
    bool TrackDrag(POINT start);

    TListBoxStrings items_;
    // Kept while the window has none.
    int itemIndex_ = -1;
    TDragMode dragMode_ = dmManual;
    bool dragging_ = false;
    // Expires with the list box: the drag loop learns that it was freed under it.
    std::shared_ptr<char> alive_;
};
