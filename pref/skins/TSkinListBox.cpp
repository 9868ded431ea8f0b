/*
 * Wraps the system LISTBOX class and keeps its texts and choice in items_ and itemIndex_, so they
 * survive while there is no window and are replayed when one is made.
 */
#include "TSkinListBox.h"

TSkinListBox::TSkinListBox(TComponent* AOwner) : TWinControl(AOwner)
{
    SetTabStop(true);
}

void TSkinListBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    lstrcpynA(Params.WinClassName, "LISTBOX", sizeof Params.WinClassName);
    // LBS_NOTIFY makes the box send LBN_SELCHANGE, which Dispatch turns into Click.
    Params.Style |= LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TSkinListBox::CreateHandleDone()
{
    for (const AnsiString& item : items_)
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    SendMessageA(Handle(), LB_SETCURSEL, itemIndex_, 0);
}

void TSkinListBox::Clear()
{
    items_.clear();
    itemIndex_ = -1;
    if (HandleAllocated())
        SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
}

void TSkinListBox::Add(const AnsiString& text)
{
    items_.push_back(text);
    if (HandleAllocated())
        SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

const AnsiString& TSkinListBox::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw ERangeError("List index out of bounds (" + IntToStr(index) + ")");
    return items_[static_cast<size_t>(index)];
}

int TSkinListBox::ItemIndex()
{
    if (HandleAllocated())
        itemIndex_ = static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 (LB_ERR) when nothing is selected; the bound check also maps an index
    // past the kept texts to -1.
    return itemIndex_ < Count() ? itemIndex_ : -1;
}

void TSkinListBox::SetItemIndex(int index)
{
    // An index outside 0..Count()-1 becomes -1, which LB_SETCURSEL takes as clearing the
    // selection.
    itemIndex_ = index >= 0 && index < Count() ? index : -1;
    if (HandleAllocated())
        SendMessageA(Handle(), LB_SETCURSEL, itemIndex_, 0);
}

RECT TSkinListBox::ItemRect(int index)
{
    RECT rect{};
    // Requires the window to exist; no handle check is made here.
    SendMessageA(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void TSkinListBox::Dispatch(TMessage& Message)
{
    // The reflected selection change fires OnClick through Click and goes no further.
    // LBN_SELCHANGE comes from changes by the user, not from LB_SETCURSEL.
    if (Message.Msg == CN_COMMAND && HIWORD(Message.WParam) == LBN_SELCHANGE) {
        Click();
        return;
    }
    TWinControl::Dispatch(Message);
}
