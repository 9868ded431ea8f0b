/*
 * Keeps menus as a tree of TMenuItem objects and rebuilds the Windows menu from it whenever an
 * item changes. Each item takes the next command id at construction. Changed walks to the root,
 * whose menu_ points at the owning TMenu, and calls its Rebuild: a main menu recreates its bar,
 * and a popup menu waits until Popup builds it. Commands, shortcuts and opening submenus are
 * mapped back to items by searching the tree from the root.
 */
#include "vcl/Menus.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include <algorithm>

namespace {
// One counter for every item of the process, starting at 1000 and only counting up.
UINT g_nextCommand = 1000;
}

TShortCut ShortCut(WORD key, TShiftState shift)
{
    // Only the low byte of the key is kept, leaving the high bits to the modifiers: Ctrl+R is 'R'
    // | scCtrl = 0x4052.
    TShortCut result = key & 0xFF;
    if (shift.Contains(ssShift)) result |= scShift;
    if (shift.Contains(ssCtrl)) result |= scCtrl;
    if (shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

// Modifiers come in the order Shift, Ctrl, Alt. Letters and digits show as themselves, F keys as
// F1 to F24, a few keys by name, and any other key as '#' and its decimal code, e.g. VK_TAB gives
// "#9".
AnsiString ShortCutToText(TShortCut shortCut)
{
    const WORD key = shortCut & 0xFF;
    if (!key)
        return AnsiString();
    AnsiString text;
    if (shortCut & scShift) text += "Shift+";
    if (shortCut & scCtrl) text += "Ctrl+";
    if (shortCut & scAlt) text += "Alt+";
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        text += static_cast<char>(key);
    else if (key >= VK_F1 && key <= VK_F24)
        text += "F" + IntToStr(key - VK_F1 + 1);
    else
    {
        switch (key)
        {
        case VK_DELETE: text += "Del"; break;
        case VK_INSERT: text += "Ins"; break;
        case VK_RETURN: text += "Enter"; break;
        case VK_ESCAPE: text += "Esc"; break;
        case VK_SPACE: text += "Space"; break;
        default: text += "#" + IntToStr(key); break;
        }
    }
    return text;
}

// ---- TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), command_(g_nextCommand++) {}

TMenuItem::~TMenuItem()
{
    // Each child's destructor takes it out of items_ through Remove, so deleting back() shrinks
    // the list until it is empty.
    while (!items_.empty())
        delete items_.back();
    if (parent_)
        parent_->Remove(this);
}

TMenu* TMenuItem::Menu() const
{
    // Only the root carries menu_, so an item not yet under a TMenu's root returns nullptr and its
    // changes rebuild nothing.
    const TMenuItem* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->menu_;
}

void TMenuItem::Changed()
{
    if (TMenu* menu = Menu())
        menu->Rebuild();
}

// Each setter rebuilds the whole menu, so changing many properties rebuilds once per change.
void TMenuItem::SetCaption(const AnsiString& caption) { caption_ = caption; Changed(); }
void TMenuItem::SetShortCut(TShortCut shortCut) { shortCut_ = shortCut; Changed(); }
void TMenuItem::SetRadioItem(bool value) { radioItem_ = value; Changed(); }
void TMenuItem::SetGroupIndex(int index) { groupIndex_ = index; Changed(); }
void TMenuItem::SetEnabled(bool enabled) { enabled_ = enabled; Changed(); }
void TMenuItem::SetVisible(bool visible) { visible_ = visible; Changed(); }

void TMenuItem::SetBitmap(TBitmap* bitmap)
{
    // The copy is a top-down 32-bit DIB (negative height), so the bottom-left pixel sits at index
    // (height - 1) * width. Every pixel with its RGB takes the menu colour, and every alpha byte
    // becomes 0xFF.
    picture_.reset();
    if (bitmap && !bitmap->Empty())
    {
        const int width = bitmap->Width(), height = bitmap->Height();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The old picture is already released, so a failure here leaves the item with no picture
        // and no rebuild.
        if (!picture)
            throw EOutOfMemory();
        picture_.reset(picture);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, picture);
        BitBlt(dc, 0, 0, width, height, bitmap->Canvas()->Handle(), 0, 0, SRCCOPY);
        SelectObject(dc, old);
        DeleteDC(dc);
        // The BitBlt must be finished before the bits are read through the pointer.
        GdiFlush();
        // Menus here draw no alpha: the transparent colour becomes the menu's own.
        auto* pixels = static_cast<DWORD*>(bits);
        const DWORD transparent = pixels[(height - 1) * width] & 0xFFFFFF;
        const COLORREF menu = GetSysColor(COLOR_MENU);
        // A COLORREF holds red in its low byte while a DIB pixel holds blue there, so the channels
        // are swapped into 0x00RRGGBB.
        const DWORD background = GetRValue(menu) << 16 | GetGValue(menu) << 8 | GetBValue(menu);
        for (int i = 0; i < width * height; ++i)
            pixels[i] = ((pixels[i] & 0xFFFFFF) == transparent ? background : pixels[i]) | 0xFF000000;
    }
    Changed();
}

void TMenuItem::SetChecked(bool checked)
{
    checked_ = checked;
    // Siblings are unchecked through checked_ directly, so the single Changed below does one
    // rebuild.
    if (checked && radioItem_ && parent_)
        for (TMenuItem* sibling : parent_->items_)
            if (sibling != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_)
                sibling->checked_ = false;
    Changed();
}

TMenuItem* TMenuItem::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw ERangeError("Menu index out of range: " + IntToStr(index));
    return items_[index];
}

int TMenuItem::MenuIndex() const
{
    // The position among the parent's items, or -1 for an item without a parent.
    if (!parent_)
        return -1;
    auto& list = parent_->items_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // index may equal Count to append.
    if (index < 0 || index > Count())
        throw ERangeError("Menu index out of range: " + IntToStr(index));
    // An item keeps one parent at a time; moving it rebuilds once for the removal and once for the
    // insertion.
    if (item->parent_)
        item->parent_->Remove(item);
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    Changed();
}

void TMenuItem::Delete(int index)
{
    // The item is only detached, not freed; Clear frees the children.
    Remove(Items(index));
}

void TMenuItem::Remove(TMenuItem* item)
{
    auto it = std::find(items_.begin(), items_.end(), item);
    // An item that is not a child is ignored.
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
    Changed();
}

void TMenuItem::Clear()
{
    while (!items_.empty())
        delete items_.back();
}

void TMenuItem::Click()
{
    OnClick(this);
}

void TMenuItem::Build(HMENU menu)
{
    // Hidden children get no entry at all, and the visible ones are appended in order.
    for (TMenuItem* item : items_)
    {
        if (!item->visible_)
            continue;
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        if (item->caption_ == "-")
        {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        }
        else
        {
            std::string text = item->caption_.str();
            if (item->shortCut_)
                text += "\t" + ShortCutToText(item->shortCut_).str();
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
            info.fType = item->radioItem_ ? MFT_RADIOCHECK : MFT_STRING;
            info.fState = (item->checked_ ? MFS_CHECKED : 0) | (item->enabled_ ? 0 : MFS_GRAYED);
            info.wID = item->command_;
            // text must live until InsertMenuItemA, which copies the string.
            info.dwTypeData = &text[0];
            if (item->picture_)
            {
                info.fMask |= MIIM_BITMAP;
                info.hbmpItem = item->picture_.get();
            }
            if (!item->items_.empty())
            {
                info.fMask |= MIIM_SUBMENU;
                // A child with items of its own gets a fresh submenu built recursively.
                info.hSubMenu = item->BuildPopup();
            }
            InsertMenuItemA(menu, GetMenuItemCount(menu), TRUE, &info);
            continue;
        }
        InsertMenuItemA(menu, GetMenuItemCount(menu), TRUE, &info);
    }
}

HMENU TMenuItem::BuildPopup()
{
    // popup_ records the handle of the latest build, which FindPopup matches against.
    popup_ = CreatePopupMenu();
    Build(popup_);
    return popup_;
}

TMenuItem* TMenuItem::FindCommand(UINT command)
{
    // The search is depth-first, the item itself first, so the root's own id can match;
    // DispatchCommand turns that case away.
    if (command_ == command)
        return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindCommand(command))
            return found;
    return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut)
{
    // Hidden or disabled items are skipped with all their descendants, and among repeated
    // shortcuts the first in depth-first order wins.
    for (TMenuItem* item : items_)
    {
        if (!item->visible_ || !item->enabled_)
            continue;
        if (item->shortCut_ == shortCut)
            return item;
        if (TMenuItem* found = item->FindShortCut(shortCut))
            return found;
    }
    return nullptr;
}

TMenuItem* TMenuItem::FindPopup(HMENU popup)
{
    if (popup_ == popup)
        return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindPopup(popup))
            return found;
    return nullptr;
}

// ---- TMenu

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), items_(nullptr)
{
    // The root item, made with no owner, points back at this menu so that Changed from any item
    // reaches Rebuild.
    items_.menu_ = this;
}

TMenu::~TMenu()
{
    // Cleared before the members are destroyed, so that the children deleted with items_ find no
    // menu and call no Rebuild on a menu being destroyed.
    items_.menu_ = nullptr;
    DestroyHandle();
}

void TMenu::DestroyHandle()
{
    if (handle_)
        DestroyMenu(handle_);
    handle_ = nullptr;
}

bool TMenu::DispatchCommand(UINT command)
{
    TMenuItem* item = items_.FindCommand(command);
    if (!item || item == &items_)
        return false;
    item->Click();
    return true;
}

bool TMenu::IsShortCut(WORD key, TShiftState shift)
{
    const TShortCut wanted = ShortCut(key, shift);
    // Modifiers alone, with a zero key byte, never match a shortcut.
    if (!(wanted & 0xFF))
        return false;
    TMenuItem* item = items_.FindShortCut(wanted);
    if (!item)
        return false;
    item->Click();
    return true;
}

void TMenu::PopupOpening(HMENU popup)
{
    // The root's own popup, the one TPopupMenu shows, clicks nothing.
    if (TMenuItem* item = items_.FindPopup(popup); item && item != &items_)
        item->Click();
}

// ---- TMainMenu

TMainMenu::~TMainMenu()
{
    // Takes the bar off the window, and with no window Rebuild destroys the handle.
    SetWindow(nullptr);
}

void TMainMenu::SetWindow(HWND window)
{
    // SetMenu is only called on a window that still exists.
    if (window_ && IsWindow(window_))
        ::SetMenu(window_, nullptr);
    window_ = window;
    Rebuild();
}

void TMainMenu::Rebuild()
{
    if (!window_)
    {
        DestroyHandle();
        return;
    }
    // The new menu is built and put on the window before the old one is destroyed, so the window
    // never holds a destroyed handle.
    HMENU old = handle_;
    handle_ = CreateMenu();
    items_.Build(handle_);
    ::SetMenu(window_, handle_);
    DrawMenuBar(window_);
    if (old)
        DestroyMenu(old);
}

// ---- TPopupMenu

void TPopupMenu::Popup(int x, int y)
{
    // OnPopup runs before the build, so item changes it makes show in this popup.
    OnPopup(this);
    DestroyHandle();
    handle_ = items_.BuildPopup();
    HWND owner = GetActiveWindow();
    if (!owner)
        owner = Application->Handle();
    // With TPM_RETURNCMD the choice is returned instead of posted as a message; 0, a dismissed
    // menu, clicks nothing.
    const UINT command = TrackPopupMenu(handle_, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
    if (command)
        DispatchCommand(command);
}
