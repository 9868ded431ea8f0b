/*
 * Wraps the system list box, copying the item strings into the window whenever they change and
 * keeping the selected index in a field while there is no window. In automatic drag mode, a left
 * press selects the item under the pointer and then runs a modal message loop holding the mouse.
 * Past the threshold, the enabled list box under the pointer is asked through OnDragOver whether
 * it takes the drop, and on release its OnDragDrop is called. Weak copies of alive_ detect
 * handlers that destroy the list box.
 */
#include "vcl/ListBox.h"
#include "vcl/Forms.h"
#include <windowsx.h>
#include <cstdlib>

namespace {

// The pointer moves this far from the press, in either direction, before a drag begins.
const int kDragThreshold = 5;

// The mouse captured for the loop, released when it ends.
class TCaptureHold {
public:
    explicit TCaptureHold(HWND wnd) : wnd_(wnd) { SetCapture(wnd); }
    ~TCaptureHold()
    {
        // The capture is released only if this window still holds it, so a capture taken elsewhere
        // is left alone.
        if (GetCapture() == wnd_)
            ReleaseCapture();
    }
    TCaptureHold(const TCaptureHold&) = delete;
    TCaptureHold& operator=(const TCaptureHold&) = delete;

private:
    HWND wnd_;
};

// The list box under the screen point that takes drops, nullptr without one.
TListBox* DropTarget(POINT screen)
{
    auto* target = dynamic_cast<TListBox*>(TWinControl::FromHandle(WindowFromPoint(screen)));
    // Only an enabled list box with an OnDragOver handler counts, and that may be the source
    // itself.
    return target && target->OnDragOver && target->Enabled() ? target : nullptr;
}

POINT TargetPoint(TListBox* target, POINT screen)
{
    ScreenToClient(target->Handle(), &screen);
    return screen;
}

}

void TListBoxStrings::Changed()
{
    listBox_->ItemsChanged();
}

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner), items_(this), alive_(std::make_shared<char>())
{
    width_ = 121;
    height_ = 97;
    color_ = clWindow;
    SetTabStop(true);
}

TListBox::~TListBox() = default;

void TListBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    lstrcpynA(Params.WinClassName, "LISTBOX", sizeof Params.WinClassName);
    Params.Style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TListBox::CreateHandleDone()
{
    ItemsChanged();
}

int TListBox::ItemIndex() const
{
    if (!HandleAllocated())
        return itemIndex_;
    const LRESULT index = SendMessageA(const_cast<TListBox*>(this)->Handle(), LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

void TListBox::SetItemIndex(int index)
{
    // An index outside the items becomes -1, which as the message argument clears the selection.
    itemIndex_ = index >= 0 && index < items_.Count() ? index : -1;
    if (HandleAllocated())
        SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
}

// The selection stays at its index while that is still an item.
void TListBox::ItemsChanged()
{
    // Read before the reset, which clears the window's selection; with item 3 selected and the
    // list cut to two items, the selection becomes -1.
    const int selected = ItemIndex();
    if (HandleAllocated()) {
        const HWND wnd = Handle();
        // Redraw is held off while the strings are added one by one, then the whole box is
        // repainted once.
        SendMessageA(wnd, WM_SETREDRAW, FALSE, 0);
        SendMessageA(wnd, LB_RESETCONTENT, 0, 0);
        for (int i = 0; i < items_.Count(); ++i)
            SendMessageA(wnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items_.Strings[i].c_str()));
        SendMessageA(wnd, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(wnd, nullptr, TRUE);
    }
    SetItemIndex(selected);
}

int TListBox::ItemAtPos(const TPoint& point, bool existing)
{
    if (items_.Count() == 0)
        return -1;
    const LRESULT found = SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    const int index = LOWORD(found);
    if (!existing)
        return index;
    RECT item{};
    // A nonzero high word means the point lies outside the client area; otherwise the point must
    // also fall inside the item's rectangle, so space below the last item gives -1.
    if (HIWORD(found) || SendMessageA(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return -1;
    return TRect(item).Contains(point) ? index : -1;
}

void TListBox::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CN_COMMAND:
        if (HIWORD(Message.WParam) == LBN_SELCHANGE) {
            Click();
            return;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (dragMode_ == dmAutomatic && Enabled()) {
            const POINT at{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
            // The Click handler run by PressAt may destroy the list box, so the drag is tracked
            // only if it survives; the default handling is skipped, leaving selection to PressAt.
            const std::weak_ptr<char> alive = alive_;
            PressAt(at.x, at.y);
            if (!alive.expired())
                TrackDrag(at);
            Message.Result = 0;
            return;
        }
        break;
    default:
        break;
    }
    TWinControl::Dispatch(Message);
}

void TListBox::PressAt(int x, int y)
{
    if (CanFocus())
        SetFocus();
    const int index = ItemAtPos(TPoint(x, y), false);
    if (index < 0)
        return;
    SetItemIndex(index);
    // Setting the selection by message raises no LBN_SELCHANGE, so Click is called here.
    Click();
}

bool TListBox::TrackDrag(POINT start)
{
    const std::weak_ptr<char> alive = alive_;
    const HWND source = Handle();
    TCaptureHold capture(source);
    TListBox* target = nullptr;
    bool accepted = false;
    bool drop = false;
    POINT screen = start;
    ClientToScreen(source, &screen);

    // Asks the list box under the screen point; the one left behind is told so.
    auto over = [&](POINT at) {
        TListBox* under = DropTarget(at);
        if (target && target != under) {
            bool ignored = true;
            const POINT local = TargetPoint(target, at);
            target->OnDragOver(target, this, local.x, local.y, dsDragLeave, ignored);
        }
        accepted = false;
        if (under) {
            // The flag starts true, so a handler that leaves it alone accepts the drop.
            accepted = true;
            const POINT local = TargetPoint(under, at);
            under->OnDragOver(under, this, local.x, local.y, under == target ? dsDragMove : dsDragEnter, accepted);
        }
        target = under;
        ::SetCursor(LoadCursor(nullptr, accepted ? IDC_ARROW : IDC_NO));
    };

    for (;;) {
        MSG msg;
        if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
            // The program ends: the outer loop gets its quit message again.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        const bool ours = msg.hwnd == source;
        if (ours && msg.message == WM_MOUSEMOVE) {
            const POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            // With the press at (10,10), a move to (14,10) stays a click and one to (15,10) starts
            // the drag; once started, it lasts until the loop ends.
            if (!dragging_ && (std::abs(at.x - start.x) >= kDragThreshold || std::abs(at.y - start.y) >= kDragThreshold))
                dragging_ = true;
            if (dragging_) {
                screen = at;
                ClientToScreen(source, &screen);
                over(screen);
            }
        } else if (ours && msg.message == WM_LBUTTONUP) {
            screen = POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ClientToScreen(source, &screen);
            // Releasing the button before a drag began only ends the loop, with no drop.
            drop = dragging_;
            break;
        } else if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN) {
            break;
        } else {
            Application->ProcessMessage(msg);
            // A handler may have destroyed the list box, so its members are not touched again.
            if (alive.expired())
                return false;
        }
        if (GetCapture() != source || !IsWindowVisible(source))
            break;
    }
    dragging_ = false;
    if (drop) {
        // The target is asked once more at the release point, so its last answer decides the drop.
        over(screen);
        if (accepted && target) {
            const POINT local = TargetPoint(target, screen);
            target->OnDragDrop(target, this, local.x, local.y);
        }
    }
    // False when the list box was destroyed during the drop.
    return !alive.expired();
}
