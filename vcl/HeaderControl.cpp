/*
 * Mirrors a list of sections onto a system header window. Each section setter stores its value and
 * asks the control to update that item, which does nothing until the window exists; creating the
 * window then inserts every section. Header style and full drag are creation styles, so changing
 * either rebuilds the window. Widths the user drags are read back from item-changed notifications
 * into the sections and reported through SectionResize.
 */
#include "vcl/HeaderControl.h"
#include <commctrl.h>

// ---- THeaderSection

void THeaderSection::SetText(const AnsiString& text)
{
    text_ = text;
    header_->UpdateItem(this);
}

void THeaderSection::SetWidth(int width)
{
    width_ = width;
    header_->UpdateItem(this);
}

void THeaderSection::SetStyle(THeaderSectionStyle style)
{
    style_ = style;
    header_->UpdateItem(this);
}

// Sums the widths of the sections before this one; with widths 50, 80 and 40, the third section
// starts at 130.
int THeaderSection::Left() const
{
    int left = 0;
    for (int i = 0; i < index_; ++i)
        left += header_->sections_.Items(i)->width_;
    return left;
}

// ---- THeaderSections

THeaderSections::~THeaderSections()
{
    for (THeaderSection* section : items_)
        delete section;
}

THeaderSection* THeaderSections::Add()
{
    // The new section's index is its place at the end, and indices stay valid because sections are
    // only appended or all cleared.
    auto* section = new THeaderSection(header_, Count());
    items_.push_back(section);
    header_->InsertItem(section);
    return section;
}

THeaderSection* THeaderSections::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw ERangeError("Header section index out of range: " + IntToStr(index));
    return items_[index];
}

void THeaderSections::Clear()
{
    header_->DeleteItems();
    for (THeaderSection* section : items_)
        delete section;
    items_.clear();
}

// ---- THeaderControl

namespace {

// The caller's string keeps the text alive, since pszText points into it and must stay valid until
// the message is sent.
HDITEMA ItemOf(const THeaderSection* section, AnsiString& text)
{
    text = section->Text();
    HDITEMA item{};
    item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    item.pszText = const_cast<char*>(text.c_str());
    item.cxy = section->Width();
    item.fmt = section->Style() == hsOwnerDraw ? HDF_OWNERDRAW : HDF_STRING | HDF_LEFT;
    return item;
}

}

THeaderControl::THeaderControl(TComponent* AOwner) : TWinControl(AOwner), sections_(this)
{
    // Header windows belong to the list view class group, so that group is loaded before any
    // window is made.
    INITCOMMONCONTROLSEX init{sizeof init, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&init);
    SetBounds(0, 0, 170, 17);
    SetAlign(alTop);
}

THeaderControl::~THeaderControl() = default;

void THeaderControl::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    lstrcpynA(Params.WinClassName, WC_HEADERA, sizeof Params.WinClassName);
    Params.Style |= HDS_HORZ;
    if (style_ == hsButtons)
        Params.Style |= HDS_BUTTONS;
    if (fullDrag_)
        Params.Style |= HDS_FULLDRAG;
}

void THeaderControl::CreateHandleDone()
{
    // A new window, including one rebuilt by RecreateWnd, starts empty, so every section is
    // inserted again in order.
    for (int i = 0; i < sections_.Count(); ++i)
        InsertItem(sections_.Items(i));
}

void THeaderControl::SetStyle(THeaderStyle style)
{
    if (style == style_)
        return;
    style_ = style;
    // The style is applied only in CreateParams, so the window is rebuilt to take it.
    RecreateWnd();
}

void THeaderControl::SetFullDrag(bool value)
{
    if (value == fullDrag_)
        return;
    fullDrag_ = value;
    RecreateWnd();
}

void THeaderControl::InsertItem(THeaderSection* section)
{
    if (!HandleAllocated())
        return;
    AnsiString text;
    HDITEMA item = ItemOf(section, text);
    // The header may report item changes while this message is handled; the flag makes ItemChanged
    // ignore them.
    updating_ = true;
    SendMessageA(Handle(), HDM_INSERTITEMA, section->Index(), reinterpret_cast<LPARAM>(&item));
    updating_ = false;
}

void THeaderControl::UpdateItem(THeaderSection* section)
{
    if (!HandleAllocated())
        return;
    AnsiString text;
    HDITEMA item = ItemOf(section, text);
    updating_ = true;
    SendMessageA(Handle(), HDM_SETITEMA, section->Index(), reinterpret_cast<LPARAM>(&item));
    updating_ = false;
}

void THeaderControl::DeleteItems()
{
    if (!HandleAllocated())
        return;
    updating_ = true;
    while (SendMessageA(Handle(), HDM_GETITEMCOUNT, 0, 0) > 0)
        SendMessageA(Handle(), HDM_DELETEITEM, 0, 0);
    updating_ = false;
}

void THeaderControl::ItemChanged(const NMHEADERA& notify)
{
    // Only width changes from outside the control's own messages are taken.
    if (updating_ || !notify.pitem || !(notify.pitem->mask & HDI_WIDTH))
        return;
    if (notify.iItem < 0 || notify.iItem >= sections_.Count())
        return;
    THeaderSection* section = sections_.Items(notify.iItem);
    if (section->width_ == notify.pitem->cxy)
        return;
    // The field is set directly, not through SetWidth, so the width is not sent back to the
    // window.
    section->width_ = notify.pitem->cxy;
    SectionResize(section);
}

void THeaderControl::Dispatch(TMessage& Message)
{
    if (Message.Msg == CN_NOTIFY) {
        const auto& notify = *reinterpret_cast<const NMHEADERA*>(Message.LParam);
        // Either character set's code is handled; only the index, mask and width of the
        // notification are read.
        if (notify.hdr.code == HDN_ITEMCHANGEDA || notify.hdr.code == HDN_ITEMCHANGEDW) {
            ItemChanged(notify);
            Message.Result = 0;
            return;
        }
    }
    TWinControl::Dispatch(Message);
}
